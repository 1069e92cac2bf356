/*
 * Finds layout faults in two layers. `Checker` turns each canvas of the running scene into a list
 * of `Node`s, then compares those nodes with each other, with the screen and with the list they
 * lie in. `SceneDriver` brings up a scene's panels in a `GameRuntime`, has the checker look at
 * each one on every screen size, and drops repeats. Both work on the same runtime: the screen size
 * and label texts are changed in place for a check and must be put back before play goes on.
 * `checkScene` runs one driver per language and joins their reports.
 */
#include "tools/playtest/layout_check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "game/game_runtime.h"
#include "launchers/throw_goal.h"
#include "match/button_canvas.h"
#include "match/level_selction_canvas.h"
#include "match/names.h"
#include "platform/android/android_bridge.h"
#include "platform/engine/runtime.h"
#include "platform/io/preferences.h"
#include "platform/platform.h"
#include "platform/render/text_cache.h"
#include "platform/render/ui_draw.h"
#include "platform/ui/texts.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_tree.h"
#include "runner/driver.h"

namespace ps::layout {
namespace {

// Canvas units: rectangles that merely touch, or differ by rounding, are
// apart and whole.
constexpr float kSlack = 1.f;
// Pixels a label's letters may pass its box by (the measure is whole pixels).
constexpr int kTextSlackPixels = 1;
// Below this alpha a picture or a label shows nothing.
constexpr float kSeen = 0.02f;

// Rounds to whole canvas units, so a reported figure can look as if it fits: a side of 113.6 is
// printed as 114.
std::string figures(const Rect& r) {
  std::ostringstream os;
  os << "[" << std::lround(r.x) << ", " << std::lround(r.y) << " " << std::lround(r.width) << "x"
     << std::lround(r.height) << "]";
  return os.str();
}

// An inner edge may pass the outer one by `kSlack`: 0.6 units past the right side is still inside,
// 1.5 is not.
bool contains(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// The shared area must exceed `kSlack` both ways, so a strip 0.8 wide and 300 high does not count
// as an overlap.
bool meets(const Rect& a, const Rect& b) {
  const Rect i = a.intersect(b);
  return i.width > kSlack && i.height > kSlack;
}

bool seen(const Image* i) { return i && i->isActiveAndEnabled() && i->color.a > kSeen; }
// Letters with a clear fill still count when their outline shows.
bool seen(const Text* t) {
  return t && t->isActiveAndEnabled() && !t->text.empty() && (t->color.a > kSeen || t->outlineColor.a > kSeen);
}

// One object of a canvas as the check sees it.
struct Node {
  const GameObject* object = nullptr;
  UIFrame frame;
  Rect rect;       // canvas units
  Rect footprint;  // what it covers: the letters of a bare label, the picture of a kept-aspect image
  // An index into the canvas's node list, not a pointer, because the list moves its nodes as it
  // grows; -1 for none.
  int parent = -1;
  int scroll = -1;    // the nearest list it lies in
  bool content = false;   // shows something or takes presses
  bool backdrop = false;  // a picture over the whole screen (a shade, a fade)
  bool button = false;
  bool insideButton = false;
  bool shown = false;  // content on screen and inside its clip
};

}  // namespace

std::string screenName(const ScreenSize& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

const std::vector<ScreenSize>& standardScreens() {
  static const std::vector<ScreenSize> screens{{1080, 1920}, {1080, 2400}, {1920, 1080}, {800, 600}};
  return screens;
}

std::string describe(const Problem& p) {
  return p.scene + " at " + p.screen + (p.language.empty() ? "" : " in " + p.language) + ", " + p.panel + ": " + p.rule +
         ": " + p.elements;
}

Checker::Checker(Runtime& rt) : rt_(rt), text_(std::make_unique<TextCache>(rt, nullptr)) {}
// Defined here because the header only forward-declares `TextCache`, and the `unique_ptr` needs
// the whole type to delete it.
Checker::~Checker() = default;

std::vector<Problem> Checker::check(const std::string& panel) {
  std::vector<Problem> out;
  const std::string screen = std::to_string(rt_.screenWidth()) + "x" + std::to_string(rt_.screenHeight());
  // `what` goes to `elements` for the reader and `who` to `paths`, which `SceneDriver::add` uses
  // to spot repeats. `language` stays empty until `checkScene` fills it in.
  auto report = [&](std::string rule, std::string what, std::string who) {
    out.push_back({rt_.activeSceneName(), screen, panel, std::move(rule), std::move(what), std::move(who)});
  };
  for (const Canvas* canvas : canvasesInOrder(rt_)) {
    const float scale = canvas->scale();
    const Rect screenRect = canvas->rect();
    std::vector<Node> nodes;
    std::map<const GameObject*, int> index;
    walkCanvas(*canvas, [&](const GameObject& o, const UIFrame& f) {
      Node n;
      n.object = &o;
      n.frame = f;
      n.rect = f.onCanvas();
      n.footprint = n.rect;
      // Works only if a parent is visited before its children, since the lookup needs the parent's
      // entry. The canvas's own object keeps -1, even when it lies under something else.
      if (auto it = index.find(o.parent()); it != index.end() && &o != &canvas->gameObject()) {
        n.parent = it->second;
        const Node& p = nodes[static_cast<std::size_t>(n.parent)];
        // The list starts with its children: the object that carries the `ScrollRect` is not
        // judged by its own edge, but by the list around it, if there is one.
        n.scroll = p.object->GetComponent<ScrollRect>() ? n.parent : p.scroll;
        n.insideButton = p.button || p.insideButton;
      }
      const Image* image = o.GetComponent<Image>();
      const Text* text = o.GetComponent<Text>();
      const Button* button = o.GetComponent<Button>();
      n.button = button && button->isActiveAndEnabled();
      n.content = seen(image) || seen(text) || n.button;
      n.backdrop = seen(image) && !n.button && !seen(text) && contains(n.rect, screenRect);
      if (seen(image) && image->preserveAspect && image->sprite && image->sprite.asset->width > 0 &&
          image->sprite.asset->height > 0) {
        const float aspect =
            static_cast<float>(image->sprite.asset->width) / static_cast<float>(image->sprite.asset->height);
        // The largest picture of the sprite's shape, centred in the box. A square sprite in a
        // 200x100 box gives w = min(200, 100) = 100 and h = 100, moved in by 50 from the left. The
        // size tests above keep the aspect from dividing by zero.
        const float w = std::min(n.rect.width, n.rect.height * aspect), h = w / aspect;
        n.footprint = {n.rect.x + (n.rect.width - w) / 2, n.rect.y + (n.rect.height - h) / 2, w, h};
      }
      n.shown = n.content && f.clip.width > 0 && f.clip.height > 0 && meets(n.rect, f.clip) &&
                meets(n.rect, screenRect);
      if (seen(text)) {
        // Letters are measured in screen pixels, so the box is multiplied by the canvas scale
        // before the two are compared.
        const LabelPixels lp = labelPixels(*text, scale, f);
        const TextCache::Extent e = text_->measure(text->text, text->font, lp.font, lp.wrap);
        const float boxW = n.rect.width * scale, boxH = n.rect.height * scale;
        if (n.shown && e.drawn &&
            (e.width > boxW + kTextSlackPixels || e.height > boxH + kTextSlackPixels))
          report("text overflows", o.path() + " \"" + text->text + "\": letters " + std::to_string(e.width) + "x" +
                                       std::to_string(e.height) + " px in a box of " +
                                       std::to_string(std::lround(boxW)) + "x" + std::to_string(std::lround(boxH)) +
                                       " px (" + std::to_string(e.lines) + " lines)",
                 o.path());
        if (!seen(image) && !n.button && e.drawn) {
          // A bare label covers its letters, not its whole box.
          const float w = std::min(static_cast<float>(e.width) / scale, n.rect.width);
          // Measured pixels go back to canvas units and are held to the box, so letters that run
          // out of it count as an overflow and not as an overlap with a neighbour too. At scale
          // 0.5, letters 120 px wide cover 240 units; centred in a box of 300 they start 30 units
          // in.
          const float h = std::min(static_cast<float>(e.height) / scale, n.rect.height);
          float x = n.rect.x + (n.rect.width - w) / 2;
          if (text->alignment == Text::Align::Left) x = n.rect.x;
          if (text->alignment == Text::Align::Right) x = n.rect.x + n.rect.width - w;
          n.footprint = {x, n.rect.y + (n.rect.height - h) / 2, w, h};
        }
      }
      // Entered only now, when the node's place in the list is known; its children look it up when
      // their turn comes.
      index[&o] = static_cast<int>(nodes.size());
      nodes.push_back(n);
    });

    // The element each one stands in: the nearest element above it (the
    // canvas itself for the top ones). A backdrop is one too: what it holds
    // is a panel over a dimmed screen, apart from each other but not from
    // what lies dimmed below.
    auto home = [&](const Node& n) {
      // Objects that show nothing are climbed past, so two labels in separate empty holders under
      // one panel share a home and are compared.
      int p = n.parent;
      while (p >= 0) {
        const Node& q = nodes[static_cast<std::size_t>(p)];
        if (q.content) return p;
        p = q.parent;
      }
      return -1;
    };
    std::map<int, std::vector<int>> groups;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const Node& n = nodes[i];
      // What lies in a button is left out here, since an icon and a label may share its face. A
      // container is never compared with its own contents, as they fall into different groups.
      if (!n.content || n.backdrop || n.insideButton || !n.shown) continue;
      groups[home(n)].push_back(static_cast<int>(i));
    }
    for (const auto& [container, members] : groups)
      for (std::size_t a = 0; a < members.size(); ++a)
        for (std::size_t b = a + 1; b < members.size(); ++b) {
          const Node& x = nodes[static_cast<std::size_t>(members[a])];
          const Node& y = nodes[static_cast<std::size_t>(members[b])];
          // As drawn: a list's elements only inside the list.
          if (meets(x.footprint.intersect(x.frame.clip), y.footprint.intersect(y.frame.clip)))
            report("overlap",
                   x.object->path() + " " + figures(x.footprint) + " and " + y.object->path() + " " +
                       figures(y.footprint),
                   x.object->path() + " " + y.object->path());
        }

    for (const Node& n : nodes) {
      // A button's own parts (its icon, its label, the stars under a level
      // button) must show whole too.
      if (!n.content || n.backdrop || (n.insideButton && n.button)) continue;
      const std::string name = n.object->path() + " " + figures(n.footprint);
      // An element of a list is judged by the list alone, not by the screen. One scrolled wholly
      // out of view is fine; only one that is partly in view is cut.
      if (n.scroll >= 0) {
        const Rect view = nodes[static_cast<std::size_t>(n.scroll)].rect;
        if (meets(n.footprint, view) && !contains(view, n.footprint))
          report("cut", name + " by the edge of its list " + figures(view), n.object->path());
      } else if (n.button && n.shown && !contains(screenRect, n.rect)) {
        report("off screen", name + " partly, on a screen of " + figures(screenRect), n.object->path());
      } else if (n.shown && !contains(screenRect, n.footprint)) {
        report("cut", name + " by the screen's edge " + figures(screenRect), n.object->path());
      }
      // The shorter side counts, with the usual slack: 114 units pass, 113 do not. This stands
      // apart from the chain above, so buttons in a list are measured as well.
      if (n.button && n.shown && std::min(n.rect.width, n.rect.height) < kThumbUnits - kSlack)
        report("too small", name + ": under a thumb's " + std::to_string(std::lround(kThumbUnits)) +
                                " units (" + std::to_string(std::lround(kThumbUnits * scale)) + " px here)",
               n.object->path());
    }
  }
  return out;
}

// Puts the text in the label for the length of one full check, then puts the old text back. Gives
// no problems when the path leads to no label.
std::vector<Problem> Checker::checkText(const std::string& panel, const std::string& labelPath,
                                        const std::string& text) {
  std::vector<Problem> out;
  // The part before the first slash names a root object, the rest is looked up below it; without a
  // slash the root itself is the label.
  const auto slash = labelPath.find('/');
  GameObject* root = rt_.Find(labelPath.substr(0, slash));
  GameObject* o = root && slash != std::string::npos ? root->findChild(labelPath.substr(slash + 1)) : root;
  Text* label = o ? o->GetComponent<Text>() : nullptr;
  if (!label) return out;
  const std::string was = label->text;
  label->text = text;
  // Only this label's overflow is kept, because the other findings belong to the plain check. The
  // space after the path keeps "Card/Title" from matching "Card/Title2".
  for (Problem& p : check(panel))
    if (p.rule == "text overflows" && p.elements.rfind(labelPath + " ", 0) == 0) out.push_back(std::move(p));
  label->text = was;
  return out;
}

// --- opening the panels ------------------------------------------------------------

namespace {

// Plays one scene in one language. `rt_` must stay declared ahead of `prefs_`, `play_` and
// `checker_`, which are built from it. `run` moves the report out, so a driver serves for one run.
class SceneDriver {
 public:
  // `screens` must not be empty: the first is the size at which the scene is played, the others
  // are set only for the checks.
  SceneDriver(const std::filesystem::path& data, const std::filesystem::path& work, const std::string& scene,
              const std::vector<ScreenSize>& screens, const std::string& language)
      : scene_(scene),
        screens_(screens),
        rt_({.dataDir = data,
             .screenWidth = screens.front().width,
             .screenHeight = screens.front().height,
             .prefsFile = work / ("layout-" + scene + "-" + language + ".json"),
             .android = true,
             // As a first start on a phone set to the language.
             .locale = language}),
        prefs_(*rt_.prefs()),
        checker_(rt_) {}

