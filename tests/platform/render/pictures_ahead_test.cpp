// Pictures decoded ahead on their own thread, and textures kept across scene
// loads only while the new scene draws them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "effects/scene_fade.h"
#include "platform/render/copy_cache.h"
#include "platform/render/picture_decoder.h"
#include "platform/render/picture_file.h"
#include "platform/render/renderer.h"
#include "tests/support/flow_game.h"
#include "tests/support/temp_folder.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
  if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch, static_cast<char*>(b->pixels) + y * b->pitch,
                    static_cast<size_t>(a->w) * 4) != 0)
      return false;
  return true;
}

struct FileCase {
  const char* name;
  void (*make)(const fs::path& file);
};

void copyOf(const fs::path& file, std::size_t bytes) {
  std::ifstream in(fs::path(PINSLING_SOURCE_DATA) / "art" / "backdrop_lake.png", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), {});
  std::ofstream(file, std::ios::binary) << all.substr(0, bytes);
}

class DecodedAhead : public ::testing::TestWithParam<FileCase> {};

// Whatever the file, the thread gives what loadPicture gives in place: the
// same pixels, or the same one message naming the file.
TEST_P(DecodedAhead, GivesWhatDecodingInPlaceGives) {
  testing::TempFolder folder{"pinsling-ahead"};
  const fs::path file = folder.path() / "picture.png";
  GetParam().make(file);
  std::string inPlaceError;
  Surface inPlace(loadPicture(file, inPlaceError), SDL_FreeSurface);

  PictureDecoder decoder;
  decoder.request("picture.png", file);
  decoder.request("picture.png", file);  // asked twice, decoded once
  SDL_Surface* raw = nullptr;
  std::string error;
  while (!decoder.take("picture.png", raw, error)) SDL_Delay(1);
  Surface ahead(raw, SDL_FreeSurface);
  EXPECT_FALSE(decoder.busy());

  EXPECT_EQ(error, inPlaceError);
  if (inPlace) {
    EXPECT_TRUE(samePixels(ahead.get(), inPlace.get()));
  } else {
    EXPECT_EQ(ahead, nullptr);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  }
  EXPECT_FALSE(decoder.take("picture.png", raw, error)) << "taken once, then forgotten";
}

