// Scene and template data past the loader's limits (nesting, tree depth,
// size, numbers too large for their field) and file text quoted in messages:
// each is refused with one short SceneError naming the file and the place,
// before anything is made; data at the limits still loads.
#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/platform.h"
#include "tests/support/temp_folder.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// A component with one field of each kind of number.
class Gauge : public Behaviour {
 public:
  static constexpr const char* kName = "Gauge";
  static void describe(Fields<Gauge>& f) {
    f.field("count", &Gauge::count);
    f.field("size", &Gauge::size);
    f.field("points", &Gauge::points);
    f.field("other", &Gauge::other);
  }
  int count = 0;
  float size = 0;
  std::vector<float> points;
  Ref<GameObject> other;
};

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// `levels` objects named "a", each the only child of the one before; the
// innermost one gets `inner` as further keys.
std::string tower(int levels, const std::string& inner = "") {
  return repeat(R"({"name": "a", "children": [)", levels - 1) + R"({"name": "a")" + inner + "}" +
         repeat("]}", levels - 1);
}
std::string scene(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }
std::string gauge(const std::string& fields) {
  return scene(R"({"name": "G", "components": [{"type": "Gauge", )" + fields + "}]}");
}
// The path of the innermost object of tower(levels).
std::string towerPath(int levels) { return repeat("a/", levels - 1) + "a"; }

class SceneLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "templates");
    write("templates/Block.json", R"({"name": "Block", "components": [{"type": "Gauge", "count": 1}]})");
    rt = std::make_unique<PlatformRuntime>(Runtime::Options{.dataDir = dir});
    rt->registry().add<Gauge>();
  }
  void TearDown() override {
    rt.reset();
  }

  fs::path write(const std::string& name, const std::string& text) {
    fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  // The message that refuses `file`, having checked that nothing was made.
  std::string refusal(const fs::path& file) {
    std::size_t before = rt->objectCount();
    try {
      rt->loadSceneNow(file.string());
    } catch (const SceneError& e) {
      EXPECT_EQ(rt->objectCount(), before);
      return e.what();
    }
    ADD_FAILURE() << file << " loaded";
    return "";
  }
  // Templates C0 ... C(n-1), each read while the next one is read.
  void templateChain(int n) {
    write("templates/C0.json", R"({"name": "C0"})");
    for (int i = 1; i < n; ++i)
      write("templates/C" + std::to_string(i) + ".json",
            R"({"template": "C)" + std::to_string(i - 1) + R"(", "name": "C)" + std::to_string(i) + "\"}");
  }
  // A template of `levels` levels of objects.
  void towerTemplate(int levels) { write("templates/Tower.json", tower(levels)); }

  ps::testing::TempFolder folder{"pinsling-scene-limits"};
  fs::path dir = folder.path();
  std::unique_ptr<Runtime> rt;
};

struct BadData {
  std::string name;
  std::string text;
  std::string says;
};

// Shown by the test listing in place of the bytes of the texts.
void PrintTo(const BadData& d, std::ostream* os) { *os << d.name; }

class RefusedScene : public SceneLimitsTest, public ::testing::WithParamInterface<BadData> {};

TEST_P(RefusedScene, NamesTheFileAndThePlaceInAShortMessage) {
  towerTemplate(4);
  templateChain(kTemplateMostNesting + 1);
  fs::path file = write("bad.json", GetParam().text);
  std::string m = refusal(file);
  EXPECT_EQ(m.rfind(file.string() + ": ", 0), 0u) << m.substr(0, 300);
  EXPECT_NE(m.find(GetParam().says), std::string::npos) << m.substr(0, 300);
  EXPECT_LT(m.size(), 4000u) << m.substr(0, 300);
}

const std::string kHugeList = "[" + repeat("1,", 100000) + "1]";
const std::string kLongName = std::string(100000, 'n');