  // The scene's kind is told by what it holds, tried in order: a level's HUD, the level list, a
  // throw goal, a settings button, and last a scene with no more than its opening view.
  SceneReport run() {
    load();
    if (ButtonCanvas* hud = find<ButtonCanvas>()) {
      level(hud);
    } else if (rt_.FindObjectOfType<LevelSelctionCanvas>()) {
      levelList();
    } else if (ThrowGoal* goal = find<ThrowGoal>()) {
      frames(30);
      checkAll("aim");
      if (GameObject* panel = goal->panel.get()) panel->SetActive(true);
      frames(30);
      checkAll("goal");
    } else if (GameObject* gear = findNamed("SettingsButton")) {
      frames(30);
      checkAll("menu");
      press(*gear);
      frames(30);
      checkAll("settings");
    } else {
      frames(30);
      checkAll("opening");
    }
    return std::move(report_);
  }

 private:
  template <class T>
  T* find() {
    return rt_.FindObjectOfType<T>();
  }
  GameObject* findNamed(const std::string& name) {
    for (const auto& o : rt_.sceneObjects())
      if (o && o->activeInHierarchy() && o->name() == name && o->GetComponent<Button>()) return o.get();
    return nullptr;
  }
  void load() {
    rt_.loadSceneNow(scene_);
    frames(1);
  }
  void frames(int n) { play_.frames(n); }
  // A press and a release on the element, as a finger would make them.
  void press(GameObject& o) {
    // The element's centre is in canvas units while the tap takes screen ones, so the canvas
    // converts it; without a canvas nothing is pressed.
    const auto* r = o.GetComponent<RectTransform>();
    const Canvas* c = r ? r->canvas() : nullptr;
    if (!c) return;
    play_.tap(c->canvasToScreen(r->rect().center()));
  }
  void checkAll(const std::string& panel) {
    if (std::find(report_.panels.begin(), report_.panels.end(), panel) == report_.panels.end())
      report_.panels.push_back(panel);
    // No frame runs between the sizes, so every screen is judged at the same moment of play. The
    // first size is set again at the end, since later frames and taps rely on it.
    for (const ScreenSize& s : screens_) {
      rt_.setScreenSize(s.width, s.height);
      add(checker_.check(panel));
      for (const auto& [label, texts] : laterTexts_)
        for (const std::string& id : texts) add(checker_.checkText(panel, label, Texts::of(rt_).text(id)));
    }
    rt_.setScreenSize(screens_.front().width, screens_.front().height);
  }
  // The key holds paths, not words: when several slogans are too long for one label, the first
  // found stands for all of them on that screen and panel.
  void add(std::vector<Problem> found) {
    for (Problem& p : found)
      // Once for each screen, panel and the elements concerned: a panel
      // looked at while it moves shows a fault in many frames.
      if (seen_.insert(p.screen + '\n' + p.panel + '\n' + p.rule + '\n' + p.paths).second)
        report_.problems.push_back(std::move(p));
  }

