// Every button and every handled key of every shipped scene, pressed as a
// player presses them (tools/playtest/button_crawler.h), and the crawler's
// own checks, each shown catching its fault in a small scene of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/temp_folder.h"
#include "tools/playtest/button_crawler.h"

namespace ps::playtest {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> shippedBuildList() {
  std::ifstream in(fs::path(PINSLING_SOURCE_DATA) / "scenes" / "build.json");
  return nlohmann::json::parse(in).at("scenes").get<std::vector<std::string>>();
}

// The stretches of the build list that the sweep takes one test each, so
// that ctest spreads them over the cores: the menus and launchers, then the
// levels in four runs.
struct Stretch {
  const char* name;
  int firstLevel, lastLevel;  // 0, 0: every scene that is not a level
};
constexpr Stretch kStretches[] = {
    {"MenusAndLaunchers", 0, 0}, {"Levels1To63", 1, 63},       {"Levels64To125", 64, 125},
    {"Levels126To188", 126, 188}, {"Levels189To250", 189, 250},
};

void PrintTo(const Stretch& s, std::ostream* os) { *os << s.name; }

std::vector<std::string> scenesOf(const Stretch& s) {
  std::vector<std::string> out;
  for (const std::string& scene : shippedBuildList()) {
    const bool level = !scene.empty() && scene.find_first_not_of("0123456789") == std::string::npos;
    if (s.firstLevel == 0) {
      if (!level) out.push_back(scene);
      continue;
    }
    if (!level) continue;
    const int n = std::stoi(scene);
    if (n < s.firstLevel || n > s.lastLevel) continue;
#ifdef PINSLING_SANITIZED
    // Many times slower under the sanitizers: the first level of the stretch
    // and every twentieth, all sharing one HUD.
    if (n != s.firstLevel && n % 20 != 0) continue;
#endif
    out.push_back(scene);
  }
  return out;
}

class ShippedScenes : public ::testing::TestWithParam<Stretch> {};

TEST_P(ShippedScenes, EveryPressLeavesTheGameUsable) {
  testing::TempFolder work("pinsling-crawl");
  CrawlOptions options;
  options.data = PINSLING_SOURCE_DATA;
  options.work = work.path();
  ButtonCrawler crawler(options);
  std::vector<PathResult> all;
  for (const std::string& scene : scenesOf(GetParam())) {
    std::vector<PathResult> r = crawler.crawl(scene);
    all.insert(all.end(), r.begin(), r.end());
  }
  const fs::path report = fs::path(PINSLING_BUILD_DIR) / "button_crawl_reports" / (std::string(GetParam().name) + ".txt");
  fs::create_directories(report.parent_path());
  std::ofstream(report) << reportText(all);

  ASSERT_FALSE(all.empty());
  for (const PathResult& p : all)
    if (!p.ok()) {
      std::string faults;
      for (const std::string& f : p.faults) faults += "\n  " + f;
      ADD_FAILURE() << p.name() << " -> " << p.shown << faults << "\n(every path tried: " << report.string() << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(ButtonCrawler, ShippedScenes, ::testing::ValuesIn(kStretches),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The crawler's checks, each on a small scene made to fail it ------------

// A data folder with the game's art, sounds and templates, and these scenes
// as the build list (the first is where the game starts).
fs::path makeData(const fs::path& root, const std::vector<std::pair<std::string, nlohmann::json>>& listed) {
  const fs::path real = PINSLING_SOURCE_DATA;
  for (const char* d : {"art", "sounds", "templates", "texts"}) fs::create_directory_symlink(real / d, root / d);
  fs::create_directories(root / "scenes");
  nlohmann::json names = nlohmann::json::array();
  for (const auto& [name, scene] : listed) {
    names.push_back(name);
    std::ofstream(root / "scenes" / (name + ".json")) << scene.dump();
  }
  std::ofstream(root / "scenes" / "build.json") << nlohmann::json{{"scenes", names}}.dump();
  return root;
}

nlohmann::json rect(std::vector<float> anchorMin, std::vector<float> anchorMax, std::vector<float> size = {0, 0}) {
  return {{"type", "RectTransform"}, {"anchorMin", anchorMin}, {"anchorMax", anchorMax}, {"sizeDelta", size}};
}

// A button of 300 x 200 canvas units at `at` (fractions of the screen).
nlohmann::json button(const std::string& name, std::vector<float> at, const std::string& target, const std::string& method,
                      const std::string& argument = {}) {
  nlohmann::json call = {{"target", target}, {"method", method}};
  if (!argument.empty()) call["argument"] = argument;
  return {{"name", name},
          {"components", {rect(at, at, {300, 200}), {{"type", "Image"}}, {{"type", "Button"}, {"onClick", {call}}}}}};
}

nlohmann::json withFade(nlohmann::json objects, float fadeInTime = 0.3f) {
  objects.push_back({{"template", "SceneFade"}, {"components", {{{"type", "SceneFade"}, {"fadeInTime", fadeInTime}}}}});
  return {{"objects", objects}};
}

// The start: ways to a scene of the list, to one that is not there, to one
// that stays dark, and a way that another element covers.
nlohmann::json startScene() {
  nlohmann::json sheet = {{"name", "Sheet"}, {"components", {rect({0.5f, 0}, {1, 0.5f}), {{"type", "Image"}}}}};
  return withFade({{{"name", "Canvas"},
                    {"components", {{{"type", "Canvas"}}, {{"type", "LauncherMenu"}, {"backScene", "Start"}}}},
                    {"children",
                     {button("Fine", {0.25f, 0.75f}, "Canvas", "Open", "Other"),
                      button("Nowhere", {0.25f, 0.5f}, "Canvas", "Open", "Missing"),
                      button("Dark", {0.25f, 0.25f}, "Canvas", "Open", "Stuck"),
                      button("Covered", {0.75f, 0.25f}, "Canvas", "Open", "Other"), sheet}}}});
}

// A settings panel that its close button and the Back key close.
nlohmann::json panelScene() {
  nlohmann::json panel = {{"name", "Settings"},
                          {"active", false},
                          {"components", {rect({0, 0}, {1, 1}), {{"type", "Image"}}}},
                          {"children",
                           {button("Louder", {0.5f, 0.6f}, "Canvas", "MusicUp"),
                            button("Close", {0.5f, 0.4f}, "Canvas", "Close")}}};
  return withFade({{{"name", "Canvas"},
                    {"components", {{{"type", "Canvas"}}, {{"type", "SettingsPanel"}, {"panel", "Canvas/Settings"}}}},
                    {"children", {button("Gear", {0.5f, 0.1f}, "Canvas", "Open"), panel}}}});
}

// A level's HUD whose win panel has nothing that closes it, and whose Back
// key asks for a level list the build does not hold.
nlohmann::json trapScene() {
  nlohmann::json won = {{"name", "Won"},
                        {"active", false},
                        {"components", {rect({0.1f, 0.1f}, {0.9f, 0.9f})}},
                        {"children", {button("Hint", {0.5f, 0.5f}, "Hud", "ShowPlayerInfo")}}};
  return withFade({{{"name", "Hud"},
                    {"components", {{{"type", "Canvas"}}, {{"type", "ButtonCanvas"}, {"winPanel", "Hud/Won"}}}},
                    {"children", {button("Win", {0.5f, 0.05f}, "Hud", "Win"), won}}}});
}

struct CheckCase {
  const char* path;   // as PathResult::name gives it
  const char* fault;  // a piece of the fault expected; empty: none
};

class CrawlerChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    const nlohmann::json other = withFade({});
    fs::create_directories(folder.path() / "data");
    data = makeData(folder.path() / "data",
                    {{"Start", startScene()},
                     {"Other", other},
                     // Its fade takes far longer to clear than any player
                     // waits, and a sheet over everything takes every press.
                     {"Stuck", withFade({{{"name", "Canvas"},
                                          {"components", {{{"type", "Canvas"}}}},
                                          {"children", {{{"name", "Blind"},
                                                         {"components", {rect({0, 0}, {1, 1}), {{"type", "Image"}}}}}}}}},
                                        1000.f)},
                     {"Panels", panelScene()},
                     {"Trap", trapScene()}});
    fs::create_directories(folder.path() / "work");
  }
  std::map<std::string, PathResult> crawl(const std::vector<std::string>& scenes) {
    CrawlOptions o;
    o.data = data;
    o.work = folder.path() / "work";
    o.firstScene = "Start";
    ButtonCrawler crawler(o);
    std::map<std::string, PathResult> byName;
    for (const std::string& s : scenes)
      for (PathResult& p : crawler.crawl(s)) byName.emplace(p.name(), std::move(p));
    return byName;
  }
  void expect(const std::map<std::string, PathResult>& paths, const std::vector<CheckCase>& cases) {
    for (const CheckCase& c : cases) {
      SCOPED_TRACE(c.path);
      const auto at = paths.find(c.path);
      ASSERT_NE(at, paths.end()) << "not tried";
      std::string faults;
      for (const std::string& f : at->second.faults) faults += f + "\n";
      if (*c.fault == 0) EXPECT_TRUE(at->second.ok()) << faults;
      else EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
    }
  }
  testing::TempFolder folder{"pinsling-crawl-checks"};
  fs::path data;
};

TEST_F(CrawlerChecks, FindWhatLeavesThePlayerStuck) {
  expect(crawl({"Start"}), {
                    {"Start", ""},
                    {"Start > Canvas/Fine", ""},
                    {"Start > Canvas/Fine > key Escape", ""},
                    {"Start > Canvas/Nowhere", "error on the log"},
                    {"Start > Canvas/Dark", "the fade SceneFade still covers the screen"},
                    {"Start > Canvas/Dark", "the screen is covered by Canvas/Blind"},
                    {"Start > Canvas/Covered", "reaches Canvas/Sheet, not the button"},
                    {"Start > key Escape", ""},
                });
}

TEST_F(CrawlerChecks, OpenAPanelAndCloseIt) {
  expect(crawl({"Panels", "Trap"}), {
                                        {"Panels > Canvas/Gear", ""},
                                        {"Panels > Canvas/Gear > Canvas/Settings/Louder", ""},
                                        {"Panels > Canvas/Gear > Canvas/Settings/Close", ""},
                                        {"Panels > Canvas/Gear > key Escape", ""},
                                        {"Trap > Hud/Win", "stays open after each of Hud/Won/Hint, key Escape"},
                                    });
}

TEST(SavedData, LostIsGoneOrProgressGoneDown) {
  const std::map<std::string, int> before = {{"7", 1}, {"BestStars7", 3}, {"MusicVolume", 60}, {"Stars", 2}};
  struct Case {
    const char* name;
    std::map<std::string, int, std::less<>> after;
    std::vector<std::string> lost;
  };
  const Case cases[] = {
      {"kept, a setting changed and a key added", {{"7", 1}, {"BestStars7", 3}, {"MusicVolume", 0}, {"Stars", 1}, {"8", 1}}, {}},
      {"a level key gone", {{"BestStars7", 3}, {"MusicVolume", 60}, {"Stars", 2}}, {"7 (was 1, now missing)"}},
      {"best stars gone down", {{"7", 1}, {"BestStars7", 1}, {"MusicVolume", 60}, {"Stars", 2}}, {"BestStars7 (was 3, now 1)"}},
      {"everything deleted", {}, {"7 (was 1, now missing)", "BestStars7 (was 3, now missing)",
                                  "MusicVolume (was 60, now missing)", "Stars (was 2, now missing)"}},
  };
  for (const Case& c : cases) EXPECT_EQ(savedDataLost(before, c.after), c.lost) << c.name;
}

}  // namespace
}  // namespace ps::playtest
