// Drawing and sound components, and what the offscreen renderer makes of them.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/audio/audio_out.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/runtime.h"
#include "platform/platform.h"
#include "platform/render/drawing_components.h"
#include "platform/render/renderer.h"
#include "tests/support/frames.h"
#include "tests/support/temp_folder.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// Checks rendered frames by probing single pixels and naming their colour, and checks lines,
// trails, particles and sounds by stepping a fixed 1/60 s clock and reading their state. The
// shared fixture owns a runtime, a camera and a renderer; its helpers make objects, step frames,
// draw and capture, and turn world points into pixels. Stepping and drawing are separate: time
// moves only when frames are stepped, and a probe reads the last captured frame, so a draw has to
// come before it. The audio tests add a real mixer in one derived fixture and otherwise let clips
// run on the game's clock.
constexpr float kFrame = 1.f / 60;

// The runtime every test uses: a 100 x 100 screen seeing 10 x 10 world units,
// so one world unit is 10 pixels and the origin is the middle of the screen.
class DrawingTest : public ::testing::Test {
 public:  // the placement cases reach in
  void SetUp() override {
    GameObject& c = rt.createObject("Camera");
    c.setTag("MainCamera");
    camera = c.AddComponent<Camera>();
    // This is half the visible height, so 5 shows 10 units over 100 pixels. pixel() has that scale
    // of 10 and the middle at 50 written in, so changing the size here breaks the probes in the
    // tests.
    camera->orthographicSize = 5;
    camera->backgroundColor = {0, 0, 0, 1};
  }

  // Advances the runtime by n/60 s and draws nothing; a test that wants to see the result still
  // has to call draw().
  void frames(int n) {
    ps::testing::stepFrames(rt, n, kFrame);
  }

  // Makes a new object at each call, so the order of calls is the order of age that the stacking
  // tests build on. The default 2 x 2 size reaches one unit each way from the centre, which puts
  // the middle of each quarter half a unit off.
  SpriteRenderer& sprite(const char* picture, Vec3 at, Vec2 size = {2, 2}, GameObject* parent = nullptr) {
    GameObject& o = rt.createObject(picture, parent);
    o.transform().setPosition(at);
    auto* s = o.AddComponent<SpriteRenderer>();
    s->sprite = rt.assets().sprite(picture);
    s->size = size;
    return *s;
  }

  // Draws the frame and names the colour at a world point.
  void draw() {
    renderer.draw();
    // The captured surface belongs to the caller. Resetting the pointer frees the frame before it,
    // so a test that compares two frames must take the first one out before drawing again.
    frame.reset(renderer.capture());
    ASSERT_TRUE(frame);
  }
  // Turns a world point into a pixel relative to the camera, with y flipped because screen rows
  // count downwards. With the camera at the origin, {-0.5, 0.5} gives x = 50 - 5 = 45 and y = 50 -
  // 5 = 45. Without a camera the origin is taken as the middle.
  SDL_Color pixel(Vec2 world) const {
    Vec3 c = camera ? camera->gameObject().transform().position() : Vec3{};
    int x = static_cast<int>(std::floor((world.x - c.x) * 10 + 50));
    int y = static_cast<int>(std::floor(50 - (world.y - c.y) * 10));
    EXPECT_TRUE(x >= 0 && x < 100 && y >= 0 && y < 100) << "probe off screen";
    SDL_Color out;
    // The pitch is in bytes and a pixel takes four, so it is divided by 4 to step through rows as
    // 32-bit values.
    Uint32 v = static_cast<Uint32*>(frame->pixels)[y * (frame->pitch / 4) + x];
    SDL_GetRGBA(v, frame->format, &out.r, &out.g, &out.b, &out.a);
    return out;
  }
  // Gives the first known colour within 24 of the pixel on red, green and blue; alpha is not
  // compared. The slack absorbs blending and filtering, and purple is there as the halfway mix of
  // red and blue.
  std::string colourAt(Vec2 world) const {
    SDL_Color c = pixel(world);
    static const std::array<std::pair<const char*, SDL_Color>, 6> known{{{"red", {255, 0, 0, 255}},
                                                                         {"green", {0, 255, 0, 255}},
                                                                         {"blue", {0, 0, 255, 255}},
                                                                         {"white", {255, 255, 255, 255}},
                                                                         {"black", {0, 0, 0, 255}},
                                                                         {"purple", {128, 0, 128, 255}}}};
    for (auto [name, k] : known)
      if (std::abs(c.r - k.r) <= 24 && std::abs(c.g - k.g) <= 24 && std::abs(c.b - k.b) <= 24) return name;
    // An unknown colour comes back as its numbers, so a failed comparison prints what was really
    // on screen.
    char text[32];
    std::snprintf(text, sizeof text, "rgb(%d,%d,%d)", c.r, c.g, c.b);
    return text;
  }

  // The order of these members matters: the renderer is built on the runtime and, as members go in
  // reverse, is destroyed while the runtime still stands. The fixed seed makes random particles
  // the same on each run.
  PlatformRuntime rt{{.dataDir = PINSLING_TEST_DATA "/runner", .seed = 7, .screenWidth = 100, .screenHeight = 100}};
  Camera* camera = nullptr;
  Renderer renderer{rt, nullptr};
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> frame{nullptr, &SDL_FreeSurface};
};

// --- pictures ----------------------------------------------------------------------

// quadrants.png is red top left, green top right, blue bottom left, white
// bottom right; each case says where those four land on screen.
struct Placement {
  // One placement case. The sprite is first made at `centre` with the default size, then `setup`
  // changes it, and the probes stay around `centre` whatever the setup did to the object's own
  // position.
  const char* what;
  Vec2 centre;  // where the middle of the picture should be
  std::function<void(DrawingTest&, SpriteRenderer&)> setup;
  std::array<const char*, 4> topLeftTopRightBottomLeftBottomRight;
};

class SpritePlacement : public DrawingTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(SpritePlacement, QuartersLandWhereTheyShould) {
  const Placement& p = GetParam();
  SpriteRenderer& s = sprite("quadrants.png", p.centre);
  p.setup(*this, s);
  draw();
  const Vec2 c = p.centre;
  // Half a unit from the centre both ways is the middle of a quarter of a 2 x 2 picture, well away
  // from the filtered edges.
  std::array<std::string, 4> seen{colourAt(c + Vec2{-0.5f, 0.5f}), colourAt(c + Vec2{0.5f, 0.5f}),
                                  colourAt(c + Vec2{-0.5f, -0.5f}), colourAt(c + Vec2{0.5f, -0.5f})};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(seen[i], p.topLeftTopRightBottomLeftBottomRight[i]) << "quarter " << i;
}

