// Volume categories of the sound output, on SDL's silent driver: a
// category's volume scales its sounds, those already playing included, and
// leaves the other category alone.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include <SDL_mixer.h>

#include "platform/audio/audio_out.h"
#include "platform/audio/audio_source.h"
#include "platform/platform.h"
#include "tests/support/frames.h"

namespace ps {
namespace {

// Checks the gain a sound ends up with, its own volume times its category's, on a real mixer with
// SDL's dummy driver. SetUp puts the output into the runtime's services, and TearDown takes it out
// before destroying it, so that the runtime doesn't keep a pointer to an output that is gone. One
// test asks the output for voices directly; the other goes through an AudioSource and reads the
// mixer channel.
class SoundCategoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    out = AudioOut::open(rt, error);
    // The skip leaves SetUp here and the test body doesn't run; TearDown still does, and copes
    // with a null output.
    if (!out) GTEST_SKIP() << "no mixer: " << error;
    rt.services().audio = out.get();
    beep = rt.assets().clip("beep.wav");
  }
  void TearDown() override {
    rt.services().audio = nullptr;
    out.reset();
  }

  PlatformRuntime rt{{.dataDir = PINSLING_TEST_DATA "/runner"}};
  std::unique_ptr<AudioOut> out;
  AudioClip beep;
};

TEST_F(SoundCategoryTest, ACategoryScalesItsOwnSoundsPlayingOrToCome) {
  const AudioVoice music = out->play(beep, 0.8f, true, SoundCategory::Music);
  const AudioVoice sound = out->play(beep, 0.5f, true, SoundCategory::Sound);
  ASSERT_TRUE(music && sound);
  out->setCategoryVolume(SoundCategory::Music, 0.5f);
  EXPECT_NEAR(out->outputVolume(music), 0.4f, 0.01f) << "a playing sound hears the change";
  EXPECT_NEAR(out->outputVolume(sound), 0.5f, 0.01f) << "the other category is left alone";
  // The category stays at 0.5, so 0.6 * 0.5 = 0.3.
  out->setVolume(music, 0.6f);
  EXPECT_NEAR(out->outputVolume(music), 0.3f, 0.01f) << "its own volume still goes under the category's";
  const AudioVoice later = out->play(beep, 1.f, true, SoundCategory::Music);
  EXPECT_NEAR(out->outputVolume(later), 0.5f, 0.01f) << "from its first sample";
  out->setCategoryVolume(SoundCategory::Sound, 0.f);
  EXPECT_EQ(out->outputVolume(sound), 0.f);
  out->setCategoryVolume(SoundCategory::Music, 3.f);
  EXPECT_EQ(out->categoryVolume(SoundCategory::Music), 1.f) << "held to 0..1";
}

TEST_F(SoundCategoryTest, ASourcePlaysInTheCategoryItNames) {
  out->setCategoryVolume(SoundCategory::Music, 0.25f);
  GameObject& o = rt.createObject("Music");
  AudioSource& source = *o.AddComponent<AudioSource>();
  source.clip = beep;
  source.loop = true;
  source.category = SoundCategory::Music;
  source.Play();
  // No voice is at hand here, so the channel is searched for; -1 stands for none playing.
  int playing = -1;
  for (int ch = 0; ch < AudioOut::kChannels; ++ch)
    if (Mix_Playing(ch)) playing = ch;
  ASSERT_GE(playing, 0);
  // A volume of -1 only queries the channel. The expected value is 128 / 4 = 32.
  EXPECT_EQ(Mix_Volume(playing, -1), MIX_MAX_VOLUME / 4);
}

}  // namespace
}  // namespace ps
