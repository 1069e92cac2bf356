// The key both physics worlds keep touching pairs under: one key for a pair
// whichever side a library names first, and never the key of another pair,
// not even one whose collider took a destroyed collider's slot.
#include "core/pair_key.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <unordered_set>

namespace ps {
namespace {

struct KeyCase {
  const char* name;
  ObjectId a, b, c, d;
  bool same;
};

std::ostream& operator<<(std::ostream& o, const KeyCase& k) { return o << k.name; }

class PairKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PairKeys, NameOnePairAlike) {
  const KeyCase& k = GetParam();
  const PairKey one = PairKey::of(k.a, k.b), other = PairKey::of(k.c, k.d);
  EXPECT_EQ(one == other, k.same);
  std::unordered_set<PairKey, PairHash> seen{one};
  EXPECT_EQ(seen.contains(other), k.same);
}

INSTANTIATE_TEST_SUITE_P(
    Core, PairKeys,
    ::testing::Values(KeyCase{"EitherOrder", {1, 1}, {2, 1}, {2, 1}, {1, 1}, true},
                      KeyCase{"SameOrder", {1, 1}, {2, 1}, {1, 1}, {2, 1}, true},
                      KeyCase{"AnotherPartner", {1, 1}, {2, 1}, {1, 1}, {3, 1}, false},
                      KeyCase{"ASlotTakenAgain", {1, 1}, {2, 1}, {1, 2}, {2, 1}, false},
                      KeyCase{"IndexAndGenerationSwapped", {1, 2}, {3, 1}, {2, 1}, {3, 1}, false},
                      KeyCase{"TheHighestIds", {0xffffffffu, 0xffffffffu}, {0, 0}, {0, 0}, {0xffffffffu, 0xfffffffeu}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ps
