#include "tools/solver/shot_search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "tools/solver/perturb.h"

namespace ps::solver {
namespace {

struct Trial {
  Shot shot;
  Outcome outcome;
  int knocked = -1;  // pins this shot took out; -1 for a shot that never ended
};

struct Grid {
  float firstAngle, lastAngle, angleStep;  // degrees of the launch above the horizontal
  float shortest, longest, lengthStep;     // pull lengths in world units
};

// Coarse first; the fine grid only when the coarse one finds no win.
constexpr Grid kCoarse{-15.f, 85.f, 5.f, 0.8f, 2.0f, 0.15f};
constexpr Grid kFine{-15.f, 87.5f, 2.5f, 0.75f, 2.0f, 0.075f};

runner::Replay parsed(const std::string& text, const std::string& name) {
  std::istringstream in(text);
  return runner::Replay::parse(in, name);
}

class Search {
 public:
  Search(LevelPlay& level, const SearchLimits& limits) : level_(level), limits_(limits) {}

  int plays = 0;
  // The win that kept the most margins, for when none keeps them all.
  std::optional<Solution> fragile;
  // The first win that kept the five, though not the wider pulls.
  std::optional<Solution> narrow;

  // Greedy from the second ball on; the first ball tries its few best shots
  // in turn, since a shot that takes many pins can leave the rest out of reach.
  std::optional<Solution> run(const Grid& grid) {
    std::vector<Shot> shots;
    for (const Trial& first : best(shots, level_.pins(), grid, limits_.quick ? 1 : kFirstBallChoices)) {
      shots = {first.shot};
      if (std::optional<Solution> s = carryOn(shots, first, grid)) return s;
    }
    return std::nullopt;
  }

 private:
  static constexpr std::size_t kFirstBallChoices = 3;
  static constexpr int kNeighbours = 4;
  // Centring a near win: how many of them, how far a step goes, how many steps.
  static constexpr std::size_t kCentred = 4;
  static constexpr float kCentringDegrees = 0.7f;
  static constexpr float kCentringShare = 0.007f;
  static constexpr int kCentringSteps = 6;
  // Mapping about a win: how many wins, the steps and their count each way,
  // and how many of the middles found are tried.
  static constexpr std::size_t kMapped = 6;
  static constexpr float kMapDegrees = 0.4f;
  static constexpr float kMapShare = 0.005f;
  static constexpr int kMapAngleSteps = 8;
  static constexpr int kMapLengthSteps = 8;
  static constexpr std::size_t kMapTried = 6;

  std::optional<Solution> carryOn(std::vector<Shot>& shots, Trial t, const Grid& grid) {
    for (int ball = 1;; ++ball) {
      if (limits_.trace)
        std::fprintf(stderr, "  ball %d: release (%.3f, %.3f) after %ld frames, tap %ld, leaves %d pins%s\n", ball,
                     t.shot.release.x, t.shot.release.y, t.shot.wait, t.shot.tap, t.outcome.pinsLeft,
                     t.outcome.won ? ", a win" : "");
      if (t.outcome.won) return Solution{shots, t.outcome, plays, static_cast<int>(witnessMargins().size())};
      if (t.knocked < 0 || t.outcome.lost || ball >= level_.balls()) return std::nullopt;
      std::vector<Trial> next = best(shots, t.outcome.pinsLeft, grid, 1);
      if (next.empty()) return std::nullopt;
      t = next.front();
      shots.push_back(t.shot);
    }
  }

  Trial trial(std::vector<Shot>& shots, int standing, Shot shot) {
    Trial t;
    t.shot = shot;
    shots.push_back(t.shot);
    t.outcome = level_.play(shots);
    shots.pop_back();
    ++plays;
    if (!t.outcome.stuck && t.outcome.shotsMade == static_cast<int>(shots.size()) + 1)
      t.knocked = t.outcome.won ? standing : standing - t.outcome.pinsLeft;
    return t;
  }

