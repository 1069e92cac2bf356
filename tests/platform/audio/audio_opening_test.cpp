// The sound device opened on a thread of its own while the game goes on:
// what is asked for meanwhile, and a device that cannot be had.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <stdlib.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/audio_out.h"
#include "platform/audio/audio_source.h"
#include "platform/platform.h"

namespace ps {
namespace {

// SDL's silent driver, opened only when the test lets it: until then the
// game sees a device that is still opening.
class AudioOpening : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = getenv("SDL_AUDIODRIVER")) before = old;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::shared_future<void> gate = let.get_future().share();
    out = AudioOut::openInBackground(rt, [gate] {
      gate.wait();
      return AudioOut::openMixer();
    });
    rt.services().audio = out.get();
  }
  void TearDown() override {
    open();
    out.reset();
    if (before) setenv("SDL_AUDIODRIVER", before->c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }
  // Lets the device open and waits for it.
  void open() {
    if (!opened) let.set_value(), opened = true;
    std::optional<std::string> failure = out->finish();
    if (failure) GTEST_SKIP() << "no mixer: " << *failure;
  }
  AudioSource& source(bool loop) {
    auto* a = rt.createObject("Speaker").AddComponent<AudioSource>();
    a->clip = rt.assets().clip("beep.wav");
    a->loop = loop;
    return *a;
  }

  PlatformRuntime rt{{.dataDir = PINSLING_TEST_DATA "/runner"}};
  std::promise<void> let;
  bool opened = false;
  std::optional<std::string> before;
  std::unique_ptr<AudioOut> out;
};

TEST_F(AudioOpening, SoundsAskedForMeanwhileStartWhenItOpensAsTheyWereLeft) {
  AudioSource& music = source(true);
  music.volume = 0.5f;
  music.Play();
  AudioVoice kept = out->play(rt.assets().clip("beep.wav"), 1, true);
  AudioVoice stopped = out->play(rt.assets().clip("beep.wav"), 1, true);
  out->setVolume(kept, 0.25f);
  out->stop(stopped);
  EXPECT_TRUE(out->isPlaying(kept));
  EXPECT_FALSE(out->isPlaying(stopped));
  open();
  int playing = 0;
  for (int ch = 0; ch < AudioOut::kChannels; ++ch) playing += Mix_Playing(ch);
  EXPECT_EQ(playing, 2);
  ASSERT_TRUE(out->isPlaying(kept));
  EXPECT_EQ(Mix_Volume(kept.channel, -1), MIX_MAX_VOLUME / 4);
  // The source's voice still reaches its sound.
  music.Stop();
  playing = 0;
  for (int ch = 0; ch < AudioOut::kChannels; ++ch) playing += Mix_Playing(ch);
  EXPECT_EQ(playing, 1);
}

TEST_F(AudioOpening, ASoundThatWouldHaveEndedBeforeItOpensIsDropped) {
  AudioVoice once = out->play(rt.assets().clip("beep.wav"), 1, false);  // half a second long
  AudioVoice loop = out->play(rt.assets().clip("beep.wav"), 1, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  open();
  EXPECT_FALSE(out->isPlaying(once));
  EXPECT_TRUE(out->isPlaying(loop));
}

TEST(AudioOpeningFails, TheReasonIsToldOnceAndNothingPlays) {
  PlatformRuntime rt{{.dataDir = PINSLING_TEST_DATA "/runner"}};
  std::unique_ptr<AudioOut> out = AudioOut::openInBackground(rt, [] { return std::string("no device here"); });
  AudioVoice asked = out->play(rt.assets().clip("beep.wav"), 1, true);
  EXPECT_EQ(out->finish(), std::optional<std::string>("no device here"));
  EXPECT_EQ(out->poll(), std::nullopt);
  EXPECT_FALSE(out->isPlaying(asked));
  EXPECT_FALSE(out->play(rt.assets().clip("beep.wav"), 1, true));
}

}  // namespace
}  // namespace ps
