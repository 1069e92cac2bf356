#pragma once
// The runner's command line: what a run is asked to do, and the one table of
// options that the parser, the --help text and the docs' option tables follow.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ps::runner {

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
  std::optional<long> frames;
  std::string input;
  std::string prefs;    // empty: prefs.json in the user folder
  std::string userDir;  // empty: the user's data folder, through SDL's preference path
  uint64_t seed = 0;
  int width = 540, height = 960;
  std::string screenshot;
  // The system locale whose language a first start speaks ("zh_CN"); empty:
  // the desktop's preferred one with a window, none headless (English).
  std::string locale;
  std::string data;  // empty: found next to the program or in the source tree
  bool verbose = false;
  bool help = false;
  bool version = false;

  bool operator==(const RunOptions&) const = default;
};

// One option, written once. A value that `set` cannot use throws UsageError.
struct OptionSpec {
  const char* name;       // without the leading "--"
  const char* valueName;  // as --help shows it; nullptr for a switch that takes no value
  const char* help;       // a '\n' starts a further line of the --help text
  void (*set)(RunOptions& o, std::string_view value);
  char shortName = 0;     // a one-letter spelling (-h), or none
};

std::span<const OptionSpec> optionTable();

// "--scene NAME", or "--headless" for a switch: how the option is written.
std::string spelling(const OptionSpec& option);

std::string usage();

// GNU-style: "--frames 600" and "--frames=600" alike. Unknown options,
// abbreviations of known ones, missing or empty values and words that are no
// option are refused.
RunOptions parseOptions(int argc, const char* const* argv);

}  // namespace ps::runner
