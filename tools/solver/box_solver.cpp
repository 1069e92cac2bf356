// box_solver: finds a winning throw for each box-throw level and writes the
// replays data/solutions/box/<n>.txt. Replay n starts from the "Game" scene
// (which always starts at level 1), wins levels 1 to n - 1 with their stored
// throws, pressing the banner's Next after each, and then wins level n.
//
//   box_solver [--data DIR] [--out DIR] [--from N] [--fresh] [LAST]   (default: every level, from level 1)
//   box_solver [--data DIR] [--out DIR] --margins LAST   throws each stored throw of levels 1 to LAST
//                                       with its margins (kMargins) and counts those that still win
//   box_solver [--data DIR] --probe N [--every K]   counts the candidates that win level N picked directly
//                                       (how hard it is; nothing is written)
//
// --fresh starts a new run for every throw (slower; Bullet's state then
// owes nothing to the throws tried before).
//
// Each level is searched with the level picked directly (the banner's Next
// pressed as many times in one frame), throwing candidates one after the
// other in one run, the level built afresh for each; a throw that wins
// there is kept once the whole replay up to it wins as well. Of the winning
// throws it keeps the first whose margins (the pull 2 and 4 % longer and
// shorter, turned 2 degrees either way, then wider ones) all win too, or else
// the one with the most of them, the best few also moved about themselves a
// little: a throw a finger can repeat. Levels it
// cannot win are listed; the exit code is then 1.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/solver/box_play.h"

namespace fs = std::filesystem;
using namespace ps;
using namespace ps::boxsolver;

