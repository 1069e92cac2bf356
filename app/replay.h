/*
 * Reads a text of timed input events into a list sorted by frame, then plays it into the runtime's
 * input. load opens the file and parse checks every line before any event is played, so a bad line
 * stops the replay at the start. For each frame the caller runs apply, then the frame, then
 * releaseKeys; frame numbers must rise, because the position in the list only moves forward.
 */
#pragma once
// Pointer and key events read from a file and fed to the game at the frames
// they name (format in docs/input-format.md).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/runtime.h"

namespace ps::app {

// A replay file that cannot be used; the message starts "FILE:LINE: ".
class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Replay {
 public:
  enum class Kind { Down, Move, Up, Key };
  struct Event {
    long frame;
    // Kept after parsing so that apply can name the source line when it has to skip an event.
    int line;
    Kind kind;
    bool world;  // the point is in world units, placed through the main camera
    Vec2 at;
    ps::Key key;
  };

  static Replay load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw ReplayError(file.string() + ": cannot be read");
    return parse(in, file.string());
  }

  // Example: "12 world down 1.5 -2 # press" loses its comment and splits into five words. The
  // frame is 12, "world" moves at from 1 to 2, "down" is the kind, and the count must be at + 3 =
  // 5.
  static Replay parse(std::istream& in, const std::string& name) {
    Replay r;
    std::string text;
    // Blank and comment lines count too, so the number in a message matches the file.
    for (int line = 1; std::getline(in, text); ++line) {
      if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
      std::istringstream words(text);
      std::vector<std::string> w;
      for (std::string s; words >> s;) w.push_back(s);
      if (w.empty()) continue;
      auto fail = [&](const std::string& what) -> ReplayError {
        return ReplayError(name + ":" + std::to_string(line) + ": " + what);
      };
      Event e{};
      e.line = line;
      if (!whole(w[0], e.frame) || e.frame < 1)
        throw fail("the frame must be a whole number from 1 up, not \"" + w[0] + "\"");
      std::size_t at = 1;
      if (w.size() > at && w[at] == "world") e.world = true, ++at;
      // Guards the read of w[at] below: "12 world" has two words and at is already 2.
      if (w.size() <= at) throw fail("expected down, move, up, world or key after the frame");
      const std::string& what = w[at];
      // "world key" goes to the other branch and is refused there, since a key has no point to
      // place.
      if (what == "key" && !e.world) {
        if (w.size() != at + 2) throw fail("expected \"FRAME key NAME\"");
        if (!Input::keyFromName(w[at + 1], e.key)) throw fail("unknown key \"" + w[at + 1] + "\"");
        e.kind = Kind::Key;
      } else {
        if (what == "down") e.kind = Kind::Down;
        else if (what == "move") e.kind = Kind::Move;
        else if (what == "up") e.kind = Kind::Up;
        else
          throw fail("expected down, move or up" + std::string(e.world ? "" : ", world or key") + ", not \"" + what + "\"");
        if (w.size() != at + 3) throw fail("expected \"FRAME " + std::string(e.world ? "world " : "") + what + " X Y\"");
        if (!number(w[at + 1], e.at.x) || !number(w[at + 2], e.at.y))
          throw fail("X and Y must be numbers, not \"" + w[at + 1] + " " + w[at + 2] + "\"");
      }
      r.events_.push_back(e);
    }
    // Stable, so events of one frame keep their order in the file and a down written before its up
    // stays before it. apply and lastFrame both rely on the sorting.
    std::stable_sort(r.events_.begin(), r.events_.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return r;
  }

  // Feeds the events of `frame` into the runtime's input, before the frame.
  void apply(long frame, Runtime& rt) {
    Input& input = rt.input();
    // With events at frames 3, 3 and 7, apply(3) feeds two, apply(4) none and apply(7) the last.
    // The <= lets events of a frame that was passed over arrive late instead of blocking those
    // behind them.
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
      const Event& e = events_[next_];
      if (e.kind == Kind::Key) {
        input.keyDown(e.key);
        pressed_.push_back(e.key);
        continue;
      }
      Vec2 p = e.at;
      if (e.world) {
        Camera* cam = rt.mainCamera();
        if (!cam) {
          rt.log().error("input line " + std::to_string(e.line) + ": no camera to place a world point; event skipped");
          // The loop still advances next_, so a skipped event is not tried again.
          continue;
        }
        // Converted when played, not when parsed, so the result follows the camera as it stands
        // before this frame.
        p = cam->WorldToScreenPoint({p.x, p.y, 0.f});
      }
      if (e.kind == Kind::Down) input.pointerDown(p);
      else if (e.kind == Kind::Move) input.pointerMove(p);
      else input.pointerUp(p);
    }
  }

  // A replayed key is held for the one frame it was pressed in.
  void releaseKeys(Input& input) {
    // Must run after the frame has read its input; clearing the list keeps a key from being
    // released again later.
    for (ps::Key k : pressed_) input.keyUp(k);
    pressed_.clear();
  }

  // 0 can only mean an empty replay, as parse refuses frames below 1.
  long lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }
  const std::vector<Event>& events() const { return events_; }

 private:
  static bool whole(const std::string& s, long& v) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size();
  }
  static bool number(const std::string& s, float& v) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also reads "inf" and "nan", so the finite check is what keeps them out of the
    // coordinates.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(v);
  }

  std::vector<Event> events_;
  // Index of the first event not yet played.
  std::size_t next_ = 0;
  std::vector<ps::Key> pressed_;
};

}  // namespace ps::app
