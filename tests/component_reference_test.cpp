// docs/components.md is written from the components' own declarations; a
// field, method or description changed without writing it again fails here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/component_reference.h"

namespace ps {
namespace {

const std::filesystem::path kReference = std::filesystem::path(PINSLING_TEST_DATA) / ".." / ".." / "docs" / "components.md";

TEST(ComponentReference, CommittedFileMatchesTheDeclarations) {
  const std::string reference = gameComponentReference();
  if (const char* write = std::getenv("PINSLING_WRITE_COMPONENT_REFERENCE"); write && std::string(write) == "1") {
    std::ofstream(kReference, std::ios::binary) << reference;
    GTEST_SKIP() << "wrote " << kReference;
  }
  std::ifstream in(kReference, std::ios::binary);
  ASSERT_TRUE(in) << "cannot read " << kReference;
  std::ostringstream committed;
  committed << in.rdbuf();
  EXPECT_EQ(committed.str(), reference)
      << kReference << " is out of date; write it again with\n"
      << "  PINSLING_WRITE_COMPONENT_REFERENCE=1 build/pinsling_tests --gtest_filter='ComponentReference.*'";
}

}  // namespace
}  // namespace ps
