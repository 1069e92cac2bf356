// The layout check's rules on small canvases made for each, and the faults
// it was made for, on the real scenes: a three-line hint, the hint getting
// out of the way over the top bar, the share button on the win card's title,
// the level list's rows under its header.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/game_runtime.h"
#include "platform/engine/runtime.h"
#include "platform/platform.h"
#include "tests/support/temp_folder.h"
#include "tools/playtest/layout_check.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

std::string rules(const std::vector<layout::Problem>& problems) {
  std::string out;
  for (const auto& p : problems) out += (out.empty() ? "" : "; ") + p.rule + " " + p.paths;
  return out;
}

// --- the rules ---------------------------------------------------------------------

struct RuleCase {
  const char* name;
  const char* elements;  // children of the canvas, as scene JSON
  const char* found;     // the problems, rule and paths, "" for none
};

std::string element(const char* name, const char* rect, const char* parts, const char* children = "") {
  return std::string("{\"name\": \"") + name + "\", \"components\": [{\"type\": \"RectTransform\", " + rect + "}" +
         parts + "]" + (*children ? std::string(", \"children\": [") + children + "]" : "") + "}";
}

class LayoutRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(LayoutRuleTest, FindsWhatThePlayerWouldSee) {
  testing::TempFolder data{"pinsling-layout-rules"};
  fs::create_directories(data / "scenes");
  std::ofstream(data / "scenes" / "build.json") << R"({"scenes": ["Rules"]})";
  std::ofstream(data / "scenes" / "Rules.json")
      << R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" << GetParam().elements
      << "]}]}";
  GameRuntime rt({.dataDir = data.path(), .screenWidth = 1080, .screenHeight = 1920});
  rt.loadSceneNow("Rules");
  layout::Checker check(rt);
  EXPECT_EQ(rules(check.check("opening")), GetParam().found);
}

const std::string kButton = R"(, {"type": "Image"}, {"type": "Button"})";
const std::string kPicture = R"(, {"type": "Image"})";
const std::string kLabel = R"(, {"type": "Text", "text": "Three words here", "fontSize": 60})";
const std::string kShade =
    R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "color": [0, 0, 0, 0.5])";

const std::string kApart = element("A", R"("anchoredPosition": [-200, 0], "sizeDelta": [150, 150])", kButton.c_str()) +
                           ", " + element("B", R"("anchoredPosition": [200, 0], "sizeDelta": [150, 150])", kButton.c_str());
const std::string kOverlapping = element("A", R"("anchoredPosition": [0, 0], "sizeDelta": [150, 150])", kButton.c_str()) +
                                 ", " + element("B", R"("anchoredPosition": [100, 0], "sizeDelta": [150, 150])", kButton.c_str());
const std::string kSmall = element("A", R"("sizeDelta": [100, 150])", kButton.c_str());
const std::string kHalfOff = element("A", R"("anchoredPosition": [0, 960], "sizeDelta": [150, 150])", kButton.c_str());
const std::string kWrapsOut = element("Label", R"("sizeDelta": [300, 70])", kLabel.c_str());
const std::string kFits = element("Label", R"("sizeDelta": [300, 230])", kLabel.c_str());
// A card holds its buttons; a shade over the screen holds a card: neither
// is apart from what it holds, nor the card from what lies dimmed below.
const std::string kInside =
    element("Card", R"("sizeDelta": [600, 600])", kPicture.c_str(),
            element("A", R"("anchoredPosition": [-150, 0], "sizeDelta": [150, 150])", kButton.c_str()).c_str());
const std::string kModal = kApart + ", " + element("Shade", kShade.c_str(), "", kInside.c_str());
const std::string kInvisible = element("A", R"("sizeDelta": [150, 150]}, {"type": "Image", "color": [1, 1, 1, 0])", "") +
                               ", " + element("B", R"("sizeDelta": [150, 150])", kPicture.c_str());

INSTANTIATE_TEST_SUITE_P(
    Layout, LayoutRuleTest,
    ::testing::Values(RuleCase{"ButtonsApart", kApart.c_str(), ""},
                      RuleCase{"ButtonsOverlapping", kOverlapping.c_str(), "overlap Canvas/A Canvas/B"},
                      RuleCase{"ButtonUnderAThumb", kSmall.c_str(), "too small Canvas/A"},
                      RuleCase{"ButtonHalfOffTheTop", kHalfOff.c_str(), "off screen Canvas/A"},
                      RuleCase{"LabelWrapsOutOfItsBox", kWrapsOut.c_str(), "text overflows Canvas/Label"},
                      RuleCase{"LabelFitsWhenWrapped", kFits.c_str(), ""},
                      RuleCase{"ElementsInsideTheirCardAndAModalPanel", kModal.c_str(), ""},
                      RuleCase{"APictureFadedOutShowsNothing", kInvisible.c_str(), ""}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the shipped scenes that had faults ------------------------------------------------

struct ShippedCase {
  const char* scene;
  std::vector<std::string> panels;  // the panels that must be among those checked
};

class LayoutShippedTest : public ::testing::TestWithParam<ShippedCase> {};

TEST_P(LayoutShippedTest, HasNoProblemOnAnyScreen) {
  testing::TempFolder work{"pinsling-layout"};
  const layout::SceneReport r = layout::checkScene(PINSLING_SOURCE_DATA, work.path(), GetParam().scene);
  for (const std::string& panel : GetParam().panels)
    EXPECT_NE(std::find(r.panels.begin(), r.panels.end(), panel), r.panels.end()) << panel;
  std::string found;
  for (const auto& p : r.problems) found += "\n  " + layout::describe(p);
  EXPECT_TRUE(r.problems.empty()) << found;
}

INSTANTIATE_TEST_SUITE_P(
    Layout, LayoutShippedTest,
    ::testing::Values(
        // Three lines of hint; the hint going up while the player aims.
        ShippedCase{"47", {"hint down", "hint up", "win", "lose"}},
        // A teaching level's win panel, with its share button.
        ShippedCase{"13", {"win"}},
        ShippedCase{"ClassicSling", {"hint down", "win"}},
        // After unlock all, rows of other pages under the header.
        ShippedCase{"LevelSelection", {"list page 1, all open", "list page 21"}},
        ShippedCase{"MainMenu", {"menu", "settings"}}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace ps
