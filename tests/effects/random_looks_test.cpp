// The random looks and sounds of the scene data: one pick per object at its
// start, with the runtime's random source.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/platform.h"
#include "platform/render/drawing_components.h"
#include "tests/support/play.h"

namespace ps {
namespace {

// Loads one fixture scene into a fresh game per seed and reads back, by file name, which picture
// or clip each object ended up with. Started does the loading and runs the one frame in which the
// picks are made, so a test reads results as soon as it is constructed. The tests then cover lists
// of one entry, of three and of none.
constexpr const char* kScene = PINSLING_TEST_DATA "/effects/scenes/random_looks.json";

struct Started : testing::GamePlay {
  explicit Started(uint64_t seed) : GamePlay({.dataDir = PINSLING_TEST_DATA "/effects", .seed = seed}) {
    rt.loadSceneNow(kScene);
    frames(1);
  }
  // Gives an empty string when no sprite is set, but the object and its SpriteRenderer must exist,
  // since neither look-up is checked.
  std::string sprite(const char* object) {
    const Sprite& s = rt.Find(object)->GetComponent<SpriteRenderer>()->sprite;
    return s ? s.asset->name : "";
  }
  std::string clip(const char* object) {
    const AudioClip& c = rt.Find(object)->GetComponent<AudioSource>()->clip;
    return c ? c.asset->name : "";
  }
  bool playing(const char* object) { return rt.Find(object)->GetComponent<AudioSource>()->isPlaying(); }
};

struct OneEntryCase {
  const char* name;
  const char* object;
  // Selects the component that is read: true goes through the AudioSource, false through the
  // SpriteRenderer, so it must match what the object carries.
  bool sound;
};

class OneEntryTest : public ::testing::TestWithParam<OneEntryCase> {};

TEST_P(OneEntryTest, AListOfOneAlwaysYieldsIt) {
  const OneEntryCase& c = GetParam();
  for (uint64_t seed = 0; seed < 8; ++seed) {
    Started s(seed);
    if (c.sound) {
      EXPECT_EQ(s.clip(c.object), "tone_a.wav") << "seed " << seed;
      EXPECT_TRUE(s.playing(c.object)) << "seed " << seed;
    } else {
      EXPECT_EQ(s.sprite(c.object), "look_a.png") << "seed " << seed;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(RandomLooks, OneEntryTest,
                         ::testing::Values(OneEntryCase{"RandomPin", "Pin One", false},
                                           OneEntryCase{"RandomSplash", "Splash One", false},
                                           OneEntryCase{"BallSpriteRandom", "Ball One", false},
                                           OneEntryCase{"RandomSound", "Sound One", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RandomLooks, EveryEntryOfALongerListTurnsUp) {
  std::set<std::string> looks, sounds;
  // The seeds are fixed, so the outcome repeats from run to run; with even, independent picks, 40
  // tries would miss one of three entries about 3 times in ten million.
  for (uint64_t seed = 0; seed < 40; ++seed) {
    Started s(seed);
    looks.insert(s.sprite("Pin Three"));
    sounds.insert(s.clip("Sound Three"));
  }
  // Comparing whole sets also fails on a name outside the list, including the empty string of an
  // unset sprite.
  EXPECT_EQ(looks, (std::set<std::string>{"look_a.png", "look_b.png", "look_c.png"}));
  EXPECT_EQ(sounds, (std::set<std::string>{"tone_a.wav", "tone_b.wav", "tone_c.wav"}));
}

TEST(RandomLooks, AnEmptyListKeepsTheSceneDataAndPlaysNothing) {
  Started s(3);
  for (const char* object : {"Pin Empty", "Splash Empty", "Ball Empty"}) EXPECT_EQ(s.sprite(object), "scene.png") << object;
  EXPECT_EQ(s.clip("Sound Empty"), "tone_b.wav");
  EXPECT_FALSE(s.playing("Sound Empty"));
  // Nothing to show a look on or to play it with: the start does nothing.
  for (const LogEntry& e : s.rt.log().entries()) EXPECT_NE(e.level, LogLevel::Error) << e.text;
  // Only the object's presence is checked, because the sprite and clip helpers would dereference a
  // missing component.
  EXPECT_TRUE(s.rt.Find("Pin Bare"));
  EXPECT_TRUE(s.rt.Find("Sound Bare"));
}

}  // namespace
}  // namespace ps
