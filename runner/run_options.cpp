#include "runner/run_options.h"

#include <getopt.h>

#include <charconv>
#include <cstring>
#include <vector>

namespace ps::runner {
namespace {

template <class T>
T whole(std::string_view option, std::string_view text, T min, T max) {
  T v{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max)
    throw UsageError(std::string(option) + " wants a whole number from " + std::to_string(min) + " to " +
                     std::to_string(max) + ", not \"" + std::string(text) + "\"");
  return v;
}

void screenSize(RunOptions& o, std::string_view v) {
  auto x = v.find('x');
  if (x == std::string_view::npos)
    throw UsageError("--screen wants WIDTHxHEIGHT such as 540x960, not \"" + std::string(v) + "\"");
  o.width = whole<int>("--screen width", v.substr(0, x), 1, 16384);
  o.height = whole<int>("--screen height", v.substr(x + 1), 1, 16384);
}

const OptionSpec kOptions[] = {
    {"scene", "NAME",
     "start on NAME of data/scenes/build.json, or on the scene file at path NAME\n"
     "(default: the first scene of the build list)",
     [](RunOptions& o, std::string_view v) { o.scene = v; }},
    {"headless", nullptr, "no window and no sound; frames of 1/60 s, run as fast as possible",
     [](RunOptions& o, std::string_view) { o.headless = true; }},
    {"frames", "N", "stop after N frames (headless default: 60 frames after the last replayed event)",
     [](RunOptions& o, std::string_view v) { o.frames = whole<long>("--frames", v, 0, kMostFrames); }},
    {"input", "FILE", "replay pointer and key events from FILE (see docs/input-format.md)",
     [](RunOptions& o, std::string_view v) { o.input = v; }},
    {"prefs", "FILE", "the saved-progress file (default: prefs.json in the user folder)",
     [](RunOptions& o, std::string_view v) { o.prefs = v; }},
    {"user-dir", "DIR",
     "where the game writes its files: saved progress, analytics\n"
     "(default: PinSling/PinSling in XDG_DATA_HOME, usually ~/.local/share)",
     [](RunOptions& o, std::string_view v) { o.userDir = v; }},
    {"seed", "N", "seed of the game's random numbers (default 0)",
     [](RunOptions& o, std::string_view v) { o.seed = whole<uint64_t>("--seed", v, 0, UINT64_MAX); }},
    {"screen", "WxH", "window or screen size in pixels (default 540x960)", screenSize},
    {"screenshot", "FILE", "write the last frame as a PNG file, also headless",
     [](RunOptions& o, std::string_view v) { o.screenshot = v; }},
    {"locale", "LOCALE",
     "the system locale a first start takes its language from, such as zh_CN or en_GB\n"
     "(default: the desktop's preferred locale with a window; headless none: English)",
     [](RunOptions& o, std::string_view v) { o.locale = v; }},
    {"data", "DIR", "the data folder (default: $PINSLING_DATA, else ../share/pinsling from the program's folder)",
     [](RunOptions& o, std::string_view v) { o.data = v; }},
    {"verbose", nullptr, "also log each scene load with its build index",
     [](RunOptions& o, std::string_view) { o.verbose = true; }},
    {"help", nullptr, "show this text", [](RunOptions& o, std::string_view) { o.help = true; }, 'h'},
    {"version", nullptr, "show the version", [](RunOptions& o, std::string_view) { o.version = true; }},
};

// getopt_long's code for the option at table index i; above every short option.
constexpr int kFirstLongCode = 0x100;

// getopt_long takes any unambiguous abbreviation; a script that relies on one
// breaks as soon as an option of the same start is added, so only the full
// name is taken.
bool writtenInFull(const char* word, const OptionSpec& option) {
  const std::size_t n = std::strlen(option.name);
  return std::strncmp(word, "--", 2) == 0 && std::strncmp(word + 2, option.name, n) == 0 &&
         (word[2 + n] == '\0' || word[2 + n] == '=');
}

}  // namespace

std::span<const OptionSpec> optionTable() { return kOptions; }

std::string spelling(const OptionSpec& option) {
  std::string s = std::string("--") + option.name;
  if (option.valueName) s += std::string(" ") + option.valueName;
  return s;
}

std::string usage() {
  constexpr std::size_t kColumn = 19;  // where the help text starts, after the two-space indent
  std::string text = "Usage: pinsling [options]\n";
  for (const OptionSpec& option : kOptions) {
    std::string left = spelling(option);
    text += "  " + left + std::string(left.size() < kColumn ? kColumn - left.size() : 1, ' ');
    for (const char* c = option.help; *c; ++c) {
      if (*c == '\n') text += "\n  " + std::string(kColumn, ' ');
      else text += *c;
    }
    text += '\n';
  }
  return text;
}

RunOptions parseOptions(int argc, const char* const* argv) {
  std::vector<option> longOptions;
  // '+': stop at the first word that is no option, which is then refused;
  // ':': a missing value is reported as such rather than as an unknown option.
  std::string shortOptions = "+:";
  for (std::size_t i = 0; i < std::size(kOptions); ++i) {
    const OptionSpec& o = kOptions[i];
    longOptions.push_back({o.name, o.valueName ? required_argument : no_argument, nullptr,
                           kFirstLongCode + static_cast<int>(i)});
    if (o.shortName) shortOptions += std::string(1, o.shortName) + (o.valueName ? ":" : "");
  }
  longOptions.push_back({});

  RunOptions result;
  // getopt keeps its place in globals: 0 starts it afresh, so that a second
  // command line (a test's) is read from its beginning.
  optind = 0;
  opterr = 0;
  char* const* args = const_cast<char* const*>(argv);  // '+' keeps getopt from reordering them
  for (;;) {
    const int word = optind == 0 ? 1 : optind;
    const int code = getopt_long(argc, args, shortOptions.c_str(), longOptions.data(), nullptr);
    if (code == -1) break;
    if (code == '?') throw UsageError("unknown option \"" + std::string(argv[word]) + "\"");
    // A missing value leaves the option's code in optopt.
    const int which = code == ':' ? optopt : code;
    const OptionSpec* option = nullptr;
    for (std::size_t i = 0; i < std::size(kOptions); ++i)
      if (which == kFirstLongCode + static_cast<int>(i) || (kOptions[i].shortName && which == kOptions[i].shortName))
        option = &kOptions[i];
    if (!option || (which >= kFirstLongCode && !writtenInFull(argv[word], *option)))
      throw UsageError("unknown option \"" + std::string(argv[word]) + "\"");
    if (code == ':') throw UsageError(std::string(argv[word]) + " needs a value");
    std::string_view value;
    if (option->valueName) {
      value = optarg;
      // An empty value is a slip (an unset shell variable), not a wish for the default.
      if (value.empty()) throw UsageError("--" + std::string(option->name) + " needs a value, not an empty one");
    }
    option->set(result, value);
  }
  if (optind < argc) throw UsageError("unknown option \"" + std::string(argv[optind]) + "\"");
  return result;
}

}  // namespace ps::runner