namespace {

// Winning throws ranked by their margins before the best is taken, when none wins them all.
constexpr int kMostScored = 150;
// Of those, the best that many are moved about themselves for a throw with wider margins.
constexpr std::size_t kMostCentred = 6;

// Throws the candidates one after another at level n picked directly and
// hands each throw that wins to `won`, which says whether to go on. Returns
// how many throws were tried.
template <class Won>
int eachWinningThrow(const fs::path& data, int n, bool freshEach, Won won) {
  PickedLevel level(data, n, freshEach);
  int tried = 0;
  for (const Throw& t : candidateThrows()) {
    ++tried;
    if (level.wins(t) && !won(t)) break;
  }
  return tried;
}

// How many of a throw's margins (kMargins; then kWideMargins, counted only
// once it passes all of those) still win the level.
struct Margins {
  int near = 0;
  int wide = 0;
  bool all() const {
    return near == static_cast<int>(std::size(kMargins)) && wide == static_cast<int>(std::size(kWideMargins));
  }
  bool operator>(const Margins& o) const { return near != o.near ? near > o.near : wide > o.wide; }
};

Margins marginsWon(PickedLevel& level, const Throw& t) {
  Margins m;
  for (const Margin& g : kMargins) m.near += level.wins(perturbed(t, g.pullScale, g.turnDegrees));
  if (m.near == static_cast<int>(std::size(kMargins)))
    for (const Margin& g : kWideMargins) m.wide += level.wins(perturbed(t, g.pullScale, g.turnDegrees));
  return m;
}

// The stored throws of levels 1 to `last`, each thrown with its margins at
// its level picked directly: how many a finger's slips still win.
int margins(const fs::path& data, const fs::path& out, int last) {
  const fs::path file = out / (std::to_string(last) + ".txt");
  const std::vector<Throw> stored = readThrows(file);
  if (static_cast<int>(stored.size()) != last) {
    std::fprintf(stderr, "box_solver: %s does not hold %d throws\n", file.c_str(), last);
    return 2;
  }
  int robust = 0;
  for (int n = 1; n <= last; ++n) {
    PickedLevel level(data, n);
    const Margins m = marginsWon(level, stored[n - 1]);
    robust += m.near == static_cast<int>(std::size(kMargins));
    std::printf("level %d: %d of %zu margins win (%d of %zu wider)\n", n, m.near, std::size(kMargins), m.wide,
                std::size(kWideMargins));
    std::fflush(stdout);
  }
  std::printf("%d of %d stored throws win through every margin\n", robust, last);
  return 0;
}

// `every` > 1 throws only every that many candidates, for a quick estimate
// while a level is tuned.
int probe(const fs::path& data, int n, int every) {
  int won = 0, tried = 0, i = 0;
  PickedLevel level(data, n);
  for (const Throw& t : candidateThrows()) {
    if (i++ % every) continue;
    ++tried;
    if (!level.wins(t)) continue;
    if (won++ == 0)
      std::printf("level %d: first win press (%.2f, %.2f) release (%.2f, %.2f)\n", n, t.press.x, t.press.y,
                  t.release.x, t.release.y);
  }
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
      const int n = std::stoi(argv[++i]);
      const int every = i + 2 < argc && std::string(argv[i + 1]) == "--every" ? std::stoi(argv[i + 2]) : 1;
      return probe(data, n, every);
    } else if (a == "--margins" && i + 1 < argc) {
      if (out.empty()) out = data / "solutions" / "box";
      return margins(data, out, std::stoi(argv[++i]));
    } else if (a == "--fresh") {
      freshEach = true;
    } else if (a == "--from" && i + 1 < argc) {
      from = std::stoi(argv[++i]);
    } else if (!a.empty() && a[0] != '-') {
      last = std::stoi(a);
    } else {
      std::fprintf(stderr, "usage: box_solver [--data DIR] [--out DIR] [--from N] [--fresh] [LAST] | --probe N | --margins LAST\n");
      return 2;
    }
  }
  if (out.empty()) out = data / "solutions" / "box";
  fs::create_directories(out);
  std::vector<Throw> chain;
  if (from > 1) {
    chain = readThrows(out / (std::to_string(from - 1) + ".txt"));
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
    Margins foundMargins;
    std::string text;
    // Whether the whole replay up to level n wins with `t` as its last throw
    // (a throw that wins the picked level can still lose there).
    auto chainWins = [&](const Throw& t) {
      chain.push_back(t);
      std::vector<long> won;
      text = chainText(data, chain, &won);
      if (text.empty()) {
        chain.pop_back();
        ++lostInChain;
        return false;
      }
      // Nothing happens here; it keeps a plain headless run going until the banner is up.
      const Vec2 b = BoxRun(data).nextButton();
      text += std::to_string(won.back() + kBannerFrames) + " world move " + std::to_string(b.x) + " " +
              std::to_string(b.y) + "\n";
      found = t;
      return true;
    };
    // The middle of a winning region: of the throws that win, the one whose
    // margins win most, the first to win them all at once.
    PickedLevel neighbours(data, n, freshEach);
    std::vector<std::pair<Margins, Throw>> winners;
    const int tried = eachWinningThrow(data, n, freshEach, [&](const Throw& candidate) {
      const Throw t = asStored(candidate);
      const Margins m = marginsWon(neighbours, t);
      if (m.all() && chainWins(t)) {
        foundMargins = m;
        return false;
      }
      if (!m.all()) winners.push_back({m, t});
      return static_cast<int>(winners.size()) < kMostScored;
    });
    if (!found) {
      std::stable_sort(winners.begin(), winners.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
      // Off the grid: the best few moved about themselves, turned and
      // pulled a little, towards the middle of their winning region.
      std::vector<std::pair<Margins, Throw>> moved;
      for (std::size_t i = 0; i < std::min<std::size_t>(winners.size(), kMostCentred); ++i)
        for (float turn = -3.f; turn <= 3.f; turn += 1.f)
          for (float pull = 0.94f; pull <= 1.061f; pull += 0.03f) {
            const Throw c = asStored(perturbed(winners[i].second, pull, turn));
            if (!neighbours.wins(c)) continue;
            const Margins m = marginsWon(neighbours, c);
            if (m > winners[i].first) moved.push_back({m, c});
          }
      std::stable_sort(moved.begin(), moved.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
      moved.insert(moved.end(), winners.begin(), winners.end());
      std::stable_sort(moved.begin(), moved.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
      winners = std::move(moved);
      for (const auto& [m, t] : winners)
        if (chainWins(t)) {
          foundMargins = m;
          break;
        }
    }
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
    std::printf("level %d: press (%.2f, %.2f) release (%.2f, %.2f) after %d tried, %d of %zu margins (%d wider)\n", n,
                found->press.x, found->press.y, found->release.x, found->release.y, tried, foundMargins.near,
                std::size(kMargins), foundMargins.wide);
    std::fflush(stdout);
  }
  return unsolved.empty() ? 0 : 1;
}
