#pragma once
// Runs a program through the shell, as a player or a package script would,
// inside a folder of its own that is gone afterwards.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ps::testing {

// A fresh, unique folder for one test; its runs' output lands in it.
class ProgramRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = (std::filesystem::temp_directory_path() / "pinsling-run-XXXXXX").string();
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    dir = name;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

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

  static std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path dir;
};

// The log's error entries ("<frame> error <text>") in a run's stdout.
inline bool logsAnError(const std::string& out) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.find(" error ") != std::string::npos) return true;
  return false;
}

}  // namespace ps::testing
