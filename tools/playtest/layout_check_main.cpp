// Prints the layout check's findings for the scenes named (all of the build
// list when none is), one line each, and exits 1 when there is any.
//   build/layout_check [--data DIR] [SCENE ...]
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/playtest/layout_check.h"

// Exits 0 when no problem is found, 1 when there are some, and 2 when the check could not be
// carried out, so a script can tell a bad layout from a bad call.
int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  fs::path data = PINSLING_SOURCE_DATA;
  std::vector<std::string> scenes;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // A `--data` with no folder after it falls through to the unknown option below.
    if (a == "--data" && i + 1 < argc) {
      data = argv[++i];
    } else if (a == "--help") {
      std::puts("usage: layout_check [--data DIR] [SCENE ...]");
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "layout_check: unknown option %s (try --help)\n", a.c_str());
      return 2;
    } else {
      scenes.push_back(a);
    }
  }
  if (scenes.empty()) {
    std::ifstream build(data / "scenes" / "build.json");
    if (!build) {
      std::fprintf(stderr, "layout_check: cannot read %s\n", (data / "scenes" / "build.json").c_str());
      return 2;
    }
    // Parsing without exceptions gives a discarded value for broken JSON. That is no object, so it
    // ends in the same message as a missing list.
    const nlohmann::json list = nlohmann::json::parse(build, nullptr, false);
    if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array()) {
      std::fprintf(stderr, "layout_check: %s holds no list \"scenes\"\n", (data / "scenes" / "build.json").c_str());
      return 2;
    }
    for (const auto& s : list["scenes"]) scenes.push_back(s.get<std::string>());
  }
  // The process id keeps runs going on at the same time from sharing preferences files.
  const fs::path work = fs::temp_directory_path() / ("layout_check-" + std::to_string(::getpid()));
  fs::create_directories(work);
  int found = 0, clean = 0;
  for (const std::string& scene : scenes) {
    ps::layout::SceneReport r;
    // A scene that throws ends the whole run without the summary line; the work folder is removed
    // first.
    try {
      r = ps::layout::checkScene(data, work, scene);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "layout_check: %s: %s\n", scene.c_str(), e.what());
      fs::remove_all(work);
      return 2;
    }
    for (const auto& p : r.problems) std::printf("%s\n", ps::layout::describe(p).c_str());
    found += static_cast<int>(r.problems.size());
    // Adds 1 for a scene without problems, 0 otherwise.
    clean += r.problems.empty();
  }
  fs::remove_all(work);
  std::printf("%d scenes clean, %d with problems; %d problems\n", clean, static_cast<int>(scenes.size()) - clean, found);
  return found ? 1 : 0;
}
