#pragma once
#include <cstdint>

namespace ps {

// Uniform random numbers from a seed; the same seed gives the same game.
class Random {
 public:
  explicit Random(uint64_t seed = 0) { setSeed(seed); }
  void setSeed(uint64_t seed) { state_ = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull; }
  // min inclusive, max exclusive; returns min when the range is empty.
  int Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return min + static_cast<int>(next() % static_cast<uint64_t>(maxExclusive - min));
  }
  // From min up to (not quite) max.
  float Range(float min, float max) { return min + (max - min) * static_cast<float>(next() >> 40) / float(1 << 24); }
  float value() { return Range(0.f, 1.f); }

 private:
  uint64_t next() {  // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  uint64_t state_;
};

}  // namespace ps
