// shot_sweep: plays the shot sweep (tools/playtest/shot_sweep.h) over every
// pin level, box-throw level and launcher scene, or the scenes named, and
// writes its table; exits 1 when a fault was found.
//
//   shot_sweep [--data DIR] [--out FILE] [--unbounded] [SCENE...]
//     (default: every scene, into docs/shot_sweep.csv; "box 7" names a box-throw level)
// tools/playtest/shot_sweep.py runs several side by side and draws the table.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/playtest/shot_sweep.h"

namespace fs = std::filesystem;
using namespace ps::playtest;

int main(int argc, char** argv) {
  fs::path data = PINSLING_SOURCE_DATA;
  fs::path out = fs::path(PINSLING_SOURCE_DIR) / "docs" / "shot_sweep.csv";
  bool unbounded = false;
  std::vector<std::string> scenes;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--data" || a == "--out") && i + 1 < argc) {
      (a == "--data" ? data : out) = argv[++i];
    } else if (a == "--unbounded") {
      unbounded = true;
    } else if (a == "--help") {
      std::puts("shot_sweep [--data DIR] [--out FILE] [--unbounded] [SCENE...]");
      return 0;
    } else if (a.rfind("--", 0) == 0) {
      std::fprintf(stderr, "shot_sweep: unknown option \"%s\"\n", a.c_str());
      return 2;
    } else {
      scenes.push_back(a);
    }
  }
  if (scenes.empty()) scenes = sweptScenes();
  std::vector<Row> rows;
  for (const std::string& scene : scenes) {
    try {
      rows.push_back(sweep(data, scene, unbounded));
    } catch (const std::exception& e) {
      Row r;
      r.scene = scene;
      r.fault = std::string("cannot be swept: ") + e.what();
      rows.push_back(r);
    }
    std::printf("%s", csv({rows.back()}).substr(csv({}).size()).c_str());
    std::fflush(stdout);
  }
  std::ofstream(out) << csv(rows);
  int faults = 0;
  for (const Row& r : rows) faults += !r.fault.empty();
  std::fprintf(stderr, "shot_sweep: %zu scenes, %d with a fault; table in %s\n", rows.size(), faults, out.string().c_str());
  return faults ? 1 : 0;
}