  void level(ButtonCanvas* hud) {
    frames(40);
    checkAll("hint down");
    // The first touch, away from the ball: the hint gets out of the way; it
    // is looked at all the way.
    const Vec2 away{rt_.screenWidth() * 0.9f, rt_.screenHeight() * 0.55f};
    play_.press(away);
    play_.release(away);
    checkAll("hint up");
    for (int i = 1; i < 30; ++i) {
      frames(1);
      checkAll("hint up");
    }
    prefs_.SetInt(pref_key::kStars, 3);
    laterTexts_ = {{path(hud->winText.get()), hud->winSlogans}};
    hud->Win();
    frames(100);  // the card pops in, the stars light one by one
    checkAll("win");
    // The loss is played on a freshly loaded level, not on the one just won. Loading replaces the
    // scene's objects, so the HUD has to be found again.
    load();
    hud = find<ButtonCanvas>();
    if (!hud) return;
    frames(40);
    // The title says what lost the level: each reason's words must fit.
    laterTexts_ = {{path(hud->loseText.get()), hud->loseSlogans},
                   {path(hud->loseTitle.get()), {hud->outOfBallsTitle, hud->bombTitle, hud->laserTitle}}};
    hud->Fail();
    frames(40);
    checkAll("lose");
    laterTexts_.clear();
  }

