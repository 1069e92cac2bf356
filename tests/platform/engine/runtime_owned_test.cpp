// What a runtime keeps for game code (Runtime::owned): one of each type per
// runtime, made on first use, and there until the runtime's last object has
// gone, so an object's last call at the end of the run can still reach it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"

namespace ps {
namespace {

struct Count {
  int n;
};
struct OtherCount {
  int n;
};

TEST(RuntimeOwned, EachRuntimeHasOneOfEachTypeMadeAtItsFirstUse) {
  Runtime a({.dataDir = PINSLING_TEST_DATA "/engine"});
  Runtime b({.dataDir = PINSLING_TEST_DATA "/engine"});
  a.owned<Count>().n = 3;
  EXPECT_EQ(&a.owned<Count>(), &a.owned<Count>());
  EXPECT_EQ(a.owned<Count>().n, 3);
  EXPECT_EQ(a.owned<OtherCount>().n, 0) << "a type of its own is a slot of its own";
  EXPECT_EQ(b.owned<Count>().n, 0) << "the other runtime's is another";
  b.owned<Count>().n = 5;
  EXPECT_EQ(a.owned<Count>().n, 3);
}

std::vector<std::string> journal;

struct Trail {
  bool there = true;
  ~Trail() { journal.push_back("state gone"); }
};

class LastWord : public Behaviour {
 public:
  static constexpr const char* kName = "LastWord";
  static void describe(Fields<LastWord>&) {}
  void OnDestroy() override {
    journal.push_back(gameObject().runtime().owned<Trail>().there ? "object gone, state there" : "?");
  }
};

TEST(RuntimeOwned, OutlivesTheRuntimesLastObject) {
  journal.clear();
  {
    Runtime rt({.dataDir = PINSLING_TEST_DATA "/engine"});
    rt.registry().add<LastWord>();
    rt.owned<Trail>();
    rt.createObject("last").AddComponent<LastWord>();
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"object gone, state there", "state gone"}));
}

}  // namespace
}  // namespace ps
