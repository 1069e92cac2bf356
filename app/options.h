/*
 * Turns the program's arguments into a RunOptions, or throws a UsageError at the first one it
 * cannot take. parseOptions walks the arguments once from left to right; an option with a value
 * pulls in the next argument through a local helper, and numbers then go through detail::whole,
 * which checks their form and range. Nothing is printed and no file or folder is looked up here,
 * so an empty string or an unset optional leaves the default to whoever reads the struct.
 */
#pragma once
// The runner's command line.
#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ps::app {

// A command line that cannot be run; the message says what is wrong with it.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The most frames a run may last, and the last frame a replay may name.
inline constexpr long kMostFrames = 1'000'000'000L;

struct RunOptions {
  std::string scene;  // empty: the first scene of the build list
  bool headless = false;
  // Unset and 0 differ: --frames 0 is accepted, so a missing option needs a state of its own.
  std::optional<long> frames;
  std::string input;
  std::string prefs;    // empty: prefs.json in the user folder
  std::string userDir;  // empty: the user's data folder, through SDL's preference path
  uint64_t seed = 0;
  int width = 540, height = 960;
  std::string screenshot;
  std::string data;  // empty: PINSLING_DATA, else ../share/pinsling from the program's folder
  bool verbose = false;
  bool help = false;
  bool version = false;
};

// The adjacent literals join into one static string, which the caller must not free. The defaults
// it quotes (seed 0, 540x960) are typed by hand, so change them together with RunOptions.
inline const char* usage() {
  return "Usage: pinsling [options]\n"
         "  --scene NAME       start on NAME of data/scenes/build.json, or on the scene file at path NAME\n"
         "                     (default: the first scene of the build list)\n"
         "  --headless         no window and no sound; frames of 1/60 s, run as fast as possible\n"
         "  --frames N         stop after N frames (headless default: 60 frames after the last replayed event)\n"
         "  --input FILE       replay pointer and key events from FILE (see docs/input-format.md)\n"
         "  --prefs FILE       the saved-progress file (default: prefs.json in the user folder)\n"
         "  --user-dir DIR     where the game writes its files: saved progress, analytics\n"
         "                     (default: PinSling/PinSling in XDG_DATA_HOME, usually ~/.local/share)\n"
         "  --seed N           seed of the game's random numbers (default 0)\n"
         "  --screen WxH       window or screen size in pixels (default 540x960)\n"
         "  --screenshot FILE  write the last frame as a PNG file, also headless\n"
         "  --data DIR         the data folder (default: $PINSLING_DATA, else ../share/pinsling from the program's folder)\n"
         "  --verbose          also log each scene load with its build index\n"
         "  --help             show this text\n"
         "  --version          show the version\n";
}

namespace detail {

// Three checks make the number whole: the parse succeeds, it uses up the entire text, and the
// result lies within min and max, both included. "12a" stops at the a and is refused; so are an
// empty text and a number too big for T, which from_chars reports through ec.
template <class T>
T whole(std::string_view option, std::string_view text, T min, T max) {
  T v{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max)
    throw UsageError(std::string(option) + " wants a whole number from " + std::to_string(min) + " to " +
                     std::to_string(max) + ", not \"" + std::string(text) + "\"");
  return v;
}

}  // namespace detail

// Starts at 1 because argv[0] is the program. A repeated option overwrites the earlier one, so
// --seed 1 --seed 2 leaves 2. --help does not end the walk: a bad option after it still throws.
inline RunOptions parseOptions(int argc, const char* const* argv) {
  RunOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&]() -> std::string_view {
      // Stepping i here also moves the loop past the value, so it is not read as an option next.
      // arg keeps naming the option for the messages.
      if (i + 1 >= argc) throw UsageError(std::string(arg) + " needs a value");
      // An empty value is a slip (an unset shell variable), not a wish for the default.
      std::string_view v = argv[++i];
      if (v.empty()) throw UsageError(std::string(arg) + " needs a value, not an empty one");
      return v;
    };
    if (arg == "--scene") {
      o.scene = value();
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--frames") {
      o.frames = detail::whole<long>(arg, value(), 0, kMostFrames);
    } else if (arg == "--input") {
      o.input = value();
    } else if (arg == "--prefs") {
      o.prefs = value();
    } else if (arg == "--user-dir") {
      o.userDir = value();
    } else if (arg == "--seed") {
      // from_chars takes no minus sign for an unsigned type, so -1 is refused instead of wrapping
      // round to a huge seed.
      o.seed = detail::whole<uint64_t>(arg, value(), 0, UINT64_MAX);
    } else if (arg == "--screen") {
      std::string_view v = value();
      auto x = v.find('x');
      if (x == std::string_view::npos)
        throw UsageError("--screen wants WIDTHxHEIGHT such as 540x960, not \"" + std::string(v) + "\"");
      // For 540x960 the x is at 3, giving "540" and "960". Only the first x splits, so 540x960x2
      // leaves "960x2" for the height, which whole refuses, as it does the empty half of "540x".
      o.width = detail::whole<int>("--screen width", v.substr(0, x), 1, 16384);
      o.height = detail::whole<int>("--screen height", v.substr(x + 1), 1, 16384);
    } else if (arg == "--screenshot") {
      o.screenshot = value();
    } else if (arg == "--data") {
      o.data = value();
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else {
      throw UsageError("unknown option \"" + std::string(arg) + "\"");
    }
  }
  return o;
}

}  // namespace ps::app
