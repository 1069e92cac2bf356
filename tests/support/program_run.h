#pragma once
// Runs a program through the shell, as a player or a package script would,
// inside a folder of its own that is gone afterwards.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/support/file_text.h"
#include "tests/support/temp_folder.h"

namespace ps::testing {

// A fresh, unique folder for one test; its runs' output lands in it.
class ProgramRunTest : public ::testing::Test {
 protected:
  struct Result {
    int code;
    std::string out, err;
  };

  // `command` is shell text: quote paths with quoted().
  Result run(const std::string& command) {
    const std::filesystem::path out = dir / "run.out", err = dir / "run.err";
    const std::string line = "(" + command + ") >" + quoted(out) + " 2>" + quoted(err) + " </dev/null";
    const int status = std::system(line.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
  }

  static std::string quoted(const std::filesystem::path& p) {
    std::string q = "'";
    for (char c : p.string()) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
  }

  static std::string slurp(const std::filesystem::path& file) { return ps::testing::slurp(file); }

  TempFolder folder{"pinsling-run"};
  std::filesystem::path dir = folder.path();
};

// The log's error entries ("<frame> error <text>") in a run's stdout.
inline bool logsAnError(const std::string& out) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.find(" error ") != std::string::npos) return true;
  return false;
}

}  // namespace ps::testing