INSTANTIATE_TEST_SUITE_P(
    Loader, RefusedScene,
    ::testing::Values(
        // Nesting of the document, of the object tree, of templates.
        BadData{"ChildrenTwentyThousandDeep", scene(tower(20000)), "nested more than 100 deep"},
        BadData{"FieldValueHundredThousandDeep", gauge(R"("points": )" + repeat("[", 100000) + repeat("]", 100000)),
                "nested more than 100 deep"},
        // Escaped quotes and backslashes in a text do not hide the nesting after it.
        BadData{"DeepListAfterEscapesInAText",
                gauge(R"("comment": "a \" or a \\", "points": )" + repeat("[", 101) + repeat("]", 101)),
                "nested more than 100 deep"},
        BadData{"TreeDeeperThanItsLimit", scene(tower(kObjectTreeMostDepth + 1)),
                "object \"" + towerPath(kObjectTreeMostDepth + 1) + "\": objects are nested more than 32 levels deep"},
        BadData{"TemplatePlacedPastTheTreeLimit", scene(tower(kObjectTreeMostDepth - 2, R"(, "template": "Tower")")),
                "object \"" + towerPath(kObjectTreeMostDepth - 2) + "\": template: the template's 4 levels"},
        BadData{"TemplatesNestedPastTheirLimit", scene(R"({"template": "C16", "name": "X"})"),
                "templates are nested more than 16 deep"},
        // Numbers too large for their field.
        BadData{"IntPastItsRange", gauge(R"("count": 99999999999)"),
                "object \"G\": Gauge.count: expected a whole number from -2147483648 to 2147483647, found 99999999999"},
        BadData{"IntThatWouldWrapToASmallOne", gauge(R"("count": 4294967301)"), "Gauge.count: expected a whole number"},
        BadData{"NegativeIntPastItsRange", gauge(R"("count": -99999999999)"), "Gauge.count: expected a whole number"},
        BadData{"IntWrittenAsALargeFloat", gauge(R"("count": 1e20)"), "Gauge.count: expected a whole number"},
        BadData{"FloatPastItsRange", gauge(R"("size": 1e39)"),
                "Gauge.size: expected a number from -3.4e38 to 3.4e38, found 1e+39"},
        BadData{"FloatInAListPastItsRange", gauge(R"("points": [1, -1e39])"), "Gauge.points: expected a number from"},
        BadData{"NumberPastADouble", gauge(R"("size": 1e400)"), "a number too large to read"},
        BadData{"LayerThatWouldWrapIntoRange", scene(R"({"name": "A", "layer": 4294967301})"),
                "object \"A\": layer: expected a layer 0..31, found 4294967301"},
        BadData{"PositionPastAFloat", scene(R"({"name": "A", "position": [1e39, 0]})"), "position: expected a number from"},
        BadData{"RotationPastAFloat", scene(R"({"name": "A", "rotation": 1e39})"), "rotation: expected a number from"},
        BadData{"ScalePastAFloat", scene(R"({"name": "A", "scale": -1e39})"), "scale: expected a number from"},
        // A template's name may be replaced, but only by a name.
        BadData{"NameThatIsNotAString", scene(R"({"template": "Block", "name": 5})"), "name: expected a string, found 5"},
        // File text of any size is quoted short.
        BadData{"HugeListInAFloatField", gauge(R"("size": )" + kHugeList), "Gauge.size: expected a number, found [1,1,1"},
        BadData{"HugeStringInAnIntField", gauge(R"("count": ")" + kLongName + "\""),
                "Gauge.count: expected a whole number from -2147483648 to 2147483647, found \"nnn"},
        BadData{"LongNameWithASlash", scene(R"({"name": "/)" + kLongName + "\"}"), "object names cannot hold \"/\""},
        BadData{"LongUnknownKey", scene(R"({"name": "A", ")" + kLongName + "\": 1}"), "object \"A\": unknown key \"nnn"},
        BadData{"LongDanglingReference", gauge(R"("other": ")" + kLongName + "\""), "Gauge.other: refers to \"nnn"}),
    [](const auto& info) { return info.param.name; });

TEST_F(SceneLimitsTest, DataAtTheLimitsLoads) {
  towerTemplate(4);
  templateChain(kTemplateMostNesting);
  // The comment's lists bring the document to exactly its most nesting.
  std::string atMostNesting = R"({"comment": )" + repeat("[", kSceneMostNesting - 1) + repeat("]", kSceneMostNesting - 1) +
                              R"(, "objects": [)" + tower(kObjectTreeMostDepth) + "," +
                              tower(kObjectTreeMostDepth - 3, R"(, "template": "Tower")") + "," +
                              R"({"template": "C15", "name": "Chain"}, )" +
                              R"({"name": "G", "layer": 31, "components": [{"type": "Gauge", "count": -2147483648,
                                  "size": 3.4e38, "points": [2147483647, -3.4e38]}]}]})";
  rt->loadSceneNow(write("limits.json", atMostNesting).string());
  int levels = 1;
  for (GameObject* o = rt->Find("a"); o->childCount() > 0; o = o->child(0)) ++levels;
  EXPECT_EQ(levels, kObjectTreeMostDepth);
  Gauge* g = rt->Find("G")->GetComponent<Gauge>();
  EXPECT_EQ(g->count, -2147483648);
  EXPECT_FLOAT_EQ(g->size, 3.4e38f);
  EXPECT_EQ(g->points, (std::vector<float>{2147483647.f, -3.4e38f}));
  EXPECT_NE(rt->Find("Chain"), nullptr);
}

