#pragma once
// Pointer and key events read from a file and fed to the game at the frames
// they name (format in docs/input-format.md).
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/float_text.h"
#include "platform/engine/camera.h"
#include "platform/engine/input.h"
#include "platform/engine/readable_file.h"
#include "platform/engine/runtime.h"
#include "runner/run_options.h"

namespace ps::runner {

// A replay file that cannot be used; the message starts "FILE:LINE: ".
class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Replay {
 public:
  enum class Kind { Down, Move, Up, Key };
  struct Event {
    long frame = 0;
    int line = 0;  // of the file; 0 for an event a program added
    Kind kind = Kind::Down;
    bool world = false;  // the point is in world units, placed through the main camera
    Vec2 at{};
    ps::Key key{};
  };

  // Past these a replay is refused, so that whatever is read, memory and
  // run time stay bounded. A line holds a few words; a file of 16 MiB holds
  // hours of play.
  static constexpr std::size_t kLineMostBytes = 4096;  // a comment included, the line end not
  static constexpr std::size_t kFileMostBytes = 16u << 20;
  static constexpr long kLastFrame = kMostFrames;  // when the run has no --frames

  // `runFrames`: the --frames of the run, past which no event may lie.
  static Replay load(const std::filesystem::path& file, std::optional<long> runFrames = std::nullopt) {
    if (auto why = notAReadableFile(file)) throw ReplayError(file.string() + ": " + *why);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ReplayError(file.string() + ": cannot be read");
    return parse(in, file.string(), runFrames);
  }

