// The user-interface toolkit on the real runtime with small scene files:
// layout, presses, clicks, scrolling and what ends up on screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/component_type.h"
#include "platform/engine/load_context.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/runtime.h"
#include "platform/platform.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui.h"
#include "runner/replay.h"
#include "runner/replay_step.h"
#include "tests/support/frames.h"

namespace ps {
namespace {

// Every frame of the fixtures lasts this long, so frame counts are times: 600 frames are ten
// seconds.
constexpr float kFrame = 1.f / 60;

// Keeps the arguments of the calls a button makes.
class CallRecorder : public Behaviour {
 public:
  static constexpr const char* kName = "CallRecorder";
  // Registering the method under a name is what lets a button's onClick in a scene file reach it
  // by that name.
  static void describe(Fields<CallRecorder>& f) { f.method("Record", &CallRecorder::Record); }
  void Record(const std::string& arg) { calls.push_back(arg); }
  std::vector<std::string> calls;
};

// Counts the presses the world hands to its object.
class PressRecorder : public Behaviour {
 public:
  static constexpr const char* kName = "PressRecorder";
  static void describe(Fields<PressRecorder>&) {}
  void OnMouseDown() override { ++presses; }
  int presses = 0;
};

// Runs a scene from the test data without a window. load() comes first in every test, since the
// runtime does not exist before it and the other helpers use it unchecked.
class UITest : public ::testing::Test {
 protected:
  void load(const char* scene, int width = 540, int height = 960) {
    rt.emplace(Runtime::Options{.dataDir = PINSLING_TEST_DATA "/ui", .seed = 1, .screenWidth = width, .screenHeight = height});
    // The recorders are registered before the scene is loaded because scene files name these
    // types. The step after the load gives the scene one whole frame before a test looks at it.
    rt->registry().add<CallRecorder>();
    rt->registry().add<PressRecorder>();
    rt->loadSceneNow(scene);
    rt->step(kFrame);
  }
  GameObject& object(const std::string& path) {
    for (const auto& o : rt->sceneObjects())
      if (o->path() == path) return *o;
    // ADD_FAILURE marks the test as failed but does not end it, so a reference is still owed; the
    // scene's first object serves, which needs a scene with at least one.
    ADD_FAILURE() << "no object " << path;
    return *rt->sceneObjects().front();
  }
  std::vector<std::string>& calls() { return object("Listener").GetComponent<CallRecorder>()->calls; }
  // Canvas units to screen pixels on the 540 x 960 screen.
  static Vec2 screen(Vec2 canvas) { return canvas * 0.5f; }

  // One frame with pointer events, as the runner feeds them.
  void frame(std::initializer_list<std::pair<char, Vec2>> events = {}) {
    // The input's frame begins before the events and the step comes after them, so the step sees
    // exactly this frame's events. The letters are d for down, m for move and u for up; positions
    // are screen pixels with y going up.
    rt->input().beginFrame();
    for (auto [kind, at] : events) {
      if (kind == 'd') rt->input().pointerDown(at);
      if (kind == 'm') rt->input().pointerMove(at);
      if (kind == 'u') rt->input().pointerUp(at);
    }
    rt->step(kFrame);
  }
  // Press and release fall in separate frames, so the interface spends one step with the pointer
  // held, as with a real finger.
  void tap(Vec2 downAt, Vec2 upAt) {
    frame({{'d', downAt}});
    frame({{'u', upAt}});
  }