TEST_F(SceneLimitsTest, AFolderOrADeviceIsRefusedBeforeAnythingIsRead) {
  fs::create_directories(dir / "folder.json");
  EXPECT_NE(refusal(dir / "folder.json").find("folder.json: is a folder, not a file"), std::string::npos);
  EXPECT_NE(refusal("/dev/zero").find("/dev/zero: is a device or socket, not a file"), std::string::npos);
}

TEST_F(SceneLimitsTest, AFileLargerThanTheLimitIsRefusedUnread) {
  fs::path big = write("big.json", "");
  fs::resize_file(big, kSceneFileMostBytes + 1);  // sparse: nothing is written
  EXPECT_NE(refusal(big).find("big.json: is larger than 16 MiB"), std::string::npos);
}

// A pipe is read as a file is, and read only up to the limit.
class ScenePipeTest : public SceneLimitsTest {
 protected:
  fs::path pipe(std::string text) {
    fs::path p = dir / "pipe.json";
    EXPECT_EQ(mkfifo(p.c_str(), 0600), 0);
    writer = std::thread([p, text = std::move(text)] {
      // The reader may stop early; the write then fails instead of killing the test.
      sigset_t pipeSignal;
      sigemptyset(&pipeSignal);
      sigaddset(&pipeSignal, SIGPIPE);
      pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
      // Opened without waiting, so that a reader that never comes fails the
      // test instead of hanging it.
      int fd = -1;
      for (int tries = 0; fd < 0 && tries < 1000; ++tries) {
        fd = ::open(p.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      if (fd >= 0) ::fcntl(fd, F_SETFL, 0);
      for (std::size_t at = 0; fd >= 0 && at < text.size();) {
        ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
      }
      if (fd >= 0) ::close(fd);
    });
    return p;
  }
  void TearDown() override {
    if (writer.joinable()) writer.join();
    SceneLimitsTest::TearDown();
  }
  std::thread writer;
};

TEST_F(ScenePipeTest, IsReadLikeAFile) {
  rt->loadSceneNow(pipe(scene(R"({"name": "Piped"})")).string());
  EXPECT_NE(rt->Find("Piped"), nullptr);
}

TEST_F(ScenePipeTest, LongerThanTheLimitIsRefusedWithoutReadingItAll) {
  std::string m = refusal(pipe(std::string(kSceneFileMostBytes + (1 << 20), ' ')));
  EXPECT_NE(m.find("pipe.json: is larger than 16 MiB"), std::string::npos) << m;
}

// The entry points for text in memory make the same checks as the files'.
TEST_F(SceneLimitsTest, TextInMemoryIsCheckedAsAFileIs) {
  auto refused = [](const std::function<void()>& load) -> std::string {
    try {
      load();
    } catch (const SceneError& e) {
      return e.what();
    }
    return "loaded";
  };
  EXPECT_EQ(refused([&] { loadSceneText(*rt, scene(tower(20000)), "deep.json"); }),
            "deep.json: lists and objects are nested more than 100 deep, the most a scene or template file may nest");
  EXPECT_EQ(refused([&] { loadTemplateText(*rt, tower(kObjectTreeMostDepth + 1), "tall.json"); }).rfind(
                "tall.json: object \"" + towerPath(kObjectTreeMostDepth + 1) + "\": objects are nested", 0),
            0u);
  EXPECT_EQ(refused([&] { loadSceneText(*rt, std::string(kSceneFileMostBytes + 1, ' '), "big.json"); }).rfind(
                "big.json: is larger than 16 MiB", 0),
            0u);
  EXPECT_EQ(refused([&] { loadTemplateText(*rt, R"({"name": "T", "scale": 1e400})", "t.json"); }).rfind(
                "t.json: holds a number too large to read", 0),
            0u);

  Runtime::Staged sceneObjects = loadSceneText(*rt, scene(R"({"name": "A"}, {"name": "B"})"), "two.json");
  ASSERT_EQ(sceneObjects.size(), 2u);
  EXPECT_EQ(sceneObjects[1]->name(), "B");
  Runtime::Staged templateObjects = loadTemplateText(*rt, tower(3), "three.json");
  ASSERT_EQ(templateObjects.size(), 3u);
  EXPECT_EQ(templateObjects[2]->parent(), templateObjects[1].get());
}

}  // namespace
}  // namespace ps