  // Neighbouring pulls that do at least as well.
  int neighbours(std::vector<Shot>& shots, int standing, const Trial& t) {
    int good = 0;
    const float d = limits_.nudge;
    for (Vec2 step : {Vec2{d, 0}, Vec2{-d, 0}, Vec2{0, d}, Vec2{0, -d}}) {
      Shot moved = t.shot;
      moved.release = {t.shot.release.x + step.x, t.shot.release.y + step.y};
      Trial n = trial(shots, standing, moved);
      good += t.outcome.won ? n.outcome.won : n.knocked >= t.knocked;
    }
    return good;
  }

  // The margins under which the play so far, replayed from its events as a
  // file would give them, still does what it did: a win still wins; a shot
  // that leaves pins leaves as many, with the next ball on the sling when the
  // next press comes.
  int margins(const Trial& t) {
    int kept = 0;
    if (t.outcome.won) {
      const std::string text = witnessEvents(t.outcome, level_.rest());
      for (const Perturbation& p : witnessMargins()) {
        kept += replayWinsClean(level_.dataDir(), level_.scene(), text, p);
        ++plays;
      }
      // A win that keeps the five only just may lose them where a float's
      // last bits come out otherwise (another build, another processor):
      // the pulls' wider margins must win too, or it counts one short.
      narrow_ = false;
      if (kept == static_cast<int>(witnessMargins().size()))
        for (const Perturbation& p : widerMargins()) {
          if (p.delay != 0) continue;
          ++plays;
          if (!replayWinsClean(level_.dataDir(), level_.scene(), text, p)) {
            narrow_ = true;
            return kept - 1;
          }
        }
      return kept;
    }
    const runner::Replay replay = parsed(t.outcome.replay, level_.scene());
    for (const Perturbation& p : witnessMargins()) {
      const ReplayState s =
          replayUntil(level_.dataDir(), level_.scene(), perturbed(replay, p), t.outcome.frames + std::max(0L, p.delay));
      kept += !s.won && !s.lost && s.pinsLeft == t.outcome.pinsLeft && s.ballsLeft == t.outcome.ballsLeft &&
              s.ballOnSling;
      ++plays;
    }
    return kept;
  }

  struct Timing {
    long wait, tap;
  };

  // When to shoot and when to tap, tried for every pull of the grid: the
  // plain shot first, so that a level without clockwork or taps costs no more.
  std::vector<Timing> timings() const {
    std::vector<long> waits{0}, taps{-1};
    if (level_.timed()) {
      if (limits_.quick) waits.insert(waits.end(), {45, 90});
      else waits.insert(waits.end(), {20, 40, 60, 90, 120});
    }
    if (level_.tappable()) {
      if (limits_.quick) taps.insert(taps.end(), {12, 35});
      else taps.insert(taps.end(), {5, 15, 30, 50, 75});
    }
    std::vector<Timing> out;
    for (long w : waits)
      for (long t : taps) out.push_back({w, t});
    return out;
  }

  bool onScreen(Vec2 p) const {
    return std::abs(p.x) <= limits_.viewHalfWidth - 0.1f && std::abs(p.y) <= limits_.viewHalfHeight - 0.1f;
  }

  // A win that keeps the five but not the wider pulls: the witness when no
  // win keeps those too.
  void keepNarrow(const std::vector<Shot>& shots, const Trial& t) {
    if (!narrow_ || narrow) return;
    std::vector<Shot> all = shots;
    all.push_back(t.shot);
    narrow = Solution{all, t.outcome, 0, static_cast<int>(witnessMargins().size())};
  }

  void keepFragile(const std::vector<Shot>& shots, const Trial& t, int kept) {
    if (fragile && fragile->marginsKept >= kept) return;
    std::vector<Shot> all = shots;
    all.push_back(t.shot);
    fragile = Solution{all, t.outcome, 0, kept};
  }

  struct Near {
    Trial trial;
    int kept;
  };

