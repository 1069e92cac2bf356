// The replay reader on any text. It either refuses the text with a
// ReplayError naming the line, or gives events a run can play: frames from 1
// up in the order the runner walks them, and a last frame the headless runner
// can reach and go past. Either way it reads a line at a time, so it never
// needs a large block of memory, however long a line the text holds.
#include <istream>
#include <streambuf>
#include <string>

#include "runner/replay.h"
#include "fuzz/fault.h"
#include "fuzz/input_text.h"
#include "fuzz/largest_allocation.h"

namespace {

constexpr const char* kName = "fuzz.txt";

// The headless runner stops this many frames after the last event.
constexpr long kHeadlessTail = 60;
// No replay is meant to keep a run going for years: 2^32 frames is over two
// years at 60 frames a second. The reader must refuse frames long before
// that (its own ceiling is documented in docs/input-format.md).
constexpr long kLongestRun = 1L << 32;
// A reader that keeps its lines short needs nothing near this; one that takes
// a whole line of any length into memory needs more on a long enough line
// (fuzz/make_reproducers.sh writes one of 16 MiB).
constexpr std::size_t kLargestBlock = 8u << 20;

// Reads the fuzzer's bytes in place, so a large input is not copied first and
// the allocations seen are the reader's own.
class BytesIn : public std::streambuf {
 public:
  explicit BytesIn(std::string_view bytes) {
    char* begin = const_cast<char*>(bytes.data());
    setg(begin, begin, begin + bytes.size());
  }
};

bool namesTheLine(std::string_view message) {
  const std::string head = std::string(kName) + ":";
  if (!message.starts_with(head)) return false;
  std::size_t at = head.size();
  while (at < message.size() && message[at] >= '0' && message[at] <= '9') ++at;
  return at > head.size() && message.substr(at).starts_with(": ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using ps::runner::Replay;
  BytesIn buffer(ps::fuzz::asText(data, size));
  std::istream in(&buffer);
  Replay replay;
  std::string refusal;
  bool refused = false;
  const std::size_t largest = ps::fuzz::LargestAllocation::during([&] {
    try {
      replay = Replay::parse(in, kName);
    } catch (const ps::runner::ReplayError& e) {
      refused = true;
      refusal = std::string_view(e.what()).substr(0, 400);
    }
  });
  if (largest >= kLargestBlock)
    ps::fuzz::fault("the reader took a block of memory this large", std::to_string(largest) + " bytes");
  if (refused) {
    if (!namesTheLine(refusal)) ps::fuzz::fault("a refusal that does not start with \"FILE:LINE: \"", refusal);
    return 0;
  }
  const auto& events = replay.events();
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (events[i].frame < 1) ps::fuzz::fault("an event before frame 1");
    if (i > 0 && (events[i - 1].frame > events[i].frame ||
                  (events[i - 1].frame == events[i].frame && events[i - 1].line >= events[i].line)))
      ps::fuzz::fault("events out of frame order, or a frame's events out of file order");
  }
  // The runner's own sum: signed, so an overflow is caught by the sanitizer.
  const long frames = replay.lastFrame() + kHeadlessTail;
  if (frames > kLongestRun)
    ps::fuzz::fault("a replay that makes a headless run last for years", std::to_string(frames) + " frames");
  return 0;
}
