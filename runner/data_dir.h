#pragma once
// Where the game's data folder (scenes, templates, art, sounds) is found.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace ps::runner {

// No data folder to run on; the message names the places that were tried.
class DataDirError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The first of: `fromCommandLine` (--data; empty when not given), the
// environment's PINSLING_DATA (empty counts as unset), and share/pinsling
// beside the program's bin folder, the layout both an install and the build
// folder have. A folder named by the user that does not exist is an error, not
// a reason to look further: the user meant that one.
std::filesystem::path findDataDir(const std::string& fromCommandLine);

}  // namespace ps::runner
