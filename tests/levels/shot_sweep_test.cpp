// The shot sweep over the shipped scenes (tools/playtest/shot_sweep.h): no
// shot holds the game past its bound, every level reaches its panel, the
// HUD counts the balls the referee counts, the lose panel names what lost
// it, every box throw ends; and docs/shot_sweep.csv is what the sweep finds.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tools/playtest/shot_sweep.h"

namespace ps::playtest {
namespace {

const std::filesystem::path kData = PINSLING_SOURCE_DATA;
const std::filesystem::path kTable = std::filesystem::path(PINSLING_SOURCE_DIR) / "docs" / "shot_sweep.csv";

struct Part {
  std::string name;
  std::vector<std::string> scenes;
};

// Pin levels by 25, box-throw levels by 16, the launchers together, so that
// ctest spreads the sweep over its jobs. Under the sanitizers a play is many
// times slower: a spread few of each.
std::vector<Part> parts() {
  std::vector<Part> out;
  for (const std::string& s : sweptScenes()) {
    const bool box = s.rfind("box ", 0) == 0;
    const bool level = !box && std::isdigit(static_cast<unsigned char>(s[0]));
    const int n = box ? std::stoi(s.substr(4)) : level ? std::stoi(s) : 0;
#ifdef PINSLING_SANITIZED
    if ((level && n % 25 != 13) || (box && n % 16 != 5)) continue;
#endif
    const std::string name = box ? "Box" + std::to_string((n - 1) / 16 * 16 + 1)
                             : level ? "Levels" + std::to_string((n - 1) / 25 * 25 + 1)
                                     : "Launchers";
    if (out.empty() || out.back().name != name) out.push_back({name, {}});
    out.back().scenes.push_back(s);
  }
  return out;
}

class ShotSweep : public ::testing::TestWithParam<Part> {};

TEST_P(ShotSweep, FindsNoFaultAndMatchesItsTable) {
  std::map<std::string, Row> table;
  for (const Row& r : readCsv(kTable)) table[r.scene] = r;
  for (const std::string& scene : GetParam().scenes) {
    const Row row = sweep(kData, scene);
    EXPECT_EQ(row.fault, "") << scene;
    EXPECT_LE(row.longestShot, shotBound()) << scene;
    EXPECT_GT(row.shots, 0) << scene;
#ifndef PINSLING_SANITIZED
    // The table holds the figures of the build the tools run in.
    ASSERT_TRUE(table.count(scene)) << kTable << " has no line for " << scene;
    EXPECT_EQ(row, table[scene]) << scene << ": " << kTable
                                 << " is out of date; write it again with tools/playtest/shot_sweep.py build";
#endif
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShotSweep, ::testing::ValuesIn(parts()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ps::playtest
