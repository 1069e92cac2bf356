#pragma once
// The layout check: what the canvases show, worked out from the elements'
// own rectangles and the labels' measured letters (never from pixels),
// judged by the rules of docs/ui.md ("Layout rules"):
//   - no label's letters run out of its box;
//   - no two elements meant to be apart overlap;
//   - no element is cut by the screen's edge, and no element of a list at
//     rest by the list's edge;
//   - every button lies whole on the screen and is at least a thumb wide.
// `checkScene` opens each panel of a scene the way the game does (the HUD's
// Win and Fail, a press on the settings gear, a page of the level list ...)
// through the real runtime and the real scene files, and checks every
// screen shape at each.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ps {
class Runtime;
class TextCache;
}  // namespace ps

namespace ps::layout {

struct ScreenSize {
  int width = 0, height = 0;
};
std::string screenName(const ScreenSize& s);

// The screens every scene is checked on: a phone upright (16:9 and 20:9), a
// monitor and a small old window.
const std::vector<ScreenSize>& standardScreens();

// ~7 mm, the width of a thumb's press, at a phone's density: 1080 x 1920
// taken as ~420 dpi makes it ~115 pixels there; on another screen it scales
// with the canvas, so it is this many canvas units everywhere.
constexpr float kThumbUnits = 115.f;

struct Problem {
  std::string scene, screen, panel;
  std::string rule;      // "text overflows", "overlap", "cut", "off screen", "too small"
  std::string elements;  // the element paths and figures
  std::string paths;     // the element paths alone
  std::string language;  // the code of the language spoken ("en", "zh")
};
std::string describe(const Problem& p);

// Checks the canvases of the runtime's scene as they are now, on the
// runtime's screen. Labels are measured as they would be drawn.
class Checker {
 public:
  explicit Checker(Runtime& rt);
  ~Checker();
  std::vector<Problem> check(const std::string& panel);
  // A text that a label may be given later (a slogan picked at random),
  // measured in that label's box.
  std::vector<Problem> checkText(const std::string& panel, const std::string& labelPath, const std::string& text);

 private:
  Runtime& rt_;
  std::unique_ptr<TextCache> text_;
};

struct SceneReport {
  std::vector<Problem> problems;
  std::vector<std::string> panels;  // the panels opened and checked
};

// Opens every panel of `scene` (a name of the build list) in a runtime of
// its own on the data folder, with a fresh preferences file in `workDir`,
// once in each of `languages` (codes of Texts::kLanguages; none: every
// language the game speaks), and checks each on every screen of `screens`.
SceneReport checkScene(const std::filesystem::path& dataDir, const std::filesystem::path& workDir,
                       const std::string& scene, const std::vector<ScreenSize>& screens = standardScreens(),
                       const std::vector<std::string>& languages = {});

}  // namespace ps::layout