  // From a win that keeps some margins towards the middle of the pulls that
  // win: the grid is coarser than the margins, and a win found at the edge
  // of its patch of pulls may have a steady one a fraction of a degree away.
  // Steps of angle and length, to the neighbour that keeps the most, while
  // that is more.
  std::optional<Trial> centre(std::vector<Shot>& shots, int standing, Near from) {
    const int all = static_cast<int>(witnessMargins().size());
    const Vec2 rest = level_.rest();
    for (int step = 0; step < kCentringSteps; ++step) {
      const Vec2 d{rest.x - from.trial.shot.release.x, rest.y - from.trial.shot.release.y};
      const float len = std::sqrt(d.x * d.x + d.y * d.y), angle = std::atan2(d.y, d.x);
      Near bestNear = from;
      for (float da : {-1.f, 0.f, 1.f})
        for (float dl : {-1.f, 0.f, 1.f}) {
          if (da == 0.f && dl == 0.f) continue;
          const float a = angle + da * kCentringDegrees * 3.14159265f / 180.f;
          const float l = len * (1.f + dl * kCentringShare);
          Shot moved = from.trial.shot;
          moved.release = {rest.x - l * std::cos(a), rest.y - l * std::sin(a)};
          if (!onScreen(moved.release)) continue;
          Trial t = trial(shots, standing, moved);
          if (!t.outcome.won) continue;
          const int kept = margins(t);
          keepNarrow(shots, t);
          if (kept > bestNear.kept) bestNear = {t, kept};
          if (kept == all) return t;
        }
      if (bestNear.kept <= from.kept) return std::nullopt;
      keepFragile(shots, bestNear.trial, bestNear.kept);
      from = bestNear;
    }
    return std::nullopt;
  }

  // The pulls about a win, a step of angle and of length apart, mapped for
  // whether they win; a pull whose box of a margin's width each way wins
  // whole is tried first, the widest first. The grid's wins sit where its
  // coarse steps fell, often on the edge of a patch a hand could hit.
  std::optional<Trial> widest(std::vector<Shot>& shots, int standing, const Trial& from) {
    const int all = static_cast<int>(witnessMargins().size());
    const Vec2 rest = level_.rest();
    const Vec2 d{rest.x - from.shot.release.x, rest.y - from.shot.release.y};
    const float len = std::sqrt(d.x * d.x + d.y * d.y), angle = std::atan2(d.y, d.x);
    constexpr int kA = kMapAngleSteps, kL = kMapLengthSteps;
    std::vector<Trial> map((2 * kA + 1) * (2 * kL + 1));
    auto at = [&](int i, int j) -> Trial& { return map[(i + kA) * (2 * kL + 1) + (j + kL)]; };
    for (int i = -kA; i <= kA; ++i)
      for (int j = -kL; j <= kL; ++j) {
        const float a = angle + static_cast<float>(i) * kMapDegrees * 3.14159265f / 180.f;
        const float l = len * (1.f + static_cast<float>(j) * kMapShare);
        Shot moved = from.shot;
        moved.release = {rest.x - l * std::cos(a), rest.y - l * std::sin(a)};
        if (onScreen(moved.release)) at(i, j) = trial(shots, standing, moved);
      }
    // 1° and 1 % each way, and a step beyond.
    const int reachA = static_cast<int>(std::ceil(1.f / kMapDegrees)) + 1;
    const int reachL = static_cast<int>(std::ceil(0.01f / kMapShare)) + 1;
    std::vector<std::pair<int, std::pair<int, int>>> ranked;
    for (int i = -kA; i <= kA; ++i)
      for (int j = -kL; j <= kL; ++j) {
        if (!at(i, j).outcome.won) continue;
        int wins = 0;
        for (int di = -reachA; di <= reachA; ++di)
          for (int dj = -reachL; dj <= reachL; ++dj) {
            const int a = i + di, b = j + dj;
            wins += a >= -kA && a <= kA && b >= -kL && b <= kL && at(a, b).outcome.won;
          }
        ranked.push_back({wins, {i, j}});
      }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t k = 0; k < ranked.size() && k < kMapTried; ++k) {
      const Trial& t = at(ranked[k].second.first, ranked[k].second.second);
      const int kept = margins(t);
      keepNarrow(shots, t);
      keepFragile(shots, t, kept);
      if (kept == all) return t;
    }
    return std::nullopt;
  }

