// The shipped music is played round and round: where its end meets its start
// the player must hear neither a step in level nor a click.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace ps {
namespace {

std::vector<double> loadMono16(const char* path, int& rate) {
  SDL_AudioSpec format{};
  Uint8* bytes = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path, &format, &bytes, &length)) {
    ADD_FAILURE() << path << ": " << SDL_GetError();
    return {};
  }
  std::vector<double> samples;
  if (format.format == AUDIO_S16LSB && format.channels == 1) {
    for (Uint32 i = 0; i + 1 < length; i += 2) {
      const auto v = static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8));
      samples.push_back(v / 32768.0);
    }
  } else {
    ADD_FAILURE() << path << ": expected 16-bit mono";
  }
  rate = format.freq;
  SDL_FreeWAV(bytes);
  return samples;
}

double rms(const std::vector<double>& x, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = from; i < from + count; ++i) sum += x[i] * x[i];
  return std::sqrt(sum / static_cast<double>(count));
}

TEST(MusicLoopTest, TheLevelAndTheWaveformRunOnAcrossTheSeam) {
  int rate = 0;
  const auto x = loadMono16(PINSLING_SOURCE_DATA "/sounds/music_loop.wav", rate);
  ASSERT_GT(rate, 0);
  const auto window = static_cast<std::size_t>(rate / 100);  // 10 ms
  ASSERT_GT(x.size(), 4 * window);
  const std::size_t n = x.size();

  const double head = rms(x, 0, window);
  const double tail = rms(x, n - window, window);
  ASSERT_GT(std::min(head, tail), 0.01) << "the seam sits in near silence, which hides nothing";
  EXPECT_LE(std::max(head, tail) / std::min(head, tail), 1.1)
      << "first 10 ms RMS " << head << ", last 10 ms RMS " << tail;

  // The step from the last sample to the first is no bigger than the steps
  // the sound itself takes just before and after it.
  double largestStep = 0;
  for (std::size_t i = 1; i < window; ++i) {
    largestStep = std::max({largestStep, std::abs(x[i] - x[i - 1]), std::abs(x[n - i] - x[n - i - 1])});
  }
  EXPECT_LE(std::abs(x[0] - x[n - 1]), largestStep)
      << "last sample " << x[n - 1] << ", first sample " << x[0];
}

}  // namespace
}  // namespace ps