  // Optional because the screen size is fixed when the runtime is made and each test picks its own
  // in load(); emplace replaces a runtime left from an earlier load.
  std::optional<PlatformRuntime> rt;
};

// --- layout ---------------------------------------------------------------------------

struct LayoutCase {
  const char* element;
  int width, height;
  Rect expected;  // canvas units
};

class Layout : public UITest, public ::testing::WithParamInterface<LayoutCase> {};

// The y of a rectangle is its lower edge, counted up from the bottom of the canvas. TopLeft, 100
// high and 20 below the top of a 1920 canvas, is at 1920 - 20 - 100 = 1800. Centre, 200 wide, is
// at (1080 - 200) / 2 = 440 on the narrow canvas and (1920 - 200) / 2 = 860 on the square one.
TEST_P(Layout, PlacesTheRectangleOnItsCanvas) {
  const LayoutCase& c = GetParam();
  load("layout", c.width, c.height);
  Rect r = object(std::string("Canvas/") + c.element).GetComponent<RectTransform>()->rect();
  EXPECT_NEAR(r.x, c.expected.x, 0.01f);
  EXPECT_NEAR(r.y, c.expected.y, 0.01f);
  EXPECT_NEAR(r.width, c.expected.width, 0.01f);
  EXPECT_NEAR(r.height, c.expected.height, 0.01f);
}

// 540 x 960 has the reference's shape: the canvas is 1080 x 1920. A square
// 1080 x 1080 window matches its height, so the canvas is 1920 x 1920.
INSTANTIATE_TEST_SUITE_P(
    UI, Layout,
    ::testing::Values(LayoutCase{"Stretch", 540, 960, {50, 50, 980, 1820}},
                      LayoutCase{"TopLeft", 540, 960, {20, 1800, 200, 100}},
                      LayoutCase{"Centre", 540, 960, {440, 860, 200, 200}},
                      LayoutCase{"Centre/Child", 540, 960, {590, 1010, 100, 100}},
                      LayoutCase{"Moved", 540, 960, {390, 40, 300, 50}},
                      LayoutCase{"Stretch", 1080, 1080, {50, 50, 1820, 1820}},
                      LayoutCase{"TopLeft", 1080, 1080, {20, 1800, 200, 100}},
                      LayoutCase{"Centre", 1080, 1080, {860, 860, 200, 200}},
                      LayoutCase{"Centre/Child", 1080, 1080, {1010, 1010, 100, 100}}),
    [](const auto& info) {
      std::string n = std::string(info.param.element) + "At" + std::to_string(info.param.width) + "x" +
                      std::to_string(info.param.height);
      // A test name may hold only letters, digits and underscores, so the slash goes: Centre/Child
      // becomes CentreChildAt540x960. The size in the name keeps the two runs of one element
      // apart, as names must be unique.
      std::erase(n, '/');
      return n;
    });

TEST_F(UITest, MovingUnderAnotherParentKeepsThePlaceOnScreen) {
  load("layout");
  auto* moved = object("Canvas/Moved").GetComponent<RectTransform>();
  auto* centre = object("Canvas/Centre").GetComponent<RectTransform>();
  Rect before = moved->rect();
  moved->setParentKeepingPlace(*centre);
  Rect after = moved->rect();
  // The parent is checked too, as a call that did nothing would also leave the rectangle where it
  // was.
  EXPECT_EQ(moved->gameObject().parent(), &centre->gameObject());
  EXPECT_NEAR(after.x, before.x, 0.01f);
  EXPECT_NEAR(after.y, before.y, 0.01f);
  EXPECT_NEAR(after.width, before.width, 0.01f);
  EXPECT_NEAR(after.height, before.height, 0.01f);
}

// --- presses and clicks ----------------------------------------------------------------

struct HitCase {
  const char* what;
  Vec2 at;           // canvas units
  const char* path;  // the element hit; null: none
};

class HitTest : public UITest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, FindsTheTopmostElementThatTakesPresses) {
  load("buttons");
  GameObject* hit = uiHitTest(*rt, screen(GetParam().at));
  if (!GetParam().path) {
    // The message is built only when the check fails, which is when hit is not null, so path() is
    // not called on a null pointer.
    EXPECT_EQ(hit, nullptr) << hit->path();
  } else {
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->path(), GetParam().path);
  }
}

