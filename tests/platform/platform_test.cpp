// The platform put together: which physics worlds a runtime has, as the two
// physics folders' `of` tell it.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/physics2d/world.h"
#include "platform/physics3d/world.h"

namespace ps {
namespace {

struct WorldsCase {
  const char* name;
  std::function<std::unique_ptr<Runtime>()> make;
  bool has2d, has3d;
};

std::ostream& operator<<(std::ostream& o, const WorldsCase& c) { return o << c.name; }

std::unique_ptr<Runtime> plain() { return std::make_unique<Runtime>(Runtime::Options{}); }

class PhysicsOf : public ::testing::TestWithParam<WorldsCase> {};

// Both answer alike: the runtime's own world, or null when it has none, never
// a throw and never another runtime's world.
TEST_P(PhysicsOf, GivesTheRuntimesOwnWorldOrNull) {
  const WorldsCase& c = GetParam();
  std::unique_ptr<Runtime> a = c.make(), b = c.make();
  Physics2D* a2 = Physics2D::of(*a);
  Physics3D* a3 = Physics3D::of(*a);
  EXPECT_EQ(a2 != nullptr, c.has2d);
  EXPECT_EQ(a3 != nullptr, c.has3d);
  if (a2) {
    EXPECT_EQ(&a2->runtime(), a.get());
    EXPECT_EQ(Physics2D::of(*a), a2) << "the same world each time";
    EXPECT_NE(Physics2D::of(*b), a2) << "each runtime has a world of its own";
  }
  if (a3) {
    EXPECT_EQ(&a3->runtime(), a.get());
    EXPECT_EQ(Physics3D::of(*a), a3) << "the same world each time";
    EXPECT_NE(Physics3D::of(*b), a3) << "each runtime has a world of its own";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Platform, PhysicsOf,
    ::testing::Values(
        WorldsCase{"PlainRuntime", plain, false, false},
        WorldsCase{"PlatformRuntime", [] { return std::unique_ptr<Runtime>(new PlatformRuntime({})); }, true, true},
        WorldsCase{"Only2D",
                   [] {
                     auto rt = plain();
                     rt->addSystem(std::make_unique<Physics2D>(*rt));
                     return rt;
                   },
                   true, false},
        WorldsCase{"Only3D",
                   [] {
                     auto rt = plain();
                     rt->addSystem(std::make_unique<Physics3D>(*rt));
                     return rt;
                   },
                   false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ps