  static std::string path(const Component* c) { return c ? c->gameObject().path() : std::string(); }

  void levelList() {
    frames(3);
    checkAll("list page 1, all locked");
    if (GameObject* unlock = findNamed("UnlockAll")) press(*unlock);
    frames(2);
    checkAll("list page 1, all open");
    // Rounds up, so a last page that is only partly filled counts: 45 levels at 20 a page would
    // give 64 / 20 = 3.
    const int pages = (kLevelCount + LevelSelctionCanvas::kPageSize - 1) / LevelSelctionCanvas::kPageSize;
    for (int k = 1; k < pages; ++k) {
      // Back from a level of page k, as the HUD's list button leaves one.
      prefs_.SetInt(pref_key::kLevelNumber, k * LevelSelctionCanvas::kPageSize + 1);
      load();
      frames(2);
      const std::string panel = "list page " + std::to_string(k + 1);
      checkAll(panel);
      pageShown(k, panel);
    }
  }

  // Every button of the page lies whole in the list's view.
  void pageShown(int page, const std::string& panel) {
    // Looks at the page where the scene opened it, without scrolling. Level buttons that are not
    // found are passed over in silence, and the level count ends a short last page.
    const ScrollRect* list = find<ScrollRect>();
    const auto* view = list ? list->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!view) return;
    for (const ScreenSize& s : screens_) {
      rt_.setScreenSize(s.width, s.height);
      const Rect v = view->rect();
      const int first = page * LevelSelctionCanvas::kPageSize + 1;
      for (int n = first; n < first + LevelSelctionCanvas::kPageSize && n <= kLevelCount; ++n) {
        GameObject* b = list->content ? list->content->gameObject().findChild("Level " + std::to_string(n)) : nullptr;
        const auto* r = b ? b->GetComponent<RectTransform>() : nullptr;
        if (r && !contains(v, r->rect()))
          add({{scene_, screenName(s), panel, "not on its page",
                b->path() + " " + figures(r->rect()) + " outside the list's view " + figures(v), b->path()}});
      }
    }
    rt_.setScreenSize(screens_.front().width, screens_.front().height);
  }