// The hit is the element itself and not the button it belongs to: a press on Play's label finds
// the label. The Click cases use the same point and show that the button still gets the click.
// Places are canvas units, so {540, 1160} is tried at pixel (270, 580).
INSTANTIATE_TEST_SUITE_P(UI, HitTest,
                         ::testing::Values(HitCase{"LabelOverItsButton", {540, 1160}, "Menu/Play/Label"},
                                           HitCase{"LaterSiblingOnTop", {540, 760}, "Menu/Locked"},
                                           HitCase{"BetweenButtons", {540, 960}, "Menu/Under"},
                                           HitCase{"ThroughAPictureThatTakesNoPresses", {840, 1460}, "Menu/Pass"},
                                           HitCase{"HigherCanvasFirst", {290, 960}, "Popup/Sheet"},
                                           HitCase{"InactiveObject", {240, 1460}, nullptr},
                                           HitCase{"DisabledImage", {240, 360}, nullptr},
                                           HitCase{"Nothing", {40, 40}, nullptr}),
                         [](const auto& info) { return std::string(info.param.what); });

struct ClickCase {
  const char* what;
  Vec2 down, up;  // canvas units
  std::vector<std::string> calls;
};

class Click : public UITest, public ::testing::WithParamInterface<ClickCase> {};

