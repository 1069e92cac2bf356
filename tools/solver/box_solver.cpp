// box_solver: finds a winning throw for each box-throw level and writes the
// replays data/solutions/box/<n>.txt. Replay n starts from the "Game" scene
// (which always starts at level 1), wins levels 1 to n - 1 with their stored
// throws, pressing the banner's Next after each, and then wins level n.
//
//   box_solver [--data DIR] [--out DIR] [--from N] [--fresh] [LAST]   (default: every level, from level 1)
//   box_solver [--data DIR] --probe N   counts the candidates that win level N picked directly
//                                       (how hard it is; nothing is written)
//
// --fresh starts a new run for every throw (slower; Bullet's state then
// owes nothing to the throws tried before).
//
// Each level is searched with the level picked directly (the banner's Next
// pressed as many times in one frame), throwing candidates one after the
// other in one run, the level built afresh for each; a throw that wins
// there is kept once the whole replay up to it wins as well. Levels it
// cannot win are listed; the exit code is then 1.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/solver/box_play.h"

namespace fs = std::filesystem;
using namespace ps;
using namespace ps::boxsolver;

namespace {

// The throws already stored, read back from the last replay: its throws
// are the groups of a down, moves and an up over the throw area.
std::vector<Throw> storedThrows(const fs::path& file) {
  std::vector<Throw> out;
  std::ifstream in(file);
  std::string line;
  Throw t;
  while (std::getline(in, line)) {
    long f;
    char kind[8];
    float x, y;
    if (std::sscanf(line.c_str(), "%ld world %7s %f %f", &f, kind, &x, &y) != 4) continue;
    if (y > -2.4f) continue;  // the banner's Next
    if (std::string(kind) == "down") t.press = {x, y};
    if (std::string(kind) == "up") t.release = {x, y}, out.push_back(t);
  }
  return out;
}

// Throws the candidates one after another at level n picked directly, each
// at the level built afresh (as its first throw in the whole replay meets
// it), and hands each throw that wins to `won`, which says whether to go on.
// A won run is over, so the search goes on in a fresh one; `freshEach` makes
// a fresh run for every throw. Returns how many throws were tried.
template <class Won>
int eachWinningThrow(const fs::path& data, int n, bool freshEach, Won won) {
  auto fresh = [&] {
    auto r = std::make_unique<BoxRun>(data);
    r->playUntilWon("", 1, 2, -1);
    r->pickLevel(n - 1);
    return r;
  };
  std::unique_ptr<BoxRun> run = fresh();
  int tried = 0;
  long at = 12;
  for (const Throw& t : candidateThrows()) {
    ++tried;
    if (freshEach && tried > 1) run = fresh(), at = 12;
    run->rebuildLevel();
    at = alignedFrame(std::max(at, run->frame() + 3));
    if (run->playUntilWon(throwLines(at, t), run->frame() + 1, at + kDragFrames + kFlightFrames, n - 1)) {
      if (!won(t)) break;
      run = fresh();
      at = 12;
    }
    at = run->frame() + 2;
  }
  return tried;
}

int probe(const fs::path& data, int n) {
  int won = 0;
  const int tried = eachWinningThrow(data, n, false, [&](const Throw& t) {
    if (won++ == 0)
      std::printf("level %d: first win press (%.2f, %.2f) release (%.2f, %.2f)\n", n, t.press.x, t.press.y,
                  t.release.x, t.release.y);
    return true;
  });
  std::printf("level %d: %d of %d candidates win (%.4f)\n", n, won, tried, static_cast<double>(won) / tried);
  return won ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path data = PINSLING_SOURCE_DATA;
  fs::path out;
  int from = 1, last = 64;
  bool freshEach = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--data" || a == "--out") && i + 1 < argc) {
      (a == "--data" ? data : out) = argv[++i];
    } else if (a == "--probe" && i + 1 < argc) {
      return probe(data, std::stoi(argv[++i]));
    } else if (a == "--fresh") {
      freshEach = true;
    } else if (a == "--from" && i + 1 < argc) {
      from = std::stoi(argv[++i]);
    } else if (!a.empty() && a[0] != '-') {
      last = std::stoi(a);
    } else {
      std::fprintf(stderr, "usage: box_solver [--data DIR] [--out DIR] [--from N] [--fresh] [LAST] | --probe N\n");
      return 2;
    }
  }
  if (out.empty()) out = data / "solutions" / "box";
  fs::create_directories(out);
  std::vector<Throw> chain;
  if (from > 1) {
    chain = storedThrows(out / (std::to_string(from - 1) + ".txt"));
    if (static_cast<int>(chain.size()) != from - 1) {
      std::fprintf(stderr, "box_solver: %s does not hold %d throws\n",
                   (out / (std::to_string(from - 1) + ".txt")).c_str(), from - 1);
      return 2;
    }
  }
  std::vector<int> unsolved;
  for (int n = from; n <= last; ++n) {
    int lostInChain = 0;
    std::optional<Throw> found;
    std::string text;
    // A throw that wins the picked level but not at the end of the whole
    // replay is skipped.
    const int tried = eachWinningThrow(data, n, freshEach, [&](const Throw& t) {
      chain.push_back(t);
      std::vector<long> won;
      text = chainText(data, chain, &won);
      if (text.empty()) {
        chain.pop_back();
        ++lostInChain;
        return true;
      }
      // Nothing happens here; it keeps a plain headless run going until the banner is up.
      const Vec2 b = BoxRun(data).nextButton();
      text += std::to_string(won.back() + kBannerFrames) + " world move " + std::to_string(b.x) + " " +
              std::to_string(b.y) + "\n";
      found = t;
      return false;
    });
    if (!found) {
      std::printf("level %d: no winning throw in %d tried (%d won picked directly, lost in the whole replay)\n", n,
                  tried, lostInChain);
      unsolved.push_back(n);
      break;  // later replays pass through this level
    }
    std::ofstream f(out / (std::to_string(n) + ".txt"));
    f << "# Box-throw level " << n << ": a winning throw found by box_solver (" << tried << " tried).\n"
      << "# From the \"Game\" scene: levels 1 to " << n << " won in turn by their stored throws, the banner's\n"
      << "# Next pressed after each one before the last, in world units of the throw plane (z = 0).\n"
      << text;
    std::printf("level %d: press (%.2f, %.2f) release (%.2f, %.2f) after %d tried\n", n, found->press.x,
                found->press.y, found->release.x, found->release.y, tried);
    std::fflush(stdout);
  }
  return unsolved.empty() ? 0 : 1;
}