  // The `count` best shots after `shots`. A win that keeps every margin ends
  // the search at once when its neighbours win too; one that does not is no
  // win here (it is kept aside in `fragile`), nor a shot to go on from.
  std::vector<Trial> best(std::vector<Shot>& shots, int standing, const Grid& g, std::size_t count) {
    const Vec2 rest = level_.rest();
    const int all = static_cast<int>(witnessMargins().size());
    std::vector<Trial> tried;
    Trial bestWin;
    int bestWinNeighbours = -1;
    std::vector<Near> near;  // wins that keep some margins, not all
    for (const Timing& when : timings())
      for (float a = g.firstAngle; a <= g.lastAngle + 1e-3f; a += g.angleStep) {
        const float rad = a * 3.14159265f / 180.f;
        for (float len = g.longest; len >= g.shortest - 1e-3f; len -= g.lengthStep) {
          // The ball flies away from the pull: pull back and down to throw up and forward.
          Vec2 release{rest.x - len * std::cos(rad), rest.y - len * std::sin(rad)};
          if (!onScreen(release)) continue;
          Trial t = trial(shots, standing, {release, when.wait, when.tap});
          if (t.outcome.won) {
            const int kept = margins(t);
            keepNarrow(shots, t);
            if (kept < all) {
              keepFragile(shots, t, kept);
              near.push_back({t, kept});
              continue;
            }
            const int n = neighbours(shots, standing, t);
            if (n > bestWinNeighbours ||
                (n == bestWinNeighbours && t.outcome.ballsLeft > bestWin.outcome.ballsLeft)) {
              bestWin = t;
              bestWinNeighbours = n;
            }
            if (n == kNeighbours) return {bestWin};
            continue;
          }
          tried.push_back(t);
        }
      }
    if (bestWinNeighbours >= 0) return {bestWin};
    // No steady win on the grid: look beside the wins that came closest.
    std::stable_sort(near.begin(), near.end(), [](const Near& a, const Near& b) { return a.kept > b.kept; });
    for (std::size_t i = 0; i < near.size() && i < kCentred; ++i)
      if (std::optional<Trial> t = centre(shots, standing, near[i])) return {*t};
    // Nor beside them: map the pulls around each win finely and try the
    // middles of the widest patches that win.
    for (std::size_t i = 0; i < near.size() && i < kMapped; ++i)
      if (std::optional<Trial> t = widest(shots, standing, near[i].trial)) return {*t};
    std::stable_sort(tried.begin(), tried.end(), [](const Trial& a, const Trial& b) { return a.knocked > b.knocked; });
    // Pins taken out count first; a shot that keeps its margins and whose
    // neighbours do as well is worth about two pins more.
    std::vector<std::pair<float, Trial>> scored;
    for (std::size_t i = 0; i < tried.size() && i < count + 4; ++i) {
      if (tried[i].knocked < 0) break;
      const float score = static_cast<float>(tried[i].knocked) + 0.4f * static_cast<float>(margins(tried[i])) +
                          0.1f * static_cast<float>(neighbours(shots, standing, tried[i]));
      scored.emplace_back(score, tried[i]);
    }
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Trial> picks;
    for (std::size_t i = 0; i < scored.size() && i < count; ++i) picks.push_back(scored[i].second);
    return picks;
  }

  LevelPlay& level_;
  SearchLimits limits_;
  bool narrow_ = false;  // the last win judged kept the five but lost a wider pull
};

}  // namespace

std::optional<Solution> solve(LevelPlay& level, const SearchLimits& limits, int* spent) {
  Search search(level, limits);
  std::optional<Solution> s = search.run(kCoarse);
  if (!s && !limits.quick) s = search.run(kFine);
  if (!s) s = search.narrow;
  if (!s) s = search.fragile;
  if (spent) *spent = search.plays;
  if (s) s->plays = search.plays;
  return s;
}

}  // namespace ps::solver