  static Replay parse(std::istream& in, const std::string& name, std::optional<long> runFrames = std::nullopt) {
    Replay r;
    const long lastFrame = runFrames ? *runFrames : kLastFrame;
    std::streambuf* source = in ? in.rdbuf() : nullptr;
    std::size_t read = 0;
    std::string text;
    std::vector<std::string> w;
    for (int line = 1; source; ++line) {
      auto fail = [&](const std::string& what) -> ReplayError {
        return ReplayError(name + ":" + std::to_string(line) + ": " + what);
      };
      LineEnd end = readLine(*source, text, read);
      if (end == LineEnd::TooLong)
        throw fail("the line is longer than " + std::to_string(kLineMostBytes) + " bytes, the most a line may hold");
      if (end == LineEnd::FileTooLarge)
        throw fail("the file goes on past " + std::to_string(kFileMostBytes >> 20) +
                   " MiB, the most a replay file may hold");
      if (end == LineEnd::None) break;
      if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
      words(text, w);
      if (w.empty()) continue;
      Event e{};
      e.line = line;
      switch (frameNumber(w[0], lastFrame, e.frame)) {
        case Frame::Ok: break;
        case Frame::Bad: throw fail("the frame must be a whole number from 1 up, not \"" + clip(w[0]) + "\"");
        case Frame::Late:
          throw fail("frame " + clip(w[0]) + " comes after " +
                     (runFrames ? "the run's last frame (--frames " + std::to_string(*runFrames) + ")"
                                : "frame " + std::to_string(kLastFrame) + ", the last a replay may name"));
      }
      std::size_t at = 1;
      if (w.size() > at && w[at] == "world") e.world = true, ++at;
      if (w.size() <= at) throw fail("expected down, move, up, world or key after the frame");
      const std::string& what = w[at];
      if (what == "key" && !e.world) {
        if (w.size() != at + 2) throw fail("expected \"FRAME key NAME\"");
        if (!Input::keyFromName(w[at + 1], e.key)) throw fail("unknown key \"" + clip(w[at + 1]) + "\"");
        e.kind = Kind::Key;
      } else {
        if (what == "down") e.kind = Kind::Down;
        else if (what == "move") e.kind = Kind::Move;
        else if (what == "up") e.kind = Kind::Up;
        else
          throw fail("expected down, move or up" + std::string(e.world ? "" : ", world or key") + ", not \"" + clip(what) +
                     "\"");
        if (w.size() != at + 3) throw fail("expected \"FRAME " + std::string(e.world ? "world " : "") + what + " X Y\"");
        if (!number(w[at + 1], e.at.x) || !number(w[at + 2], e.at.y))
          throw fail("X and Y must be numbers, not \"" + clip(w[at + 1]) + " " + clip(w[at + 2]) + "\"");
      }
      r.events_.push_back(e);
    }
    std::stable_sort(r.events_.begin(), r.events_.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return r;
  }

  // Feeds the events of `frame` into the runtime's input, before the frame.
  void apply(long frame, Runtime& rt) {
    Input& input = rt.input();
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
          continue;
        }
        p = cam->WorldToScreenPoint({p.x, p.y, 0.f});
      }
      if (e.kind == Kind::Down) input.pointerDown(p);
      else if (e.kind == Kind::Move) input.pointerMove(p);
      else input.pointerUp(p);
    }
  }

  // An event made by a program (a solver's shot, a benchmark's player)
  // rather than read from a file. It goes after the events of its frame and
  // never before one already applied.
  void add(const Event& e) {
    auto later = [](long frame, const Event& x) { return frame < x.frame; };
    auto at = std::upper_bound(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(), e.frame, later);
    events_.insert(at, e);
  }

  // Plays the replay again from its first frame.
  void rewind() {
    next_ = 0;
    pressed_.clear();
  }

  // A replayed key is held for the one frame it was pressed in.
  void releaseKeys(Input& input) {
    for (ps::Key k : pressed_) input.keyUp(k);
    pressed_.clear();
  }

  long lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }
  const std::vector<Event>& events() const { return events_; }

 private:
  enum class LineEnd { Line, None, TooLong, FileTooLarge };
  // Reads the next line into `text`, without its end, and stops at once at
  // either limit; `read` counts the bytes of the input read so far.
  static LineEnd readLine(std::streambuf& in, std::string& text, std::size_t& read) {
    text.clear();
    for (;;) {
      int c = in.sbumpc();
      if (c == std::char_traits<char>::eof()) return text.empty() ? LineEnd::None : LineEnd::Line;
      if (++read > kFileMostBytes) return LineEnd::FileTooLarge;
      if (c == '\n') return LineEnd::Line;
      if (text.size() == kLineMostBytes) return LineEnd::TooLong;
      text.push_back(static_cast<char>(c));
    }
  }
  // Splits at spaces and tabs (and the \r of a Windows line end).
  static void words(const std::string& text, std::vector<std::string>& w) {
    w.clear();
    for (std::size_t at = 0; at < text.size();) {
      auto blank = [&](std::size_t i) { return std::isspace(static_cast<unsigned char>(text[i])) != 0; };
      while (at < text.size() && blank(at)) ++at;
      std::size_t end = at;
      while (end < text.size() && !blank(end)) ++end;
      if (end > at) w.emplace_back(text, at, end - at);
      at = end;
    }
  }
  enum class Frame { Ok, Bad, Late };
  static Frame frameNumber(const std::string& s, long lastFrame, long& v) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (end != s.data() + s.size() || s[0] == '-') return Frame::Bad;
    if (ec == std::errc::result_out_of_range) return Frame::Late;  // digits past what a long holds
    if (ec != std::errc() || v < 1) return Frame::Bad;
    return v > lastFrame ? Frame::Late : Frame::Ok;
  }
  // A word of the file quoted in a message; a line may be long.
  static std::string clip(const std::string& word) { return word.size() <= 40 ? word : word.substr(0, 40) + "..."; }
  static bool number(const std::string& s, float& v) {
    return readFloat(s, v) && std::isfinite(v);
  }

  std::vector<Event> events_;
  std::size_t next_ = 0;
  std::vector<ps::Key> pressed_;
};

}  // namespace ps::runner
