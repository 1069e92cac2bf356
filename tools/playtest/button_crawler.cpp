#include "tools/playtest/button_crawler.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "effects/scene_fade.h"
#include "match/level_unlock.h"
#include "match/names.h"
#include "platform/io/preferences.h"
#include "platform/system/system.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_tree.h"
#include "runner/refusal.h"
#include "runner/driver.h"
#include "runner/session.h"
#include "services/take_screenshot.h"

namespace fs = std::filesystem;

namespace ps::playtest {

namespace {

constexpr float kFrame = runner::kHeadlessFrame;
// A press holds the pointer down for this many frames, as a quick tap does.
constexpr long kHoldFrames = 2;
// What the player waits before the next press: a second after it, and
// after a scene load until that scene's fade has cleared.
constexpr double kLookAfter = 1.0;
// A press whose scene load or fade has not settled by then has left the game stuck.
constexpr double kGiveUpAfter = 5.0;

const char* keyName(Key k) {
  switch (k) {
    case Key::Escape: return "Escape";
    case Key::D: return "D";
    case Key::G: return "G";
    case Key::Space: return "Space";
    case Key::Return: return "Return";
    case Key::Left: return "Left";
    case Key::Right: return "Right";
    case Key::Up: return "Up";
    case Key::Down: return "Down";
  }
  return "?";
}

// The nearest live button on the object or above it, up to its canvas: the
// one a press on the object reaches.
const Button* buttonReached(const GameObject* o) {
  for (; o; o = o->parent()) {
    if (const Button* b = o->GetComponent<Button>(); b && b->isActiveAndEnabled()) return b;
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

bool isLevelKey(const std::string& key) {
  return !key.empty() && key.find_first_not_of("0123456789") == std::string::npos;
}

std::string seconds(double s) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f s", s);
  return b;
}

std::string joined(const std::vector<std::string>& parts, const char* between) {
  std::string s;
  for (const auto& p : parts) s += (s.empty() ? "" : between) + p;
  return s;
}

}  // namespace

std::string Press::name() const { return isKey() ? std::string("key ") + keyName(key) : button; }

std::string PathResult::name() const {
  std::string s = scene;
  for (const Press& p : presses) s += " > " + p.name();
  return s;
}

std::map<std::string, int> CrawlOptions::someProgress() {
  std::map<std::string, int> v;
  for (int level = 1; level <= 30; ++level) {
    v[levelKey(level)] = 1;
    v[bestStarsKey(levelKey(level))] = 1 + level % 3;
  }
  v[pref_key::kStars] = 2;
  v[pref_key::kMusicVolume] = 60;
  v[pref_key::kSoundVolume] = 40;
  v["levelNos"] = 5;
  v["SoundStatus"] = 1;
  v["IsFirstTime"] = 1;
  v[kScreenshotNumberKey] = 3;
  return v;
}

// What the player sees at a moment: the scene, the buttons a press can
// reach, every shown element of the user interface.
struct ButtonCrawler::Screen {
  struct Seen {
    std::string path;
    Vec2 at;                // its centre, in screen pixels
    std::string coveredBy;  // what a press there reaches instead; empty when it reaches the button
  };
  std::string scene;
  bool quit = false;
  std::vector<Seen> buttons;  // interactable, active, centre on the screen and inside its list's view
  std::set<std::string> shown;  // active elements of the user interface, in part on the screen
  bool handlesG = false;  // a screenshot taker is there
  bool handlesD = false;  // the level list's buttons are there

  const Seen* button(const std::string& path) const {
    for (const Seen& s : buttons)
      if (s.path == path) return &s;
    return nullptr;
  }
  // Two screens that show the same scene, buttons and elements take the
  // same presses.
  std::string signature() const {
    std::string s = scene + "\n";
    for (const Seen& b : buttons) s += b.path + "@" + std::to_string(int(b.at.x)) + "," + std::to_string(int(b.at.y)) + "\n";
    for (const std::string& e : shown) s += e + "\n";
    return s;
  }