// The listener's whole list is compared, so an extra call fails as surely as a missing one.
// OnTheButton lets go at another point than it pressed, which still counts, as both are over the
// same button. ReleasedElsewhere and PressedElsewhere each have just one end on it and must record
// nothing.
TEST_P(Click, RunsTheButtonsCallsOnlyForAPressAndReleaseOverIt) {
  load("buttons");
  tap(screen(GetParam().down), screen(GetParam().up));
  EXPECT_EQ(calls(), GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    UI, Click,
    ::testing::Values(ClickCase{"OnTheButton", {540, 1160}, {600, 1100}, {"12"}},
                      ClickCase{"NotInteractable", {540, 760}, {540, 760}, {}},
                      ClickCase{"ThroughAPictureThatTakesNoPresses", {840, 1460}, {840, 1460}, {"pass"}},
                      ClickCase{"ReleasedElsewhere", {540, 1160}, {540, 960}, {}},
                      ClickCase{"PressedElsewhere", {540, 960}, {540, 1160}, {}},
                      ClickCase{"UnderAHigherCanvas", {290, 960}, {290, 960}, {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(UITest, AReplayedTapClicksTheButtonWithItsArgument) {
  load("buttons");
  runner::Replay replay = runner::Replay::load(PINSLING_TEST_DATA "/ui/click.txt");
  // Replay frames are counted from 1. Six steps have to cover both the press and the release in
  // the file; a longer recording needs a higher limit here.
  for (long f = 1; f <= 6; ++f) runner::replayStep(*rt, replay, f, kFrame);
  EXPECT_EQ(calls(), std::vector<std::string>{"12"});
}

TEST_F(UITest, ButtonThatLostItsInteractivityWhileHeldDoesNotClick) {
  load("buttons");
  auto* play = object("Menu/Play").GetComponent<Button>();
  frame({{'d', screen({540, 1160})}});
  // Shows that the press was taken, so the missing click comes from the change made while the
  // button was held and not from a press that missed.
  EXPECT_TRUE(play->isPressed());
  play->interactable = false;
  frame({{'u', screen({540, 1160})}});
  EXPECT_TRUE(calls().empty());
}

TEST_F(UITest, ACallToAMissingMethodIsLoggedOnce) {
  load("buttons");
  // The name is changed after the load because a scene file with an unknown method is refused
  // while loading. This way the call fails only when the button is clicked, and the game goes on
  // with a line in the log.
  object("Menu/Play").GetComponent<Button>()->onClick[0].method = "Nope";
  tap(screen({540, 1160}), screen({540, 1160}));
  EXPECT_EQ(rt->log().count("button \"Menu/Play\": \"Listener\" has no CallRecorder with a method \"Nope\""), 1);
}

// --- bound calls ------------------------------------------------------------------------

// A second listener with a method of the same name, and one that takes no argument.
class SecondRecorder : public Behaviour {
 public:
  static constexpr const char* kName = "SecondRecorder";
  // One method takes an argument and the other takes none. Loading holds a call against this: an
  // argument must be given for Record and must be left out for Hush.
  static void describe(Fields<SecondRecorder>& f) {
    f.method("Record", &SecondRecorder::Record);
    f.method("Hush", &SecondRecorder::Hush);
  }
  void Record(const std::string& arg) { calls.push_back(arg); }
  void Hush() { calls.push_back("hush"); }
  std::vector<std::string> calls;
};

// Builds its scene from text so that each test can write its own call. No frame is stepped and no
// pointer used: the tests press the button with click(), so layout plays no part.
class BoundCall : public UITest {
 protected:
  // A scene of a button bound to `call` on a panel with a recorder and,
  // after it in the file, the object it calls, with both recorders.
  void loadCall(const std::string& call) {
    rt.emplace(Runtime::Options{.dataDir = PINSLING_TEST_DATA "/ui", .seed = 1});
    rt->registry().add<CallRecorder>();
    rt->registry().add<SecondRecorder>();
    rt->registry().add<PressRecorder>();
    const std::string text = R"({"objects": [
      {"name": "Panel", "components": [{"type": "Canvas"}, {"type": "CallRecorder"}], "children": [
        {"name": "Button", "components": [{"type": "Button", "onClick": [)" + call + R"(]}]}]},
      {"name": "Listener", "components": [{"type": "CallRecorder"}, {"type": "SecondRecorder"}]}]})";
    // The last argument is the name that a refusal's message begins with. A refused call leaves
    // here as a SceneError, so code after loadCall() can count on a bound button.
    rt->adopt(loadSceneText(*rt, text, "calls.json"));
  }
  std::vector<std::string>& second() { return object("Listener").GetComponent<SecondRecorder>()->calls; }
};

struct RefusedCall {
  const char* what;
  const char* call;
  const char* why;
};

class RefusedBoundCall : public BoundCall, public ::testing::WithParamInterface<RefusedCall> {};

// The whole message is compared, place and reason together, so new wording in the loader has to be
// followed in the cases. ADD_FAILURE does not throw, so a scene that loads by mistake is reported
// and not caught below.
TEST_P(RefusedBoundCall, RefusesTheFileNamingTheButtonAndTheMethod) {
  try {
    loadCall(GetParam().call);
    ADD_FAILURE() << "loaded";
  } catch (const SceneError& e) {
    EXPECT_EQ(std::string(e.what()), std::string("calls.json: object \"Panel/Button\": Button.onClick: ") + GetParam().why);
  }
}

// Each call is one entry of the button's onClick list. What counts for an argument is that it is
// there, not what it holds: Hush is refused even with an empty one.
INSTANTIATE_TEST_SUITE_P(
    UI, RefusedBoundCall,
    ::testing::Values(
        RefusedCall{"TwoComponentsHaveTheMethod", R"({"target": "Listener", "method": "Record", "argument": "x"})",
                    "call \"Record\" on \"Listener\" is ambiguous: CallRecorder, SecondRecorder each have it; "
                    "name one as \"component\""},
        RefusedCall{"NoComponentHasTheMethod", R"({"target": "Listener", "method": "Nope"})",
                    "call \"Nope\" on \"Listener\": no component of the object has a method \"Nope\""},
        RefusedCall{"TheTargetLacksTheComponent",
                    R"({"target": "Listener", "component": "PressRecorder", "method": "Record", "argument": "x"})",
                    "call \"Record\" on \"Listener\": the object has no PressRecorder"},
        RefusedCall{"TheComponentLacksTheMethod",
                    R"({"target": "Listener", "component": "CallRecorder", "method": "Hush"})",
                    "call \"Hush\" on \"Listener\": CallRecorder has no method \"Hush\""},
        RefusedCall{"AnArgumentForAMethodThatTakesNone",
                    R"({"target": "Listener", "component": "SecondRecorder", "method": "Hush", "argument": ""})",
                    "call \"Hush\" on \"Listener\": SecondRecorder.Hush takes no \"argument\""},
        RefusedCall{"NoArgumentForAMethodThatTakesOne",
                    R"({"target": "Listener", "component": "CallRecorder", "method": "Record"})",
                    "call \"Record\" on \"Listener\": CallRecorder.Record needs an \"argument\""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(BoundCall, ReachesOnlyTheComponentItNames) {
  loadCall(R"({"target": "Listener", "component": "SecondRecorder", "method": "Record", "argument": "x"})");
  object("Panel/Button").GetComponent<Button>()->click();
  EXPECT_EQ(second(), std::vector<std::string>{"x"});
  EXPECT_TRUE(calls().empty());
}

TEST_F(BoundCall, LeftOutTheTypeIsTheOneComponentWithTheMethod) {
  loadCall(R"({"target": "Listener", "method": "Hush"})");
  // Loading writes the type it found into the call, so from then on the call is the same as one
  // that named its component.
  EXPECT_EQ(object("Panel/Button").GetComponent<Button>()->onClick.at(0).component, "SecondRecorder");
  object("Panel/Button").GetComponent<Button>()->click();
  EXPECT_EQ(second(), std::vector<std::string>{"hush"});
}

// A copy's button calls the copy's component, of the same type.
TEST_F(BoundCall, ACloneCallsItsOwnCopy) {
  loadCall(R"({"target": "Panel", "component": "CallRecorder", "method": "Record", "argument": "x"})");
  GameObject* copy = rt->Instantiate(object("Panel"));
  copy->findChild("Button")->GetComponent<Button>()->click();
  // The call's target is the panel, which is cloned along with its button. A copy still bound to
  // the original would have put the "x" into the original's list, which is checked next.
  EXPECT_EQ(copy->GetComponent<CallRecorder>()->calls, std::vector<std::string>{"x"});
  EXPECT_TRUE(object("Panel").GetComponent<CallRecorder>()->calls.empty());
  EXPECT_TRUE(rt->log().entries().empty());
}

TEST_F(UITest, APressOnThePanelDoesNotReachTheWorldUnderIt) {
  load("blocking");
  auto* target = object("Target").GetComponent<PressRecorder>();
  const Vec2 middle{270, 480};
  const Vec2 besidePanel{270, 480 + 77};  // still on the target's collider, 0.8 world units up
  // The camera shows 96 pixels to a world unit, so 77 pixels are about 0.8. The target lies under
  // both points, and only the middle one has the panel over it, so the first tap is kept from the
  // world and the second is not.
  tap(middle, middle);
  EXPECT_EQ(target->presses, 0);
  tap(besidePanel, besidePanel);
  EXPECT_EQ(target->presses, 1);
  object("Canvas/Panel").GetComponent<Image>()->raycastTarget = false;
  tap(middle, middle);
  EXPECT_EQ(target->presses, 2);
  // The panel takes presses again before its canvas is switched off, so the last press can get
  // through only because the canvas is inactive.
  object("Canvas/Panel").GetComponent<Image>()->raycastTarget = true;
  object("Canvas").SetActive(false);
  tap(middle, middle);
  EXPECT_EQ(target->presses, 3);
}

// --- scrolling ----------------------------------------------------------------------

class Scroll : public UITest {
 protected:
  void SetUp() override { load("scroll"); }
  RectTransform& content() { return *object("Canvas/List/Content").GetComponent<RectTransform>(); }
  // Presses at `from` (screen) and drags by `by` pixels in `frames` steps.
  void drag(Vec2 from, Vec2 by, int frames) {
    // The pointer is left down at the end, so a test can look at the content while it is held; one
    // that wants the glide sends the release itself. The last step has i equal to `frames`, so the
    // final move lands exactly on from + by.
    frame({{'d', from}});
    for (int i = 1; i <= frames; ++i) frame({{'m', from + by * (static_cast<float>(i) / static_cast<float>(frames))}});
  }
};

TEST_F(Scroll, ContentFollowsTheFingerThenGlidesAndStops) {
  drag({270, 200}, {0, 100}, 10);
  // 100 pixels are 200 canvas units on this screen.
  EXPECT_NEAR(content().anchoredPosition.y, 200, 0.5f);
  frame({{'u', {270, 300}}});
  for (int i = 0; i < 30; ++i) frame();
  // The drag moved 20 canvas units a frame and ended at 200. Half a second after the release the
  // content must be more than 50 further on, which it can only reach by gliding.
  const float glided = content().anchoredPosition.y;
  EXPECT_GT(glided, 250);
  for (int i = 0; i < 600; ++i) frame();
  // Exactly zero, not merely small: the glide has to come to an end. The further frame below, with
  // no movement at all, checks the same from the content's side.
  EXPECT_EQ(object("Canvas/List").GetComponent<ScrollRect>()->velocity(), 0.f);
  const float rest = content().anchoredPosition.y;
  EXPECT_GE(rest, glided);
  frame();
  EXPECT_EQ(content().anchoredPosition.y, rest);
  EXPECT_EQ(content().anchoredPosition.x, 0);
}

TEST_F(Scroll, StopsAtItsLimits) {
  drag({270, 100}, {0, 800}, 4);  // 1600 canvas units a frame
  drag({270, 100}, {0, 800}, 4);
  frame({{'u', {270, 900}}});
  // One drag of 800 pixels asks for 1600 canvas units, so two ask for 3200 and are held at 3000.
  // The way down to -1000 is 4000 units, which two drags (3200) would not cover, hence three
  // (4800).
  EXPECT_EQ(content().anchoredPosition.y, 3000);
  drag({270, 900}, {0, -800}, 2);
  drag({270, 900}, {0, -800}, 2);
  drag({270, 900}, {0, -800}, 2);
  EXPECT_EQ(content().anchoredPosition.y, -1000);
}

TEST_F(Scroll, ADragThatStartsOnAButtonScrollsInsteadOfClicking) {
  const Vec2 item = screen({540, 400});
  drag(item, {0, 60}, 6);
  frame({{'u', item + Vec2{0, 60}}});
  EXPECT_TRUE(calls().empty());
  EXPECT_GT(content().anchoredPosition.y, 100);
  // Lets the list come to rest before the item's place is read, so that the press and the release,
  // a frame apart, both fall on it.
  for (int i = 0; i < 600; ++i) frame();
  // The item moved with the list; a tap where it is now clicks it.
  const Rect r = object("Canvas/List/Content/Item").GetComponent<RectTransform>()->rect();
  tap(screen(r.center()), screen(r.center()));
  EXPECT_EQ(calls(), std::vector<std::string>{"item"});
}

// --- on screen -------------------------------------------------------------------------

class OnScreen : public UITest {
 protected:
  // The null window makes the renderer draw off screen. The picture is taken once here, so at()
  // and lit() show this first frame until a test captures another into `shot`.
  void SetUp() override {
    load("text");
    renderer = std::make_unique<Renderer>(*rt, nullptr);
    ASSERT_TRUE(renderer->ok());
    renderer->draw();
    shot.reset(renderer->capture());
    ASSERT_TRUE(shot);
  }
  SDL_Color at(int x, int y) const {  // SDL pixels, top down
    SDL_Color c;
    // The pitch is the length of a row in bytes, which can be more than the width needs; divided
    // by the four bytes of a pixel it gives the step from one row to the next.
    SDL_GetRGBA(static_cast<Uint32*>(shot->pixels)[y * (shot->pitch / 4) + x], shot->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  // Lit pixels inside an element's rectangle.
  int lit(const char* path) {
    Rect r = object(path).GetComponent<RectTransform>()->rect();
    int n = 0;
    // Canvas units are halved to pixels, and y is turned over because the canvas counts up from
    // the bottom and the picture down from the top. A rectangle from y = 360 to 560 covers rows
    // 960 - 280 = 680 up to, but not including, 960 - 180 = 780.
    for (int y = static_cast<int>(960 - (r.y + r.height) * 0.5f); y < static_cast<int>(960 - r.y * 0.5f); ++y)
      for (int x = static_cast<int>(r.x * 0.5f); x < static_cast<int>((r.x + r.width) * 0.5f); ++x) {
        SDL_Color c = at(x, y);
        // The comparison adds one for each pixel whose three channels sum to more than 300 of the
        // possible 765, so faint edges of letters are left out.
        n += c.r + c.g + c.b > 300;
      }
    return n;
  }
  // Members of this class are destroyed before those of UITest, so the renderer is gone before the
  // runtime it draws from.
  std::unique_ptr<Renderer> renderer;
  // The caller of capture() owns the surface, and the deleter gives it back to SDL, also when
  // reset() puts a newer picture in its place.
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> shot{nullptr, &SDL_FreeSurface};
};

TEST_F(OnScreen, LabelsShowTheirLettersIncludingChineseOnes) {
  EXPECT_GT(lit("Canvas/Level"), 500);
  // Two different ideographs drawn as the font's missing-letter box would
  // light exactly the same pixels.
  const int guan = lit("Canvas/Guan"), ka = lit("Canvas/Ka");
  EXPECT_GT(guan, 300);
  EXPECT_GT(ka, 300);
  EXPECT_NE(guan, ka);
}

TEST_F(OnScreen, AMissingFontIsOneLogLineAndNoText) {
  EXPECT_EQ(lit("Canvas/NoFont"), 0);
  // SetUp has already drawn once, so this is the second try at the missing font, and it must not
  // add a second line.
  renderer->draw();
  int lines = 0;
  for (const auto& e : rt->log().entries()) lines += e.text.find("NoSuchFont.ttf") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(OnScreen, LaterSiblingsDrawOnTopAndInactiveOnesNotAtAll) {
  // Red spans canvas x 240..640, blue 440..840, both y 360..560.
  auto colour = [&](Vec2 canvas) {
    // Canvas (560, 460), where red and blue overlap, is read at pixel (280, 730). The colours are
    // pure enough that one strong channel names them.
    SDL_Color c = at(static_cast<int>(canvas.x * 0.5f), static_cast<int>(960 - canvas.y * 0.5f));
    return c.r > 200 ? "red" : c.b > 200 ? "blue" : c.g > 200 ? "green" : "other";
  };
  EXPECT_STREQ(colour({300, 460}), "red");
  EXPECT_STREQ(colour({560, 460}), "blue");  // where the inactive green one would be too
  EXPECT_STREQ(colour({800, 460}), "blue");
}

TEST_F(OnScreen, AStaticLabelIsRenderedOnce) {
  // Its texture is reused frame after frame; a changed text gets its own.
  auto* level = object("Canvas/Level").GetComponent<Text>();
  for (int i = 0; i < 3; ++i) renderer->draw();
  level->text = "关卡 7";
  renderer->draw();
  EXPECT_GT(lit("Canvas/Level"), 0);
  // A font lookup that failed is not retried either: one line still.
  EXPECT_EQ(rt->log().count("font \"NoSuchFont.ttf\" is in neither " + (rt->dataDir() / "fonts").string() +
                            " nor the system's fonts; its labels are not drawn"),
            1);
}

// Canvases are drawn and hit from the live ones the runtime keeps; one that
// goes live again keeps the place its object's age gives it among canvases of
// the same sortingOrder. Two screen-filling canvases over the scene's: red
// made first, blue second, so blue is on top, seen and pressed.
struct CanvasChange {
  const char* what;
  std::function<void(Runtime&, Canvas& red, Canvas& blue)> change;
  const char* seen;
};
// GoogleTest finds this by its name and the argument's namespace, and prints the case's name where
// it would otherwise show the raw bytes of the struct.
void PrintTo(const CanvasChange& c, std::ostream* os) { *os << c.what; }

class CanvasOrderAfterChanges : public OnScreen, public ::testing::WithParamInterface<CanvasChange> {
 protected:
  Canvas& screenFilling(const char* name, Color colour) {
    GameObject& root = rt->createObject(name);
    auto* canvas = root.AddComponent<Canvas>();
    // Both canvases get the same order, so the tie has to be settled by the age of their objects,
    // which is what the cases are about.
    canvas->sortingOrder = 1;
    GameObject& fill = rt->createObject(std::string(name) + " fill", &root);
    auto* rect = fill.AddComponent<RectTransform>();
    // Anchors in opposite corners and no extra size make the picture as large as its canvas,
    // whatever the screen, so the one point the test looks at is covered by both colours.
    rect->anchorMin = {0, 0}, rect->anchorMax = {1, 1}, rect->sizeDelta = {0, 0};
    fill.AddComponent<Image>()->color = colour;
    return *canvas;
  }
};

TEST_P(CanvasOrderAfterChanges, FollowsWhenTheirObjectsWereMade) {
  Canvas& red = screenFilling("Red", Color::red());
  Canvas& blue = screenFilling("Blue", {0, 0, 1, 1});
  // Drawn once before the change, so that the order of the canvases has already been used and one
  // wrongly kept from then would show in the second picture.
  renderer->draw();
  GetParam().change(*rt, red, blue);
  renderer->draw();
  shot.reset(renderer->capture());
  ASSERT_TRUE(shot);
  const SDL_Color c = at(270, 480);
  EXPECT_STREQ(c.r > 200 ? "red" : c.b > 200 ? "blue" : "other", GetParam().seen);
  // Drawing and pressing each go through the canvases, so both are asked about the middle of the
  // screen and must agree on which is on top. At half the height it does not matter that one
  // counts y down and the other up.
  GameObject* hit = uiHitTest(*rt, {270, 480});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), std::string(GetParam().seen == std::string("red") ? "Red" : "Blue") + " fill");
}

INSTANTIATE_TEST_SUITE_P(
    UI, CanvasOrderAfterChanges,
    ::testing::Values(CanvasChange{"AsMade", [](Runtime&, Canvas&, Canvas&) {}, "blue"},
                      CanvasChange{"FirstSwitchedOffAndOnAgain",
                                   [](Runtime&, Canvas& red, Canvas&) {
                                     red.gameObject().SetActive(false);
                                     // Red is now the last to have gone live. If that decided the
                                     // order it would cover blue; the age of its object keeps it
                                     // below.
                                     red.gameObject().SetActive(true);
                                   },
                                   "blue"},
                      CanvasChange{"FirstsCanvasDisabledAndEnabledAgain",
                                   [](Runtime&, Canvas& red, Canvas&) {
                                     red.setEnabled(false);
                                     red.setEnabled(true);
                                   },
                                   "blue"},
                      CanvasChange{"SecondDestroyed",
                                   [](Runtime& rt, Canvas&, Canvas& blue) {
                                     rt.Destroy(&blue.gameObject());
                                     // A frame is stepped so that the destruction has taken effect
                                     // before the second draw; with blue gone, red is seen and
                                     // pressed.
                                     ps::testing::stepFrames(rt, 1, kFrame);
                                   },
                                   "red"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace ps
