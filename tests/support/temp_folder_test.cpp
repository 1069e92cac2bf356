// The tests' temporary folders: each is its own, and nothing of it is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace ps::testing {
namespace {

namespace fs = std::filesystem;

TEST(TempFolder, IsANewEmptyFolderOfItsOwnEachTime) {
  const TempFolder a{"pinsling-same-stem"}, b{"pinsling-same-stem"};
  EXPECT_NE(a.path(), b.path());
  for (const TempFolder* f : {&a, &b}) {
    EXPECT_TRUE(fs::is_directory(f->path())) << f->path();
    EXPECT_TRUE(fs::is_empty(f->path())) << f->path();
    EXPECT_EQ(f->path().parent_path(), fs::temp_directory_path());
  }
}

TEST(TempFolder, TakesEverythingInItAlongWhenItGoes) {
  fs::path gone;
  {
    const TempFolder f{"pinsling-gone"};
    gone = f.path();
    fs::create_directories(f / "art" / "deep");
    std::ofstream(f / "art" / "deep" / "picture.png") << "x";
    fs::create_directory_symlink(fs::temp_directory_path(), f / "link");
  }
  EXPECT_FALSE(fs::exists(gone)) << gone;
  EXPECT_TRUE(fs::is_directory(fs::temp_directory_path()));  // a link inside is removed, not followed
}

}  // namespace
}  // namespace ps::testing