  static Screen of(Runtime& rt) {
    Screen sc;
    sc.scene = rt.activeSceneName();
    for (const Canvas* c : canvasesInOrder(rt)) {
      const Rect whole = c->rect();
      walkCanvas(*c, [&](const GameObject& o, const UIFrame& f) {
        const Rect visible = f.onCanvas().intersect(f.clip).intersect(whole);
        if (visible.width > 0 && visible.height > 0) sc.shown.insert(o.path());
        const Button* b = o.GetComponent<Button>();
        if (!b || !b->isActiveAndEnabled() || !b->interactable) return;
        const Vec2 centre = f.onCanvas().center();
        if (!whole.contains(centre) || !f.clip.contains(centre)) return;
        Seen seen{o.path(), c->canvasToScreen(centre), {}};
        const GameObject* hit = uiHitTest(rt, seen.at);
        if (buttonReached(hit) != b) seen.coveredBy = hit ? hit->path() : "(nothing takes a press there)";
        sc.buttons.push_back(std::move(seen));
      });
    }
    sc.handlesG = takeScreenShot::Instance(rt).get() != nullptr;
    sc.handlesD = rt.liveComponents<LevelUnlock>().size() > 0;
    return sc;
  }
};

struct ButtonCrawler::Outcome {
  Screen before, after;  // around the last press
  int loads = 0;         // scene loads the last press led to
  std::vector<std::string> faults;
  // Elements and buttons the last press brought onto the screen of the same scene.
  std::vector<std::string> opened;
  std::vector<std::string> newButtons;
};

ButtonCrawler::ButtonCrawler(CrawlOptions options) : options_(std::move(options)) {}

std::vector<std::string> ButtonCrawler::buildList() const {
  std::ifstream in(options_.data / "scenes" / "build.json");
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> names;
  try {
    const nlohmann::json build = nlohmann::json::parse(text.str());
    for (const auto& n : build.at("scenes")) names.push_back(n.get<std::string>());
  } catch (const std::exception&) {
  }
  return names;
}

ButtonCrawler::Outcome ButtonCrawler::play(const std::string& scene, const std::vector<Press>& presses) {
  Outcome out;
  auto fault = [&out](std::string what) { out.faults.push_back(std::move(what)); };

  // A fresh start of the game: its own user folder with the progress saved.
  const fs::path user = options_.work / "user";
  std::error_code ec;
  fs::remove_all(user, ec);
  fs::create_directories(user);
  const fs::path prefsFile = user / "prefs.json";
  {
    Log quiet;
    Preferences seed(prefsFile, quiet);
    for (const auto& [k, v] : options_.saved) seed.SetInt(k, v);
  }

  // Counted from the runtime's load hook; declared first, so they outlive it.
  int loads = 0;
  long loadedAt = 0;
  long frame = 0;
  // The game starts on its main menu, as a player's run does, so that what
  // the menu keeps across scene loads (the music, the screenshot taker, the
  // ads) is there in every scene.
  runner::Session session;
  runner::RunOptions o;
  o.scene = options_.firstScene;
  o.headless = true;
  o.userDir = user.string();
  o.data = options_.data.string();
  o.width = options_.width;
  o.height = options_.height;
  try {
    session.open(o);
  } catch (const runner::Refusal& r) {
    fault("the game does not start: " + r.message);
    return out;
  }
  Runtime& rt = *session.runtime;
  rt.log().setEcho(nullptr);
  rt.log().setErrorEcho(nullptr, {});
  rt.log().setKeepEntries(true);
  rt.onSceneLoaded = [&](const std::string&, int) { ++loads, loadedAt = frame; };

  runner::Driver play(rt, [&session] { session.pollServices(); }, kFrame);
  auto quit = [&] { return session.system && session.system->quitRequested(); };
  auto step = [&] {
    play.frames(1);
    frame = play.played();
  };
  // Frames until the press has played out: a second, and the fade of any
  // scene it loaded cleared; at most kGiveUpAfter.
  auto settle = [&](long from) {
    for (;;) {
      step();
      if (quit()) return;
      float fadeIn = 0;
      for (const SceneFade* f : rt.liveComponents<SceneFade>()) fadeIn = std::max(fadeIn, f->fadeInTime);
      const double since = (frame - from) * double(kFrame);
      const bool calm = !rt.pendingScene() && (frame - loadedAt) * double(kFrame) >= fadeIn + 2 * kFrame;
      if ((since >= kLookAfter && calm) || since >= kGiveUpAfter) return;
    }
  };

  step();  // the menu's first frame: what it keeps across loads has started
  if (scene != options_.firstScene) {
    try {
      rt.loadSceneNow(scene);
    } catch (const std::exception& e) {
      fault(std::string("the scene does not load: ") + e.what());
      return out;
    }
  }
  long pressedAt = frame;
  settle(pressedAt);
  out.after = Screen::of(rt);

  bool deleteMeant = false;
  for (std::size_t i = 0; i < presses.size() && !quit(); ++i) {
    const Press& p = presses[i];
    const bool last = i + 1 == presses.size();
    out.before = Screen::of(rt);
    loads = 0;
    pressedAt = frame;
    if (p.isKey()) {
      if (p.key == Key::D && out.before.handlesD) deleteMeant = true;
      play.key(p.key);
      frame = play.played();
    } else {
      const Screen::Seen* b = out.before.button(p.button);
      if (!b) {
        fault(last ? "the button is not there to press" : "the path cannot be repeated: " + p.name() + " is not there");
        break;
      }
      if (last && !b->coveredBy.empty()) fault("a press on its centre reaches " + b->coveredBy + ", not the button");
      play.press(b->at);
      play.frames(kHoldFrames - 1);
      play.release(b->at);
      frame = play.played();
    }
    settle(pressedAt);
    out.after = Screen::of(rt);
    out.loads = loads;
  }
  out.after.quit = quit();

  // The checks, on the screen the player is left with.
  const double waited = (frame - pressedAt) * double(kFrame);
  for (const LogEntry& e : rt.log().entries())
    if (e.level == LogLevel::Error) fault("error on the log at frame " + std::to_string(e.frame) + ": " + e.text);
  if (!out.after.quit) {
    if (const auto& pending = rt.pendingScene())
      fault("the load of scene \"" + *pending + "\" still waits " + seconds(waited) + " after the press");
    for (const SceneFade* f : rt.liveComponents<SceneFade>())
      if (const Image* image = f->overlay.get(); image && image->isActiveAndEnabled() && image->color.a > 0.f)
        fault("the fade " + f->gameObject().path() + " still covers the screen (alpha " +
              std::to_string(image->color.a).substr(0, 4) + ") " + seconds(waited) + " after the press");
    // An element over everything that takes every press: the same one at
    // the middle and near each corner, and no button left to press.
    const float w = float(rt.screenWidth()), h = float(rt.screenHeight());
    const GameObject* cover = uiHitTest(rt, {w / 2, h / 2});
    for (Vec2 at : {Vec2{w * 0.05f, h * 0.05f}, Vec2{w * 0.95f, h * 0.05f}, Vec2{w * 0.05f, h * 0.95f}, Vec2{w * 0.95f, h * 0.95f}})
      if (uiHitTest(rt, at) != cover) cover = nullptr;
    // A modal panel's backdrop is no cover while a button on it can be pressed.
    for (const Screen::Seen& b : out.after.buttons)
      if (b.coveredBy.empty()) cover = nullptr;
    if (cover) fault("the screen is covered by " + cover->path() + ", which takes every press");
    if (rt.buildIndexOf(rt.activeSceneName()) < 0)
      fault("the scene shown, \"" + rt.activeSceneName() + "\", is not in the build list");
  }

  // Saved progress, as the file on disk holds it.
  std::ifstream in(prefsFile, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string problem;
  const std::optional<PreferenceValues> now = readPreferencesText(text.str(), problem);
  if (!now) {
    fault("the saved progress cannot be read back: " + problem);
  } else if (!deleteMeant) {
    const std::vector<std::string> lost = savedDataLost(options_.saved, *now);
    if (!lost.empty()) fault("saved data lost: " + joined(lost, ", "));
  }

  if (out.loads == 0 && !presses.empty()) {
    for (const Screen::Seen& b : out.after.buttons)
      if (!out.before.button(b.path)) out.newButtons.push_back(b.path);
    // A panel: the outermost of what appeared that holds a button that appeared.
    for (const std::string& e : out.after.shown) {
      if (out.before.shown.count(e)) continue;
      const std::size_t slash = e.rfind('/');
      if (slash != std::string::npos && !out.before.shown.count(e.substr(0, slash))) continue;
      for (const std::string& b : out.newButtons)
        if (b == e || b.starts_with(e + "/")) {
          out.opened.push_back(e);
          break;
        }
    }
  }
  return out;
}

std::vector<std::string> savedDataLost(const std::map<std::string, int>& before,
                                       const std::map<std::string, int, std::less<>>& after) {
  std::vector<std::string> lost;
  for (const auto& [key, was] : before) {
    const auto at = after.find(key);
    const bool progress = isLevelKey(key) || key.starts_with(bestStarsKey(""));
    if (at == after.end() || (progress && at->second < was))
      lost.push_back(key + " (was " + std::to_string(was) + ", now " +
                     (at == after.end() ? std::string("missing") : std::to_string(at->second)) + ")");
  }
  return lost;
}

std::vector<PathResult> ButtonCrawler::crawl(const std::string& scene,
                                             const std::function<void(const PathResult&)>& progress) {
  std::vector<PathResult> results;
  auto record = [&](const std::vector<Press>& presses, const Outcome& o, std::string note) {
    results.push_back({scene, presses, o.after.quit ? "(quit)" : o.after.scene, o.faults, std::move(note)});
    if (progress) progress(results.back());
  };
  auto pressesOf = [](const Screen& s, bool allKeys) {
    std::vector<Press> ps;
    for (const auto& b : s.buttons) ps.push_back(Press::on(b.path));
    ps.push_back(Press::of(Key::Escape));
    if (allKeys && s.handlesG) ps.push_back(Press::of(Key::G));
    if (allKeys && s.handlesD) ps.push_back(Press::of(Key::D));
    return ps;
  };

  const Outcome start = play(scene, {});
  record({}, start, {});
  if (!start.faults.empty() && start.after.scene.empty()) return results;
  tried_.emplace(start.after.signature(), results.back().name());

  for (const Press& first : pressesOf(start.after, true)) {
    const Outcome o = play(scene, {first});
    std::vector<Press> second;
    std::string note;
    const bool opened = !o.newButtons.empty();
    if (options_.depth >= 2 && !o.after.quit && o.faults.empty()) {
      if (o.loads > 0) {
        const auto [at, isNew] = tried_.emplace(o.after.signature(), PathResult{scene, {first}, {}, {}, {}}.name());
        if (isNew) second = pressesOf(o.after, false);
        else note = "a screen tried before, from " + at->second;
      } else if (opened) {
        std::vector<std::string> what = o.opened.empty() ? o.newButtons : o.opened;
        if (what.size() > 4) what.resize(4), what.push_back("...");
        note = "opened " + joined(what, ", ");
        for (const auto& b : o.newButtons) second.push_back(Press::on(b));
        second.push_back(Press::of(Key::Escape));
      }
    }
    const std::size_t firstAt = results.size();
    record({first}, o, note);
    bool closes = false;
    std::vector<std::string> tried;
    for (const Press& then : second) {
      const Outcome t = play(scene, {first, then});
      if (o.loads == 0 && opened) {
        bool gone = t.loads > 0 || t.after.quit;
        if (!gone) {
          gone = true;
          for (const auto& e : o.opened) gone = gone && !t.after.shown.count(e);
          for (const auto& b : o.newButtons) gone = gone && !t.after.button(b);
        }
        closes = closes || gone;
        tried.push_back(then.name());
      }
      record({first, then}, t, {});
    }
    if (o.loads == 0 && opened && !second.empty() && !closes)
      results[firstAt].faults.push_back("what it opened stays open after each of " + joined(tried, ", "));
  }
  return results;
}

std::string reportText(const std::vector<PathResult>& paths) {
  std::string s;
  int faults = 0;
  for (const PathResult& p : paths) {
    faults += !p.ok();
    s += std::string(p.ok() ? "ok     " : "FAULT  ") + p.name() + "  ->  " + (p.shown.empty() ? "?" : p.shown);
    if (!p.note.empty()) s += "  (" + p.note + ")";
    s += "\n";
    for (const std::string& f : p.faults) s += "         " + f + "\n";
  }
  s += std::to_string(paths.size()) + " paths tried, " + std::to_string(faults) + " with faults\n";
  return s;
}

}  // namespace ps::playtest
