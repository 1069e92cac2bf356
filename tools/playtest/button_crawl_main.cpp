// Presses every button and handled key of the game's scenes, headless, and
// prints every path tried with what it led to (tools/playtest/button_crawler.h).
//
//   button_crawl                 every scene of the build list
//   button_crawl 7 MainMenu      these scenes
//   button_crawl --from 1 --to 50  a stretch of the build list
//
// The exit status is 1 when a path found a fault, 2 for a bad command line.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/playtest/button_crawler.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::vector<std::string> scenes;
  std::string from, to;
  int depth = 2;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "button_crawl: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--from") from = value();
    else if (a == "--to") to = value();
    else if (a == "--depth") depth = std::atoi(value().c_str());
    else if (a == "--help" || a == "-h") {
      std::printf("usage: button_crawl [--from SCENE] [--to SCENE] [--depth 1|2] [SCENE...]\n");
      return 0;
    } else if (a.starts_with("--")) {
      std::fprintf(stderr, "button_crawl: unknown option %s\n", a.c_str());
      return 2;
    } else scenes.push_back(a);
  }

  char work[] = "/tmp/button-crawl-XXXXXX";
  if (!::mkdtemp(work)) {
    std::fprintf(stderr, "button_crawl: cannot make a folder in /tmp\n");
    return 1;
  }
  ps::playtest::CrawlOptions options;
  options.data = PINSLING_SOURCE_DATA;
  options.work = work;
  options.depth = depth;
  ps::playtest::ButtonCrawler crawler(options);
  const std::vector<std::string> list = crawler.buildList();
  if (scenes.empty()) {
    bool in = from.empty();
    for (const std::string& s : list) {
      if (s == from) in = true;
      if (in) scenes.push_back(s);
      if (s == to) break;
    }
  }
  if (scenes.empty()) {
    std::fprintf(stderr, "button_crawl: no such scenes in %s\n", (options.data / "scenes" / "build.json").c_str());
    fs::remove_all(work);
    return 2;
  }

  const auto began = std::chrono::steady_clock::now();
  std::vector<ps::playtest::PathResult> all;
  for (const std::string& s : scenes) {
    std::vector<ps::playtest::PathResult> r = crawler.crawl(s);
    std::fputs(ps::playtest::reportText(r).c_str(), stdout);
    std::fflush(stdout);
    all.insert(all.end(), r.begin(), r.end());
  }
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  int faults = 0;
  for (const auto& p : all) faults += !p.ok();
  std::printf("%zu scenes, %zu paths tried, %d with faults, %.1f s\n", scenes.size(), all.size(), faults, took);
  fs::remove_all(work);
  return faults ? 1 : 0;
}