INSTANTIATE_TEST_SUITE_P(
    Files, DecodedAhead,
    ::testing::Values(FileCase{"Backdrop", [](const fs::path& f) { copyOf(f, std::string::npos); }},
                      FileCase{"CutShort", [](const fs::path& f) { copyOf(f, 5000); }},
                      FileCase{"NotAPicture", [](const fs::path& f) { std::ofstream(f) << "no picture here"; }},
                      FileCase{"Missing", [](const fs::path&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The shipped level 1 drawn as a window draws it, with its big pictures
// decoded ahead, beside one that decodes every picture in place.
class SceneTextures : public ::testing::Test {
 protected:
  void SetUp() override {
    game.useShippedLevel(1);
    game.rt.services().renderer = &renderer;
    game.rt.loadSceneNow("1");
  }
  void TearDown() override { game.rt.services().renderer = nullptr; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      game.frames(1);
      renderer.draw();
    }
  }
  const SpriteAsset& asset(const char* name) { return *game.rt.assets().sprite(name).asset; }
  SceneFade& fade() { return *game.rt.FindObjectOfType<SceneFade>(); }

  flow::Game game;
  Renderer renderer{game.rt, nullptr};
};

TEST_F(SceneTextures, TheFadeCoversUntilTheBackdropIsReadyAndThenTheFrameIsAsInPlace) {
  renderer.setDecodeAhead(true);
  frames(2);
  EXPECT_TRUE(renderer.picturesPending());
  EXPECT_EQ(asset("backdrop_meadow.png").texture, nullptr) << "decoded on its thread, not in the frame";
  const float covered = fade().overlay->color.a;
  EXPECT_GT(covered, 0.9f);
  for (int i = 0; i < 600 && renderer.picturesPending(); ++i) {
    EXPECT_EQ(fade().overlay->color.a, covered) << "the scene shows only once its backdrop is there";
    frames(1);
  }
  ASSERT_FALSE(renderer.picturesPending());
  ASSERT_NE(asset("backdrop_meadow.png").texture, nullptr);
  frames(80);  // the fade has cleared
  Surface ahead(renderer.capture(), SDL_FreeSurface);

  flow::Game inPlaceGame;
  inPlaceGame.useShippedLevel(1);
  inPlaceGame.rt.loadSceneNow("1");
  Renderer inPlace(inPlaceGame.rt, nullptr);
  inPlaceGame.frames(static_cast<int>(game.rt.time().frameCount));
  inPlace.draw();
  Surface expected(inPlace.capture(), SDL_FreeSurface);
  EXPECT_TRUE(samePixels(ahead.get(), expected.get()));
  EXPECT_EQ(game.errorLines(), 0);
}

// The HUD's list button, in a window: the list's few hundred labels are made
// a few a frame while its fade holds, and once it clears every one shows, as
// in a frame that made them all at once.
TEST_F(SceneTextures, TheListsLabelsComeAFewAFrameUnderItsFadeAndAllShow) {
  renderer.setDecodeAhead(true);
  auto toTheList = [](flow::Game& g, const std::function<void()>& frame) {
    for (int i = 0; i < 3; ++i) frame();
    g.tap(flow::Game::middleOf(*g.rt.Find("LevelHud")->findChild("Playfield/MenuButton")));
    for (int i = 0; i < 60 && g.rt.activeSceneName() != "LevelSelection"; ++i) frame();
  };
  toTheList(game, [&] { frames(1); });
  ASSERT_EQ(game.rt.activeSceneName(), "LevelSelection");
  EXPECT_TRUE(renderer.picturesPending());
  const float covered = fade().overlay->color.a;
  for (int i = 0; i < 600 && renderer.picturesPending(); ++i) {
    EXPECT_EQ(fade().overlay->color.a, covered) << "the list shows only once all of it is there";
    frames(1);
  }
  ASSERT_FALSE(renderer.picturesPending());
  frames(80);
  Surface ahead(renderer.capture(), SDL_FreeSurface);

  flow::Game inPlaceGame;
  inPlaceGame.useShippedLevel(1);
  inPlaceGame.rt.loadSceneNow("1");
  toTheList(inPlaceGame, [&] { inPlaceGame.frames(1); });
  inPlaceGame.frames(static_cast<int>(game.rt.time().frameCount - inPlaceGame.rt.time().frameCount));
  Renderer inPlace(inPlaceGame.rt, nullptr);
  inPlace.draw();
  Surface expected(inPlace.capture(), SDL_FreeSurface);
  EXPECT_TRUE(samePixels(ahead.get(), expected.get()));
  EXPECT_EQ(game.errorLines(), 0);
}

// The HUD's list button: the level list draws neither the level's backdrop
// nor its pins, so their textures go, with the copies kept of them (a later
// picture may be given a gone one's address); the round button both draw
// keeps its own.
TEST_F(SceneTextures, AfterALoadOnlyWhatTheNewSceneDrawsIsKept) {
  frames(3);
  ASSERT_NE(asset("backdrop_meadow.png").texture, nullptr);
  void* const button = asset("button_round.png").texture;
  ASSERT_NE(button, nullptr);
  const auto* pin = static_cast<const SDL_Texture*>(asset("pin.png").texture);
  const CopyCache* copies = renderer.keptCopies();
  ASSERT_TRUE(copies && pin);
  ASSERT_GT(copies->countOf(pin), 0u) << "the offscreen renderer keeps copies of the small pictures";
  GameObject* list = game.rt.Find("LevelHud")->findChild("Playfield/MenuButton");
  ASSERT_NE(list, nullptr);
  game.tap(flow::Game::middleOf(*list));
  for (int i = 0; i < 60 && game.rt.activeSceneName() != "LevelSelection"; ++i) frames(1);
  ASSERT_EQ(game.rt.activeSceneName(), "LevelSelection");
  EXPECT_NE(asset("backdrop_meadow.png").texture, nullptr) << "the first frame of a scene lets nothing go";
  frames(1);
  EXPECT_EQ(asset("backdrop_meadow.png").texture, nullptr);
  EXPECT_EQ(asset("pin.png").texture, nullptr);
  EXPECT_EQ(copies->countOf(pin), 0u);
  EXPECT_EQ(asset("button_round.png").texture, button);
  EXPECT_NE(asset("background.png").texture, nullptr);
  EXPECT_EQ(game.errorLines(), 0);
}

}  // namespace
}  // namespace ps