// The expected colours are read by place on screen, not by place in the picture. A quarter turn
// anticlockwise takes the red corner from top left to bottom left, so red stands third in that
// case and green, coming from the top right, stands first.
INSTANTIATE_TEST_SUITE_P(
    Drawing, SpritePlacement,
    ::testing::Values(
        Placement{"AsDrawn", {0, 0}, [](DrawingTest&, SpriteRenderer&) {}, {"red", "green", "blue", "white"}},
        Placement{"AwayFromTheMiddle", {-2.5f, 3}, [](DrawingTest&, SpriteRenderer&) {}, {"red", "green", "blue", "white"}},
        Placement{"FlippedX", {0, 0}, [](DrawingTest&, SpriteRenderer& s) { s.flipX = true; },
                  {"green", "red", "white", "blue"}},
        Placement{"TurnedAQuarterAnticlockwise", {0, 0},
                  [](DrawingTest&, SpriteRenderer& s) { s.gameObject().transform().setAngle(90); },
                  {"green", "white", "red", "blue"}},
        Placement{"PivotAtTheBottomLeft", {0, 0},
                  [](DrawingTest&, SpriteRenderer& s) {
                    // With the pivot in the corner, the object's position is where the bottom left
                    // lands. Moved to {-1, -1}, the 2 x 2 picture again covers -1 to 1, so the
                    // quarters must look as in the plain case.
                    s.pivot = {0, 0};
                    s.gameObject().transform().setPosition({-1, -1, 0});
                  },
                  {"red", "green", "blue", "white"}},
        Placement{"SeenByAMovedCamera", {3, 2},
                  [](DrawingTest& t, SpriteRenderer&) { t.camera->gameObject().transform().setPosition({3, 2, -10}); },
                  {"red", "green", "blue", "white"}},
        Placement{"MirroredByItsParentsScale", {0, 0},
                  [](DrawingTest& t, SpriteRenderer& s) {
                    // The mirror comes only from the parent's negative x scale, not from the
                    // sprite's own flags, and must swap left and right just as flipX does.
                    GameObject& parent = t.rt.createObject("Mirror");
                    parent.transform().setLocalScale({-1, 1, 1});
                    s.gameObject().setParent(&parent, false);
                  },
                  {"green", "red", "white", "blue"}},
        Placement{"HalfSizeGrownByScale", {0, 0},
                  [](DrawingTest&, SpriteRenderer& s) {
                    s.size = {1, 0};  // the zero follows the picture's proportions
                    // One unit grown twofold is the usual 2 units, so the same probes fit.
                    s.gameObject().transform().setLocalScale({2, 2, 1});
                  },
                  {"red", "green", "blue", "white"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(DrawingTest, TiledPictureRepeatsAtItsTileSizeAndCutsTheLastTile) {
  // This one covers x from -2 to 2 and y from 1 to 3. Probing at y = 2.5 stays in the upper half
  // of the tiles, so only red and green can show.
  SpriteRenderer& whole = sprite("quadrants.png", {0, 2.f}, {4, 2});
  // Three units wide with tiles of two: from -1.5 to 0.5 a whole tile, from 0.5 to 1.5 the left
  // half of the next. Nothing may be drawn beyond 1.5, hence the black probe at 1.7.
  SpriteRenderer& cut = sprite("quadrants.png", {0, -2.f}, {3, 2});
  for (SpriteRenderer* s : {&whole, &cut}) s->tiled = true, s->tileSize = {2, 2};
  draw();
  // Two whole tiles from x = -2.
  EXPECT_EQ(colourAt({-1.5f, 2.5f}), "red");
  EXPECT_EQ(colourAt({-0.5f, 2.5f}), "green");
  EXPECT_EQ(colourAt({0.5f, 2.5f}), "red");
  EXPECT_EQ(colourAt({1.5f, 2.5f}), "green");
  // From x = -1.5: one whole tile, then half of one (its left, red half).
  EXPECT_EQ(colourAt({0.f, -1.5f}), "green");
  EXPECT_EQ(colourAt({1.f, -1.5f}), "red");
  EXPECT_EQ(colourAt({1.7f, -1.5f}), "black");
}

// The size of 1.2 holds three tiles of 0.4 each way. Scaled by 5 they cover -3 to 3 with left
// edges at -3, -1 and 1 and top edges at 3, 1 and -1, so each probe lies half a unit inside a
// tile's top left, red quarter.
TEST_F(DrawingTest, TilesOfAnInexactSizeFillRowsAndColumns) {
  // 0.4 has no exact float: the last tiles' shares come out a hair over 1,
  // which SDL would refuse for the whole picture.
  SpriteRenderer& s = sprite("quadrants.png", {0, 0}, {1.2f, 1.2f});
  s.tiled = true, s.tileSize = {0.4f, 0.4f};
  s.gameObject().transform().setLocalScale({5, 5, 1});  // tiles of 2 units, big enough to probe
  draw();
  for (float x : {-2.5f, -0.5f, 1.5f})
    for (float y : {2.5f, 0.5f, -1.5f}) EXPECT_EQ(colourAt({x, y}), "red") << x << ", " << y;
  // A draw that SDL refused would show up as a log entry, so the log has to stay empty as well as
  // the colours being right.
  EXPECT_TRUE(rt.log().entries().empty());
}

TEST_F(DrawingTest, TilesMeetWithoutGapsBetweenThem) {
  // Tiles of 3.7 pixels: their edges fall between pixels.
  SpriteRenderer& s = sprite("white.png", {0.03f, 0}, {8, 1});
  s.tiled = true, s.tileSize = {0.37f, 1};
  draw();
  std::string row;
  // Adding 0.5 aims at the middle of the pixel, so rounding down cannot slip to the column beside
  // it. Collecting the row as text makes a failure show where the gaps are.
  for (int x = 12; x < 88; ++x) row += colourAt({(x + 0.5f - 50) / 10, 0}) == "white" ? 'w' : '.';
  EXPECT_EQ(row, std::string(76, 'w'));
}

// Stands outside the fixture because it needs a screen of its own size and a picture written on
// the spot.
TEST(BigPicture, FillingAPortraitScreenKeepsItsMapping) {
  // The background case: a picture of 1080 x 1920 over a 540 x 960 screen,
  // the size at which SDL's software triangles wrap the texture around.
  const ps::testing::TempFolder data{"pinsling-big-picture"};
  fs::create_directories(data / "art");
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(pic, nullptr);
  auto fill = [&](int x, int y, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Rect quarter{x, y, 540, 960};
    SDL_FillRect(pic, &quarter, SDL_MapRGBA(pic->format, r, g, b, 255));
  };
  fill(0, 0, 255, 0, 0), fill(540, 0, 0, 255, 0), fill(0, 960, 0, 0, 255), fill(540, 960, 255, 255, 255);
  ASSERT_EQ(IMG_SavePNG(pic, (data / "art" / "tall.png").string().c_str()), 0);
  SDL_FreeSurface(pic);
  {
    PlatformRuntime rt{{.dataDir = data, .screenWidth = 540, .screenHeight = 960}};
    GameObject& c = rt.createObject("Camera");
    // Half of 9.6 units over 960 pixels gives 100 pixels a unit, so a picture of 5.4 x 9.6 units
    // fills the screen exactly, at half its own pixel size.
    c.AddComponent<Camera>()->orthographicSize = 4.8f;
    auto* s = rt.createObject("Background").AddComponent<SpriteRenderer>();
    s->sprite = rt.assets().sprite("tall.png");
    s->size = {5.4f, 9.6f};
    Renderer renderer(rt, nullptr);
    renderer.draw();
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> frame(renderer.capture(), &SDL_FreeSurface);
    ASSERT_TRUE(frame);
    auto at = [&](int x, int y) {
      SDL_Color o;
      SDL_GetRGBA(static_cast<Uint32*>(frame->pixels)[y * (frame->pitch / 4) + x], frame->format, &o.r, &o.g, &o.b, &o.a);
      return std::vector<int>{o.r, o.g, o.b};
    };
    // On screen the quarters meet at x = 270 and y = 480. Besides the middles of the quarters, 530
    // is probed close to the right edge and 250 close to the seam, since a wrapped texture can
    // look right in the middle and go wrong near an edge.
    EXPECT_EQ(at(135, 240), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(at(405, 240), (std::vector<int>{0, 255, 0}));
    EXPECT_EQ(at(530, 200), (std::vector<int>{0, 255, 0}));
    EXPECT_EQ(at(135, 720), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(at(250, 720), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(at(405, 720), (std::vector<int>{255, 255, 255}));
  }
}

TEST_F(DrawingTest, TintMultipliesThePictureAndItsAlphaBlends) {
  sprite("white.png", {0, 0}).color = {1, 0.5f, 0, 0.5f};
  draw();
  SDL_Color c = pixel({0, 0});
  // Over black, a channel ends as picture times tint times alpha: 255 x 1 x 0.5 is about 128 for
  // red and 255 x 0.5 x 0.5 about 64 for green. The slack of 3 allows for rounding.
  EXPECT_NEAR(c.r, 128, 3);
  EXPECT_NEAR(c.g, 64, 3);
  EXPECT_EQ(c.b, 0);
}

// Two squares on the same spot, the first made red and the second blue; `onTop` is the colour that
// must be left at the centre.
struct Stack {
  const char* what;
  int orderFirst;
  float zFirst;
  int orderSecond;
  float zSecond;
  const char* onTop;
};

class SpriteStacking : public DrawingTest, public ::testing::WithParamInterface<Stack> {};

TEST_P(SpriteStacking, OrderThenNearerZThenLaterMade) {
  const Stack& s = GetParam();
  SpriteRenderer& first = sprite("white.png", {0, 0, s.zFirst});
  SpriteRenderer& second = sprite("white.png", {0, 0, s.zSecond});
  first.color = Color::red(), first.sortingOrder = s.orderFirst;
  second.color = {0, 0, 1, 1}, second.sortingOrder = s.orderSecond;
  draw();
  EXPECT_EQ(colourAt({0, 0}), s.onTop);
}

// The order is compared first, then z with the smaller one in front, then age. In OrderBeatsZ the
// blue square is nearer at -5 but has the lower order, so red still wins.
INSTANTIATE_TEST_SUITE_P(Drawing, SpriteStacking,
                         ::testing::Values(Stack{"HigherOrder", 1, 0, 0, 0, "red"},
                                           Stack{"OrderBeatsZ", 1, 5, 0, -5, "red"},
                                           Stack{"SmallerZWithinAnOrder", 0, -1, 0, 1, "red"},
                                           Stack{"LaterMadeWhenAllElseIsEqual", 0, 0, 0, 0, "blue"}),
                         [](const auto& info) { return std::string(info.param.what); });

// Drawing visits the live renderers it keeps per kind; whatever goes live
// again, late or anew, must still take the place its object's age gives it.
// A big red square made first, a small blue one made second on its middle,
// both at the same order and z: blue on top in the middle, red around it.
struct LiveChange {
  const char* what;
  std::function<void(DrawingTest&, SpriteRenderer& first, SpriteRenderer& second)> change;
  const char* middle;
  const char* corner;  // where only the red one reaches
};
// GoogleTest finds this by its name and signature and prints the case by its label; a struct
// holding a std::function has no readable form otherwise.
void PrintTo(const LiveChange& c, std::ostream* os) { *os << c.what; }

class DrawOrderAfterChanges : public DrawingTest, public ::testing::WithParamInterface<LiveChange> {};

// Draws once before the change, so that the change meets a renderer which has already drawn both
// squares rather than a fresh one.
TEST_P(DrawOrderAfterChanges, FollowsWhenTheObjectsWereMade) {
  SpriteRenderer& first = sprite("white.png", {0, 0}, {4, 4});
  SpriteRenderer& second = sprite("white.png", {0, 0});
  first.color = Color::red(), second.color = {0, 0, 1, 1};
  draw();
  GetParam().change(*this, first, second);
  draw();
  EXPECT_EQ(colourAt({0, 0}), GetParam().middle);
  // The red square reaches 2 units from the centre and the blue one only 1, so 1.5 shows red or,
  // with red gone, the background.
  EXPECT_EQ(colourAt({1.5f, 1.5f}), GetParam().corner);
}

INSTANTIATE_TEST_SUITE_P(
    Drawing, DrawOrderAfterChanges,
    ::testing::Values(
        LiveChange{"FirstSwitchedOffAndOnAgain",
                   [](DrawingTest& t, SpriteRenderer& first, SpriteRenderer&) {
                     first.gameObject().SetActive(false);
                     // Drawing while it is off makes the renderer go through a frame without it,
                     // so that switching it on again is a real return.
                     t.draw();
                     first.gameObject().SetActive(true);
                   },
                   "blue", "red"},
        LiveChange{"FirstDisabledAndEnabledAgain",
                   [](DrawingTest& t, SpriteRenderer& first, SpriteRenderer&) {
                     first.setEnabled(false);
                     t.draw();
                     first.setEnabled(true);
                   },
                   "blue", "red"},
        LiveChange{"FirstsPictureReplacedAtRunTime",
                   [](DrawingTest& t, SpriteRenderer& first, SpriteRenderer&) {
                     GameObject& o = first.gameObject();
                     // The component goes but its object stays, and a frame is stepped so the old
                     // one is gone before its replacement comes. The new renderer is the youngest
                     // component, yet its object is the oldest, so it has to draw under the blue
                     // square.
                     t.rt.Destroy(&first);
                     t.frames(1);
                     auto* again = o.AddComponent<SpriteRenderer>();
                     again->sprite = t.rt.assets().sprite("white.png");
                     again->size = {4, 4};
                     again->color = Color::red();
                   },
                   "blue", "red"},
        LiveChange{"FirstDestroyed",
                   [](DrawingTest& t, SpriteRenderer& first, SpriteRenderer&) {
                     t.rt.Destroy(&first);
                     t.frames(1);
                   },
                   "blue", "black"},
        LiveChange{"SecondsObjectDestroyed",
                   [](DrawingTest& t, SpriteRenderer&, SpriteRenderer& second) {
                     t.rt.Destroy(&second.gameObject());
                     t.frames(1);
                   },
                   "red", "red"},
        LiveChange{"FirstMovedUnderALaterParent",
                   [](DrawingTest& t, SpriteRenderer& first, SpriteRenderer&) {
                     // Being put under a younger parent must not make the object count as younger:
                     // its own making decides, so blue stays on top.
                     first.gameObject().setParent(&t.rt.createObject("Later"));
                   },
                   "blue", "red"}),
    [](const auto& info) { return std::string(info.param.what); });

// A sprite is made between two lines, so drawing one kind after the other could not pass. Red
// covers -3 to 3, blue -2 to 0 and green -0.5 to 3; at -0.25 all three overlap and the last made,
// green, must win.
TEST_F(DrawingTest, KindsInterleaveByWhenTheirObjectsWereMade) {
  auto line = [&](Color c) {
    auto* l = rt.createObject("Line").AddComponent<LineRenderer>();
    l->positions = {{-3, 0, 0}, {3, 0, 0}};
    l->startWidth = l->endWidth = 2;
    l->startColor = l->endColor = c;
    return l;
  };
  line(Color::red());
  sprite("white.png", {-1, 0}).color = {0, 0, 1, 1};
  line({0, 1, 0, 1})->positions = {{-0.5f, 0, 0}, {3, 0, 0}};
  draw();
  EXPECT_EQ(colourAt({-2.5f, 0}), "red");
  EXPECT_EQ(colourAt({-1, 0}), "blue");
  EXPECT_EQ(colourAt({-0.25f, 0}), "green");
}

// One sprite has its component disabled and the other its whole object switched off; either would
// show white where the green background is expected.
TEST_F(DrawingTest, OnlyLiveRenderersDrawOverTheCamerasBackground) {
  camera->backgroundColor = {0, 1, 0, 1};
  sprite("white.png", {-2, 0}).setEnabled(false);
  sprite("white.png", {2, 0}).gameObject().SetActive(false);
  draw();
  EXPECT_EQ(colourAt({-2, 0}), "green");
  EXPECT_EQ(colourAt({2, 0}), "green");
}

TEST_F(DrawingTest, WithoutACameraTheScreenIsBlackAndEmpty) {
  camera->backgroundColor = {0, 1, 0, 1};
  sprite("white.png", {0, 0});
  rt.Destroy(&camera->gameObject());
  // pixel() reads the camera's position whenever this pointer is set, so it must be cleared once
  // the object is destroyed. The green background set above shows that the black does not come
  // from the camera's own colour.
  camera = nullptr;
  frames(1);
  draw();
  EXPECT_EQ(colourAt({0, 0}), "black");
}

TEST_F(DrawingTest, UnreadablePictureIsReportedOnceAndTheRestStillDraws) {
  sprite("broken.png", {-2, 0});
  sprite("white.png", {2, 0});
  // Three draws meet the bad picture three times, while the count below allows one error in all.
  for (int i = 0; i < 3; ++i) draw();
  int errors = 0;
  for (const auto& e : rt.log().entries())
    errors += e.level == LogLevel::Error && e.text.find("broken.png") != std::string::npos;
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(colourAt({-2, 0}), "black");
  EXPECT_EQ(colourAt({2, 0}), "white");
}

TEST_F(DrawingTest, TexturesGoWithTheirRendererAndComeBackForTheNext) {
  SpriteRenderer& s = sprite("white.png", {0, 0});
  {
    // The texture slot sits on the asset, which both renderers share. The first renderer fills it
    // by drawing and has to empty it on its way out, so that the fixture's renderer, which draws
    // next, makes a texture of its own.
    Renderer first(rt, nullptr);
    first.draw();
    ASSERT_NE(s.sprite.asset->texture, nullptr);
  }
  // A slot still pointing at the released texture would crash the next draw.
  EXPECT_EQ(s.sprite.asset->texture, nullptr);
  draw();
  EXPECT_EQ(colourAt({0, 0}), "white");
}

// --- lines and trails ------------------------------------------------------------------

TEST_F(DrawingTest, LineWidthAndColourRunFromStartToEnd) {
  auto* line = rt.createObject("Line").AddComponent<LineRenderer>();
  line->positions = {{-4, 0, 0}, {0, 0, 0}, {4, 0, 0}};
  // Width and colour both run over the 8 units. At -3.7 the line is still about 1.93 wide, so 0.6
  // off its middle is inside; at 3.7 it is about 0.27 wide, so the same offset misses. Halfway the
  // colours mix to purple.
  line->startWidth = 2, line->endWidth = 0.2f;
  line->startColor = Color::red(), line->endColor = {0, 0, 1, 1};
  draw();
  EXPECT_EQ(colourAt({-3.7f, 0.6f}), "red");
  EXPECT_EQ(colourAt({0, 0}), "purple");
  EXPECT_EQ(colourAt({3.7f, 0}), "blue");
  EXPECT_EQ(colourAt({3.7f, 0.6f}), "black");  // the far end is thin
}

// The local ends at -4 and 4 are halved by the scale and moved up by 3, which gives -2 to 2 at y =
// 3. So 1.5 is on the line, 3 is past its end, and nothing lies at the unmoved height.
TEST_F(DrawingTest, LineInLocalSpaceMovesAndScalesWithItsObject) {
  GameObject& o = rt.createObject("Line");
  o.transform().setPosition({0, 3, 0});
  o.transform().setLocalScale({0.5f, 0.5f, 1});
  auto* line = o.AddComponent<LineRenderer>();
  line->positions = {{-4, 0, 0}, {4, 0, 0}};
  line->useWorldSpace = false;
  line->startWidth = line->endWidth = 0.6f;
  draw();
  EXPECT_EQ(colourAt({1.5f, 3}), "white");
  EXPECT_EQ(colourAt({3, 3}), "black");
  EXPECT_EQ(colourAt({1.5f, 0}), "black");
  ASSERT_EQ(line->worldPoints().size(), 2u);
  EXPECT_EQ(line->worldPoints()[1], (Vec3{2, 3, 0}));
}

TEST_F(DrawingTest, SetPositionOutsideTheLineIsReportedNotWritten) {
  auto* line = rt.createObject("Line").AddComponent<LineRenderer>();
  line->setPositionCount(2);
  line->SetPosition(1, {1, 2, 0});
  // A line of two points takes indices 0 and 1. Writing to 2 must neither grow the line nor change
  // it, and leaves the one log entry counted below; reading out of range gives a zero vector and
  // adds no entry.
  line->SetPosition(2, {9, 9, 0});
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(1), (Vec3{1, 2, 0}));
  EXPECT_EQ(line->GetPosition(5), Vec3{});
  EXPECT_EQ(rt.log().entries().size(), 1u);
}

class TrailTest : public DrawingTest {
 protected:
  TrailRenderer& trail() {
    GameObject& o = rt.createObject("Ball");
    auto* t = o.AddComponent<TrailRenderer>();
    t->time = 0.5f;
    t->minVertexDistance = 0.5f;
    return *t;
  }
  // Moves the object by `step` a frame for `n` frames.
  void move(TrailRenderer& t, Vec3 step, int n) {
    // The object moves before the frame is stepped, so the trail sees the new position in that
    // same frame. The call also ages the points already there by n/60 s.
    for (int i = 0; i < n; ++i) {
      Transform& tr = t.gameObject().transform();
      tr.setPosition(tr.position() + step);
      frames(1);
    }
  }
};

TEST_F(TrailTest, LeavesAPointEachTimeTheObjectHasMovedFarEnough) {
  TrailRenderer& t = trail();
  // Twenty frames take a third of a second, less than a point's half second, so none has died yet.
  // Points come in frames 1, 6, 11 and 16.
  move(t, {0.1f, 0, 0}, 20);
  // A point in the first frame, then one every 5 frames of 0.1 units.
  EXPECT_EQ(t.points().size(), 4u);
  // Adding 0.1 over and over is not exact in floats, so the distance may fall a hair short of 0.5.
  for (std::size_t i = 1; i < t.points().size(); ++i)
    EXPECT_GE(Vec3::distance(t.points()[i].position, t.points()[i - 1].position), 0.5f - 1e-4f);
}

TEST_F(TrailTest, PointsDieAfterTheirTimeAndNoneComeWhileNotEmitting) {
  TrailRenderer& t = trail();
  move(t, {0.1f, 0, 0}, 20);
  ASSERT_FALSE(t.points().empty());
  t.emitting = false;
  move(t, {0.1f, 0, 0}, 31);  // just over the half second a point lives
  EXPECT_TRUE(t.points().empty());
  t.emitting = true;
  move(t, {0.1f, 0, 0}, 10);
  EXPECT_FALSE(t.points().empty());
  t.Clear();
  EXPECT_TRUE(t.points().empty());
}

TEST_F(TrailTest, IsDrawnAlongThePathItLeft) {
  TrailRenderer& t = trail();
  // The long life keeps the whole path from -4 to 3.5 in place. At width 1 it covers y from 0.5 to
  // 1.5, so the probe at -1 must find nothing.
  t.time = 10, t.startWidth = t.endWidth = 1;
  t.gameObject().transform().setPosition({-4, 1, 0});
  move(t, {0.25f, 0, 0}, 30);
  draw();
  EXPECT_EQ(colourAt({-3, 1}), "white");
  EXPECT_EQ(colourAt({0, 1}), "white");
  EXPECT_EQ(colourAt({0, -1}), "black");
}

// --- particles -----------------------------------------------------------------------

class ParticleTest : public DrawingTest {
 protected:
  // Set up off-scene like a template, then switched on.
  ParticleSystem& particles(const std::function<void(ParticleSystem&)>& setup, Runtime* in = nullptr) {
    // A test can put the system into another runtime, which is how the seed test compares separate
    // ones.
    Runtime& r = in ? *in : rt;
    GameObject& o = r.createObject("Burst");
    // The burst is let out as the object goes live, so the fields have to be set while it is off;
    // set later, they would come too late for those particles.
    o.SetActive(false);
    auto* p = o.AddComponent<ParticleSystem>();
    setup(*p);
    o.SetActive(true);
    return *p;
  }
};

TEST_F(ParticleTest, BurstOnGoingLiveAndGoneAfterTheLongestLife) {
  ParticleSystem& p = particles([](ParticleSystem& p) {
    p.burstCount = 25;
    p.lifetime = 1, p.lifetimeVariation = 0.5f;
  });
  ASSERT_EQ(p.particles().size(), 25u);
  EXPECT_TRUE(p.isPlaying());
  frames(30);  // half a second: even the shortest lived are still there
  EXPECT_EQ(p.particles().size(), 25u);
  // With the 30 frames before, this makes 92 frames or 1.53 s, just past 1 + 0.5.
  frames(62);  // past the longest life, 1.5 s
  EXPECT_TRUE(p.particles().empty());
  EXPECT_FALSE(p.IsAlive());
  // Played again after the burst is over, the new particles age and go too.
  frames(5);
  p.Play();
  frames(30);
  ASSERT_EQ(p.particles().size(), 25u);
  // Half a second after Play the age is 0.5, so the idle time since the first burst does not count
  // towards it.
  EXPECT_NEAR(p.particles().front().age, 0.5f, 1e-3f);
}

// Exactly 8 particles of age 0 means the old ones went when the object was switched off; if they
// had been kept there would be 16.
TEST_F(ParticleTest, SwitchedOffAndOnAgainStartsAFreshBurst) {
  ParticleSystem& p = particles([](ParticleSystem& p) { p.burstCount = 8; });
  frames(5);
  p.gameObject().SetActive(false);
  EXPECT_FALSE(p.IsAlive());
  p.gameObject().SetActive(true);
  EXPECT_EQ(p.particles().size(), 8u);
  for (const auto& q : p.particles()) EXPECT_EQ(q.age, 0.f);
}

// The direction of 0 is turned 90 degrees with the object, so the particles fly straight up and x
// stays at 1. After half a second a speed of 2 against a gravity of 4 is just used up, and the
// height is near 1 + 1 - 0.5 = 1.5; the bound of 1.4 leaves room for the error of stepping.
TEST_F(ParticleTest, FlyAlongDirectionTurnedWithTheObjectAndFall) {
  ParticleSystem& p = particles([](ParticleSystem& p) {
    p.burstCount = 3;
    p.spreadAngle = 0, p.direction = 0, p.speed = 2, p.speedVariation = 0;
    p.gravity = 4;
    p.lifetime = 5;
    p.gameObject().transform().setAngle(90);
    p.gameObject().transform().setPosition({1, 1, 0});
  });
  frames(30);
  for (const auto& q : p.particles()) {
    EXPECT_NEAR(q.velocity.x, 0, 1e-4);
    EXPECT_NEAR(q.velocity.y, 2 - 4 * 0.5f, 1e-3);
    EXPECT_NEAR(q.position.x, 1, 1e-4);
    EXPECT_GT(q.position.y, 1.4f);  // rose about half a unit before the fall caught up
  }
}

TEST_F(ParticleTest, SameSeedSameParticlesOtherSeedOthers) {
  auto setup = [](ParticleSystem& p) { p.burstCount = 10; };
  // Builds a fresh runtime for each call, so the seed is the only thing that differs. The floats
  // are compared exactly, so a change in how many random numbers are drawn, or in what order, can
  // show here.
  auto positionsAfterAWhile = [&](uint64_t seed) {
    PlatformRuntime other{{.dataDir = PINSLING_TEST_DATA "/runner", .seed = seed}};
    ParticleSystem& p = particles(setup, &other);
    ps::testing::stepFrames(other, 20, kFrame);
    std::vector<float> out;
    for (const auto& q : p.particles()) out.insert(out.end(), {q.position.x, q.position.y, q.life});
    return out;
  };
  EXPECT_EQ(positionsAfterAWhile(3), positionsAfterAWhile(3));
  EXPECT_NE(positionsAfterAWhile(3), positionsAfterAWhile(4));
}

TEST_F(ParticleTest, LoopLetsOutItsRateUntilStopped) {
  ParticleSystem& p = particles([](ParticleSystem& p) {
    p.loop = true, p.rate = 30, p.burstCount = 5;
    p.lifetime = 10;
  });
  // One second at a rate of 30 adds 30 particles to the burst of 5; the slack of 1 covers where
  // the last falls between frames. With a life of 10 s none dies during the test.
  frames(60);
  EXPECT_NEAR(static_cast<int>(p.particles().size()), 5 + 30, 1);
  p.Stop();
  std::size_t stopped = p.particles().size();
  frames(60);
  // After Stop nothing new comes, but the particles already out live on: the system is no longer
  // playing and still alive.
  EXPECT_EQ(p.particles().size(), stopped);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_TRUE(p.IsAlive());
}

TEST_F(ParticleTest, PaletteTintsEachParticleWithOneOfItsColours) {
  const Color red = Color::red(), blue{0, 0, 1, 1};
  ParticleSystem& p = particles([&](ParticleSystem& p) {
    p.burstCount = 40;
    p.palette = {red, blue};
  });
  int reds = 0, blues = 0;
  // The tints are compared exactly, so a sum of 40 shows that each particle has one palette colour
  // and none a mix of the two.
  for (const auto& q : p.particles()) reds += q.tint == red, blues += q.tint == blue;
  EXPECT_EQ(reds + blues, 40);
  EXPECT_GT(reds, 0);
  EXPECT_GT(blues, 0);
}

TEST_F(ParticleTest, AreDrawnWhereTheyAre) {
  ParticleSystem& p = particles([](ParticleSystem& p) {
    p.sprite = p.gameObject().runtime().assets().sprite("white.png");
    p.burstCount = 1, p.speed = 0, p.startSize = p.endSize = 1;
    p.startColor = p.endColor = Color::red();
    p.gameObject().transform().setPosition({2, -2, 0});
  });
  ASSERT_EQ(p.particles().size(), 1u);
  draw();
  EXPECT_EQ(colourAt({2, -2}), "red");
  EXPECT_EQ(colourAt({0, 0}), "black");
}

// Systems side by side in the frame's order with one picture share a batch;
// a part with another picture between them ends it, and draws over the
// first and under the last, as the frame's order says.
class ParticleBatchTest : public ParticleTest {
 protected:
  // One particle that stays where its object is, at the origin. Each call makes a new object, so
  // the systems draw in the order they were asked for.
  ParticleSystem& still(float size, Color c) {
    return particles([&](ParticleSystem& p) {
      p.sprite = p.gameObject().runtime().assets().sprite("white.png");
      p.burstCount = 1, p.speed = 0, p.startSize = p.endSize = size;
      p.startColor = p.endColor = c;
      p.lifetime = 10;
    });
  }
};

// Particles too big to keep copies of (over 128 pixels) go to SDL as
// triangles; small ones are copied from pictures kept at their size.
TEST_F(ParticleBatchTest, SystemsOfOnePictureInARowAreOneCall) {
  // At 10 pixels a unit, 14 units are 140 pixels, above the limit for kept copies, so this takes
  // the triangle path.
  for (int i = 0; i < 3; ++i) still(14, Color::red());
  draw();
  EXPECT_EQ(renderer.worldDrawCalls(), 1);
  EXPECT_EQ(colourAt({0, 0}), "red");
}

TEST_F(ParticleBatchTest, AnotherPictureBetweenKeepsItsPlaceInTheOrder) {
  still(6, Color::red());                                     // turned any way: red out to 3
  sprite("quadrants.png", {0, 0}, {3, 3}).sortingOrder = 10;  // green top right out to 1.5
  still(1, {0, 0, 1, 1});                                     // blue out to 0.5
  draw();
  EXPECT_EQ(renderer.worldDrawCalls(), 3);
  // The probes go outwards through the layers. {0.9, 0.9} is beyond the blue square however it is
  // turned and inside the sprite's green quarter; {2.2, 0} is past the sprite's edge at 1.5 and
  // still on red.
  EXPECT_EQ(colourAt({0, 0}), "blue");
  EXPECT_EQ(colourAt({0.9f, 0.9f}), "green");
  EXPECT_EQ(colourAt({2.2f, 0}), "red");
}

// The batch draws each particle as two triangles where it used to be copied
// as a picture turned with it, as a sprite still is: the same particles
// drawn as sprites must give the same frame but for edge pixels (forty
// squares of 12 pixels turned every way: some 1,400 edge channels differ, a
// particle out of place or order changes hundreds more).
TEST_F(ParticleBatchTest, LookLikeTheSamePicturesCopiedOneByOne) {
  ParticleSystem& p = particles([](ParticleSystem& p) {
    p.sprite = p.gameObject().runtime().assets().sprite("white.png");
    p.burstCount = 40, p.speed = 4, p.startSize = p.endSize = 1.2f, p.lifetime = 10;
    p.startColor = p.endColor = {1, 1, 1, 0.8f};
    p.palette = {Color::red(), {0, 1, 0, 1}, {0, 0, 1, 1}};
  });
  frames(30);
  draw();
  // Takes the frame out of the fixture before the second draw, which would otherwise free it.
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> batched(frame.release(), SDL_FreeSurface);
  // A copy, because switching the object off ends its particles. Sprites are then made in the same
  // sequence, so their age repeats the order in which the particles were painted.
  std::vector<ParticleSystem::Particle> seen = p.particles();
  p.gameObject().SetActive(false);
  for (const auto& q : seen) {
    SpriteRenderer& s = sprite("white.png", {q.position.x, q.position.y, 0}, {1.2f, 1.2f});
    s.gameObject().transform().setAngle(q.angle);
    s.color = q.color(p);
  }
  draw();
  long total = 0;
  int off = 0;
  // Compares bytes rather than pixels: 100 rows of 100 pixels with 4 channels make 40,000. Each
  // surface is read by its own pitch, as the two need not match.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 400; ++x) {
      const int d = std::abs(static_cast<const Uint8*>(batched->pixels)[y * batched->pitch + x] -
                             static_cast<const Uint8*>(frame->pixels)[y * frame->pitch + x]);
      total += d, off += d > 24;
    }
  EXPECT_LT(static_cast<double>(total) / 40000, 6.0) << "mean difference per channel";
  EXPECT_LT(off, 2000) << "channels off by more than 24 of 40000";
}

// --- overlays ------------------------------------------------------------------------

TEST_F(DrawingTest, OverlaysDrawOverTheWorldInTheirOrderAndCanBeRemoved) {
  // A white sprite over the whole screen with a very high order shows that overlays lie above the
  // world whatever its sorting order is.
  sprite("white.png", {0, 0}, {10, 10}).sortingOrder = 1000;
  auto fill = [](Uint8 r, Uint8 g, Uint8 b) {
    // The colours are captured by value because the overlay runs later, at each draw, when the
    // call to `fill` has long returned. It paints the top half only, so the lower half still shows
    // the world.
    return [=](Renderer& out) {
      SDL_SetRenderDrawColor(out.sdl(), r, g, b, 255);
      SDL_Rect half{0, 0, out.width(), out.height() / 2};
      SDL_RenderFillRect(out.sdl(), &half);
    };
  };
  // The returned number is the handle for taking the overlay away again. With the blue one gone,
  // the lower red one must show in the same place.
  int top = renderer.addOverlay(5, fill(0, 0, 255));
  renderer.addOverlay(1, fill(255, 0, 0));  // added later, but lower
  draw();
  EXPECT_EQ(colourAt({0, 3}), "blue");
  EXPECT_EQ(colourAt({0, -3}), "white");
  renderer.removeOverlay(top);
  draw();
  EXPECT_EQ(colourAt({0, 3}), "red");
}

// --- sound -----------------------------------------------------------------------------

// beep.wav lasts half a second; without a sound device the clip still plays
// for that long by the game's clock.
class AudioTest : public DrawingTest {
 protected:
  // Built while switched off, so that the clip and playOnAwake are already set when the object
  // goes live and a sound may start.
  AudioSource& source(bool playOnAwake = false) {
    GameObject& o = rt.createObject("Speaker");
    o.SetActive(false);
    auto* a = o.AddComponent<AudioSource>();
    a->clip = rt.assets().clip("beep.wav");
    a->playOnAwake = playOnAwake;
    o.SetActive(true);
    return *a;
  }
};

TEST_F(AudioTest, PlaysForTheClipsLength) {
  AudioSource& a = source();
  EXPECT_FALSE(a.isPlaying());
  a.Play();
  // 29 frames are 0.483 s, just short of the clip's half second; two more make 0.517 s, just past
  // it.
  frames(29);
  EXPECT_TRUE(a.isPlaying());
  frames(2);
  EXPECT_FALSE(a.isPlaying());
}

TEST_F(AudioTest, LoopPlaysUntilStoppedOrSwitchedOff) {
  AudioSource& a = source();
  a.loop = true;
  a.Play();
  // Two seconds are four lengths of the clip, so only looping can keep it going.
  frames(120);
  EXPECT_TRUE(a.isPlaying());
  a.Stop();
  EXPECT_FALSE(a.isPlaying());
  a.Play();
  a.setEnabled(false);
  EXPECT_FALSE(a.isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenItGoesLive) {
  AudioSource& a = source(true);
  EXPECT_TRUE(a.isPlaying());
  frames(40);
  EXPECT_FALSE(a.isPlaying());
  // The sound has run out by now; going live again must start it anew, not just the first time.
  a.gameObject().SetActive(false);
  a.gameObject().SetActive(true);
  EXPECT_TRUE(a.isPlaying());
}

TEST_F(AudioTest, OneShotKeepsTheSourcePlayingForItsLength) {
  AudioSource& a = source();
  // With no clip of its own, the source can only be playing because of the one-shot. It must still
  // be on after 0.33 s and over after 0.67 s.
  a.clip = {};
  a.PlayOneShot(rt.assets().clip("beep.wav"));
  frames(20);
  EXPECT_TRUE(a.isPlaying());
  frames(20);
  EXPECT_FALSE(a.isPlaying());
}

// The mixer itself, on SDL's silent driver. Only what holds at once is
// checked: how long the driver takes to play a sound out is its own affair.
class AudioOutTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    // Must be set before the mixer is opened, since SDL reads the variable when it starts its
    // audio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    out = AudioOut::open(rt, error);
    // A machine where the mixer cannot open skips these tests instead of failing them.
    if (!out) GTEST_SKIP() << "no mixer: " << error;
    // The runtime gets a plain pointer and the fixture keeps ownership; sources reach the mixer
    // through it from here on.
    rt.services().audio = out.get();
  }
  void TearDown() override { out.reset(); }
  std::unique_ptr<AudioOut> out;
};

TEST_F(AudioOutTest, AVoiceStopsOnlyItsOwnSound) {
  AudioClip beep = rt.assets().clip("beep.wav");
  AudioVoice first = out->play(beep, 1, true);
  ASSERT_TRUE(first);
  EXPECT_TRUE(out->isPlaying(first));
  out->stop(first);
  EXPECT_FALSE(out->isPlaying(first));
  // The next sound may take the same channel; the old voice must not reach it.
  AudioVoice second = out->play(beep, 1, true);
  ASSERT_TRUE(second);
  // Stopping a voice that is already spent must do nothing, even if its old channel now plays the
  // second sound.
  out->stop(first);
  EXPECT_TRUE(out->isPlaying(second));
  EXPECT_FALSE(out->isPlaying(first));
}

TEST_F(AudioOutTest, SourcePlaysThroughTheMixerFollowsItsVolumeAndStopsIt) {
  AudioSource& a = source();
  a.loop = true;
  a.volume = 0.5f;
  a.Play();
  frames(1);  // the source's first Update
  // Asks SDL_mixer itself which channels are sounding, so the test does not rely on the source's
  // own account.
  auto channels = [] {
    std::vector<int> on;
    for (int ch = 0; ch < AudioOut::kChannels; ++ch)
      if (Mix_Playing(ch)) on.push_back(ch);
    return on;
  };
  ASSERT_EQ(channels().size(), 1u);
  const int ch = channels()[0];
  // A volume of -1 only asks for the current value and leaves it as it is.
  EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 2);
  a.volume = 0.25f;
  // The source hands its volume on in its update, so a change is heard after the next frame.
  frames(1);
  EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 4);
  a.Stop();
  EXPECT_TRUE(channels().empty());
  // Played again after a silence, it follows its volume again.
  frames(3);
  a.Play();
  frames(1);
  a.volume = 1;
  frames(1);
  ASSERT_EQ(channels().size(), 1u);
  // The channel is looked up again, as the new sound need not get the one it had before.
  EXPECT_EQ(Mix_Volume(channels()[0], -1), MIX_MAX_VOLUME);
}

TEST_F(AudioOutTest, UndecodableSoundIsReportedOnceAndStillKeepsTime) {
  // broken.wav has a readable length but a sample format nobody decodes.
  AudioSource& a = source();
  a.clip = rt.assets().clip("broken.wav");
  a.Play();
  // The second Play tries the same bad clip again and must add no second report. The source still
  // counts as playing, because without a voice it goes by the clip's length.
  a.Play();
  EXPECT_TRUE(a.isPlaying());
  int errors = 0;
  for (const auto& e : rt.log().entries()) errors += e.text.find("broken.wav") != std::string::npos;
  EXPECT_EQ(errors, 1);
}

// --- scene data ------------------------------------------------------------------------

TEST_F(DrawingTest, SceneDataReachesEveryField) {
  // Loads at once, so the objects can be found straight away and no frame has passed when the
  // states below are read.
  rt.loadSceneNow(PINSLING_TEST_DATA "/runner/scenes/parts.json");
  auto* ground = rt.Find("Ground")->GetComponent<SpriteRenderer>();
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->sprite.asset->name, "quadrants.png");
  // The scene's alpha is a byte of 128, which comes to 128/255 and not exactly a half.
  EXPECT_EQ(ground->color, (Color{1, 0, 0, 128 / 255.f}));
  EXPECT_EQ(ground->sortingOrder, -2);
  EXPECT_EQ(ground->pivot, (Vec2{0.5f, 0}));
  EXPECT_EQ(ground->tileSize, (Vec2{1, 1}));
  EXPECT_TRUE(ground->tiled && ground->flipX);

  auto* band = rt.Find("Band")->GetComponent<LineRenderer>();
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->positions, (std::vector<Vec3>{{0, 0, 0}, {1, 2, 3}}));
  EXPECT_FALSE(band->useWorldSpace);
  EXPECT_EQ(band->endColor, (Color{0, 0, 1, 1}));
  EXPECT_TRUE(band->texture);

  auto* trail = rt.Find("Ball")->GetComponent<TrailRenderer>();
  ASSERT_NE(trail, nullptr);
  EXPECT_FLOAT_EQ(trail->time, 1.5f);
  EXPECT_FALSE(trail->emitting);

  auto* burst = rt.Find("Burst")->GetComponent<ParticleSystem>();
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->palette.size(), 2u);
  EXPECT_EQ(burst->particles().size(), 5u);  // went live with the scene

  auto* music = rt.Find("Music")->GetComponent<AudioSource>();
  ASSERT_NE(music, nullptr);
  EXPECT_FLOAT_EQ(music->volume, 0.6f);
  // The music already plays with no frame stepped, so it started as the scene went live.
  EXPECT_TRUE(music->isPlaying());
}

}  // namespace
}  // namespace ps
