// Every scene of the build list through the layout check: each panel open
// (hint down and up, win, lose, settings, the level list's pages ...) on a
// phone upright, a tall phone, a monitor and a small window. A failure names
// the scene, the screen, the panel and the elements.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/temp_folder.h"
#include "tools/playtest/layout_check.h"

namespace ps {
namespace {

std::vector<std::string> scenes() {
  std::ifstream build(std::string(PINSLING_SOURCE_DATA) + "/scenes/build.json");
  std::vector<std::string> out;
  const nlohmann::json list = nlohmann::json::parse(build);
  for (const auto& s : list["scenes"]) {
    const std::string name = s.get<std::string>();
    const bool level = !name.empty() && std::isdigit(static_cast<unsigned char>(name[0]));
#ifdef PINSLING_SANITIZED
    // Under the sanitizers: every scene but the levels, and every tenth level.
    if (level && std::stoi(name) % 10 != 0) continue;
#endif
    (void)level;
    out.push_back(name);
  }
  return out;
}

class LayoutCheck : public ::testing::TestWithParam<std::string> {};

TEST_P(LayoutCheck, EveryPanelFitsEveryScreen) {
  testing::TempFolder work{"pinsling-layout"};
  const layout::SceneReport r = layout::checkScene(PINSLING_SOURCE_DATA, work.path(), GetParam());
  EXPECT_FALSE(r.panels.empty());
  std::string found;
  for (const auto& p : r.problems) found += "\n  " + layout::describe(p);
  EXPECT_TRUE(r.problems.empty()) << r.problems.size() << " problems:" << found;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LayoutCheck, ::testing::ValuesIn(scenes()), [](const auto& info) {
  std::string name = "Scene" + info.param;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

}  // namespace
}  // namespace ps