  std::string scene_;
  std::vector<ScreenSize> screens_;
  GameRuntime rt_;
  Preferences& prefs_;
  runner::Driver play_{rt_, [this] { rt_.android()->poll(); }};
  Checker checker_;
  std::vector<std::pair<std::string, std::vector<std::string>>> laterTexts_;  // label, text ids
  std::set<std::string> seen_;
  SceneReport report_;
};

}  // namespace

// Each language gets a runtime and a preferences file of its own, so nothing carries over from one
// to the next. Problems are kept for every language, panel names only once.
SceneReport checkScene(const std::filesystem::path& dataDir, const std::filesystem::path& workDir,
                       const std::string& scene, const std::vector<ScreenSize>& screens,
                       const std::vector<std::string>& languages) {
  const std::vector<std::string> all(Texts::kLanguages.begin(), Texts::kLanguages.end());
  SceneReport report;
  for (const std::string& language : languages.empty() ? all : languages) {
    SceneDriver driver(dataDir, workDir, scene, screens, language);
    SceneReport one = driver.run();
    for (Problem& p : one.problems) {
      p.language = language;
      report.problems.push_back(std::move(p));
    }
    for (std::string& panel : one.panels)
      if (std::find(report.panels.begin(), report.panels.end(), panel) == report.panels.end())
        report.panels.push_back(std::move(panel));
  }
  return report;
}

}  // namespace ps::layout
