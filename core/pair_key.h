#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/object.h"

namespace ps {

// An object id as one word: the slot index above, the generation below. It
// fits where a library keeps a word of ours for us (Box2D's user data), and
// an old id never equals the id of what took its slot later.
constexpr uint64_t packedId(ObjectId id) { return (uint64_t{id.index} << 32) | id.generation; }

// Two things that touch, whichever of them a physics library names first: the
// physics worlds key what touches by the pair of their colliders' packed ids.
struct PairKey {
  uint64_t lo = 0, hi = 0;

  static constexpr PairKey of(uint64_t a, uint64_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }
  static constexpr PairKey of(ObjectId a, ObjectId b) { return of(packedId(a), packedId(b)); }
  constexpr bool operator==(const PairKey&) const = default;
};

struct PairHash {
  std::size_t operator()(const PairKey& k) const { return std::hash<uint64_t>()(k.lo * 0x9E3779B97F4A7C15ull ^ k.hi); }
};

}  // namespace ps
