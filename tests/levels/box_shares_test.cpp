// How hard the box-throw levels are, as the solver measured them: the share
// of box_solver's candidate throws that win each level picked directly
// (data/solutions/box/shares.json, written by tools/boxmode/box_shares.py).
// The first level is won by at least one candidate in twenty, and the share
// falls along the levels with a rest at the start of each band
// (docs/boxmode.md, "The level curve").
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ps {
namespace {

namespace fs = std::filesystem;

const fs::path kData = PINSLING_SOURCE_DATA;
// Within a band a level may be won by at most this many times the fewest
// winning throws of the band's levels before it (the counts of neighbouring
// layouts scatter by about that much) ...
constexpr double kFall = 1.5;
// ... and a band's first level, its rest, by at most this many times the
// fewest of the band before.
constexpr double kRest = 2.5;
constexpr double kFirstLevelShare = 0.05;

struct Shares {
  int candidates = 0;
  std::set<int> rests;
  std::vector<int> wins;  // by level number - 1
  std::vector<std::string> templateHashes;
};

Shares load() {
  const fs::path file = kData / "solutions" / "box" / "shares.json";
  std::ifstream in(file);
  Shares s;
  if (!in) {
    ADD_FAILURE() << file << " is missing: write it with tools/boxmode/box_shares.py";
    return s;
  }
  const nlohmann::json j = nlohmann::json::parse(in);
  s.candidates = j.at("candidates").get<int>();
  for (int r : j.at("rests")) s.rests.insert(r);
  for (const auto& e : j.at("levels")) {
    EXPECT_EQ(e.at("level").get<int>(), static_cast<int>(s.wins.size()) + 1);
    s.wins.push_back(e.at("wins").get<int>());
    s.templateHashes.push_back(e.at("template").get<std::string>());
  }
  return s;
}

std::string fnv1a64(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (std::istreambuf_iterator<char> it(in), end; it != end; ++it)
    h = (h ^ static_cast<unsigned char>(*it)) * 0x100000001b3ull;
  char b[17];
  std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(h));
  return b;
}

TEST(BoxShares, AreMeasuredOnEveryLevelAsItIsLaidOut) {
  const Shares s = load();
  int templates = 0;
  while (fs::exists(kData / "templates" / "boxmode" / ("Level" + std::to_string(templates + 1) + ".json"))) ++templates;
  ASSERT_EQ(static_cast<int>(s.wins.size()), templates);
  for (int n = 1; n <= templates; ++n) {
    const fs::path file = kData / "templates" / "boxmode" / ("Level" + std::to_string(n) + ".json");
    EXPECT_EQ(s.templateHashes[n - 1], fnv1a64(file))
        << "level " << n << " was laid out anew after it was measured: run tools/boxmode/box_shares.py";
  }
}

TEST(BoxShares, TheFirstLevelIsWonByOneCandidateInTwenty) {
  const Shares s = load();
  ASSERT_FALSE(s.wins.empty());
  EXPECT_GE(s.wins[0], kFirstLevelShare * s.candidates) << s.wins[0] << " of " << s.candidates;
}

TEST(BoxShares, FallWithinEachBandAndRestAtTheStartOfTheNext) {
  const Shares s = load();
  ASSERT_FALSE(s.wins.empty());
  ASSERT_TRUE(s.rests.count(1));
  int bandLeast = s.wins[0];
  for (int n = 2; n <= static_cast<int>(s.wins.size()); ++n) {
    const int w = s.wins[n - 1];
    if (s.rests.count(n)) {
      EXPECT_LE(w, kRest * bandLeast) << "level " << n << ", a rest: " << w << " after the band before ended at "
                                      << bandLeast;
      bandLeast = w;
      continue;
    }
    EXPECT_LE(w, kFall * bandLeast) << "level " << n << ": " << w << " where its band was down to " << bandLeast;
    bandLeast = std::min(bandLeast, w);
  }
}

}  // namespace
}  // namespace ps
