// The ads manager, the remote safe-mode switch and the analytics file, through
// the real runtime and scene files, a real web server on the loopback
// interface and the desktop stand-in for the Android activity.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "game/game_runtime.h"
#include "platform/android/android_bridge.h"
#include "platform/engine/runtime.h"
#include "platform/io/analytics.h"
#include "platform/io/http_client.h"
#include "platform/platform.h"
#include "runner/driver.h"
#include "services/ad_manager.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_folder.h"

namespace ps {
namespace {

namespace fs = std::filesystem;
using loopback::Server;

// Compared exactly with what the server saw, so it must match the path written in the scene files.
const std::string kDocPath = "/morvatelsksafemode/xiaomi/10000/s.json";

// Joins the runtime, the web client and the desktop bridge. Answers from the web and the activity
// are taken in only while `play` steps frames, so a test can look at the state before and after an
// answer arrives.
class ServicesTest : public ::testing::Test {
 protected:
  // Has to be done before a scene is loaded, because the load itself may start the web request.
  void SetUp() override {
    rt.services().http = &http;
    rt.services().android = &android;
  }

  // The scene file with "http://SERVER" pointing at `base`.
  std::string scene(const std::string& name, const std::string& base) {
    std::ifstream in(fs::path(PINSLING_TEST_DATA) / "services" / "scenes" / (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    for (std::size_t at; (at = s.find("http://SERVER")) != std::string::npos;) s.replace(at, 13, base);
    fs::path file = dir / (name + ".json");
    // The temporary stream closes here, so the copy is complete before its path is handed to the
    // runtime.
    std::ofstream(file) << s;
    return file.string();
  }
  std::string scene(const std::string& name) { return scene(name, server.base()); }

  // Frames until the web request's answer has been taken in: the safe-mode
  // sequence resumed in the last of them, after that frame's Update calls.
  void framesUntilAnswered() {
    // The request must already be pending on entry, or no frame is played at all. With at least a
    // millisecond per turn, the limit gives the server some 20 seconds.
    for (int i = 0; i < 20000 && http.pending() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      play.frames();
    }
    // A fatal assertion leaves only this helper; the calling test carries on after it.
    ASSERT_EQ(http.pending(), 0u);
  }

  // Takes the full path, such as "Panel/RateUs". Hidden objects must be found too, since the tests
  // ask them for activeSelf().
  GameObject& object(const std::string& path) {
    for (const auto& o : rt.sceneObjects())
      if (o->path() == path) return *o;
    throw std::runtime_error("no object " + path);
  }
  int adManagers() const {
    int n = 0;
    for (const auto& o : rt.sceneObjects()) n += o->GetComponent<AdManager>() != nullptr;
    return n;
  }
  std::vector<std::string> errorLines() {
    std::vector<std::string> out;
    for (const auto& e : rt.log().entries())
      if (e.level == LogLevel::Error) out.push_back(e.text);
    return out;
  }

  // The order of these members matters. They are built from top to bottom, so `dir` can read
  // `folder`, and `android` and `play` can refer to `rt`. They are destroyed in reverse, so `http`
  // outlives the runtime that points to it.
  ps::testing::TempFolder folder{"pinsling-services"};
  fs::path dir = folder.path();
  Server server;
  HttpClient http;
  GameRuntime rt{{.dataDir = PINSLING_TEST_DATA "/services"}};
  DesktopAndroidBridge android{rt};
  // The frame as the runner makes it: the web's and the activity's answers
  // taken in between frames.
  runner::Driver play{rt, [this] {
    http.poll();
    android.poll();
  }};
};

// --- the safe-mode document ------------------------------------------------------

struct DocumentCase {
  const char* name;
  std::string response;          // what the server sends; empty: nothing listens
  std::optional<bool> record;    // the record's r, or no record
  std::string error;             // the one error line, or "" for none; "*": any text
};

// ServicesTest already is a GoogleTest test, so only the parameter interface is added.
class SafeModeDocumentTest : public ServicesTest, public ::testing::WithParamInterface<DocumentCase> {};

std::string ok(const std::string& body) { return Server::response(200, "OK", body); }

// A JSON object gives a record even when r is missing or no boolean; r then reads false. Other
// bodies give no record and log nothing. "NotUtf8" holds an encoded surrogate, which UTF-8
// forbids, and so loses its valid r as well. "Huge" is sound JSON padded with 71680 spaces, turned
// down for its size alone. The 403 answer says true but is not listened to.
INSTANTIATE_TEST_SUITE_P(
    Documents, SafeModeDocumentTest,
    ::testing::Values(
        DocumentCase{"On", ok("{\"r\": true, \"v\": 3}"), true, ""},
        DocumentCase{"Off", ok("{\"r\": false}"), false, ""},
        DocumentCase{"WithoutR", ok("{\"v\": 3}"), false, ""},
        DocumentCase{"RNotABoolean", ok("{\"r\": 1}"), false, ""},
        DocumentCase{"WithByteOrderMark", ok("\xEF\xBB\xBF{\"r\": true}"), true, ""},
        DocumentCase{"EmptyBody", ok(""), std::nullopt, ""},
        DocumentCase{"NotJson", ok("<html>maintenance</html>"), std::nullopt, ""},
        DocumentCase{"NotAnObject", ok("[true]"), std::nullopt, ""},
        DocumentCase{"NotUtf8", ok("{\"r\": true, \"n\": \"\xED\xA0\x80\"}"), std::nullopt, ""},
        DocumentCase{"Huge", ok("{\"r\": true, \"pad\": \"" + std::string(70 * 1024, ' ') + "\"}"), std::nullopt,
                     "Error: response too large"},
        DocumentCase{"HttpErrorStatus", Server::response(403, "Forbidden", "{\"r\": true}"), std::nullopt,
                     "Error: HTTP/1.1 403 Forbidden"},
        DocumentCase{"ConnectionRefused", "", std::nullopt, "*"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(SafeModeDocumentTest, DecidesTheSwitchAndOnlyAFailedRequestLogs) {
  const DocumentCase& c = GetParam();
  std::string base = server.base();
  // An empty response means a refused connection, so the scene is pointed at a port where nothing
  // listens. "EmptyBody" is different: its response still has a status line.
  if (c.response.empty())
    base = "http://127.0.0.1:" + std::to_string(Server::closedPort());
  else
    server.answer(kDocPath, c.response);
  rt.loadSceneNow(scene("main_menu", base));
  framesUntilAnswered();
  // One more frame, because objects are hidden by an Update call and the answer came after the
  // last one.
  play.frames();

  AdManager& ads = *AdManager::Instance(rt);
  // Fatal on a mismatch, so the record is read below only when it exists.
  ASSERT_EQ(ads.safeModeData != nullptr, c.record.has_value());
  if (c.record) {
    EXPECT_EQ(ads.safeModeData->r, *c.record);
  }
  // Without a record the switch counts as off and everything stays visible.
  const bool hidden = c.record.value_or(false);
  EXPECT_EQ(object("MoreGames").activeSelf(), !hidden);
  EXPECT_EQ(object("Panel/RateUs").activeSelf(), !hidden);
  EXPECT_TRUE(object("Play").activeSelf());

  std::vector<std::string> errors = errorLines();
  if (c.error.empty()) {
    // The streamed text is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
  } else {
    // Fatal, since the lines below index the first entry.
    ASSERT_EQ(errors.size(), 1u);
    if (c.error == "*") {
      // The wording for a refused connection is left open; there just has to be some text after
      // the prefix.
      EXPECT_GT(errors[0].size(), std::string("Error: ").size()) << errors[0];
    } else {
      EXPECT_EQ(errors[0], c.error);
    }
    // rfind with position 0 matches only at the start of the line.
    EXPECT_EQ(errors[0].rfind("Error: ", 0), 0u);
  }
}

TEST_F(ServicesTest, SafeModeOnHidesMarkedObjectsOnTheFirstFrameAfterTheAnswerAndInLaterScenes) {
  server.answer(kDocPath, ok("{\"r\": true}"));
  rt.loadSceneNow(scene("main_menu"));
  framesUntilAnswered();
  EXPECT_TRUE(object("MoreGames").activeSelf());  // this frame's Update came before the answer
  play.frames();
  EXPECT_FALSE(object("MoreGames").activeSelf());
  EXPECT_FALSE(object("Panel/RateUs").activeSelf());
  EXPECT_TRUE(object("Panel").activeSelf());

  // Unlike loadSceneNow, this only asks for the load, which a later frame carries out.
  rt.LoadScene(scene("level_selection"));
  play.frames();  // the load, at the end of the frame
  // The new scene's objects are there but have not been through an Update yet. The next frame
  // hides them by the answer fetched in the first scene.
  EXPECT_TRUE(object("MoreGames").activeSelf());
  play.frames();
  EXPECT_FALSE(object("MoreGames").activeSelf());
  EXPECT_TRUE(object("Back").activeSelf());
}

TEST_F(ServicesTest, ALaterCopyRemovesItselfAndNoSecondFetchStarts) {
  server.answer(kDocPath, ok("{\"r\": false}"));
  rt.loadSceneNow(scene("main_menu"));
  // Kept as a plain pointer to show by identity that the first manager outlives the scene change.
  AdManager* first = AdManager::Instance(rt).get();
  ASSERT_NE(first, nullptr);
  framesUntilAnswered();

  rt.LoadScene(scene("level_selection"));
  play.frames();  // loaded: the copy woke, asked to be removed, and fetched nothing
  EXPECT_EQ(http.pending(), 0u);
  EXPECT_EQ(AdManager::Instance(rt).get(), first);
  play.frames();
  // The copy's removal takes effect a frame after it was asked for, so the count is taken only
  // now.
  EXPECT_EQ(adManagers(), 1);
  EXPECT_EQ(AdManager::Instance(rt).get(), first);
  // One entry for the whole test: neither the scene change nor the copy reached the server again.
  EXPECT_EQ(server.requests(), std::vector<std::string>{kDocPath});
  EXPECT_FALSE(first->safeModeData->r);
}

TEST_F(ServicesTest, WithoutNeedSafeModeNothingIsFetchedAndNothingHides) {
  rt.loadSceneNow(scene("no_safe_mode"));
  // Checked straight after the load, the moment at which main_menu would have a request pending.
  EXPECT_EQ(http.pending(), 0u);
  play.frames(3);
  EXPECT_EQ(AdManager::Instance(rt)->safeModeData, nullptr);
  EXPECT_TRUE(object("MoreGames").activeSelf());
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(ServicesTest, TheInstanceReadsAsNoneOnceItsObjectIsGone) {
  rt.loadSceneNow(scene("no_safe_mode"));
  ASSERT_TRUE(AdManager::Instance(rt));
  rt.Destroy(&object("AdManager"));
  // Destroy takes effect in the course of a frame. After it the handle from Instance tests false
  // instead of pointing to a removed object.
  play.frames();
  EXPECT_FALSE(AdManager::Instance(rt));
}

// --- the activity bridge ---------------------------------------------------------

TEST_F(ServicesTest, ShowAdAsksTheActivityForAnInterstitialAndReleasesBothHandles) {
  rt.loadSceneNow(scene("no_safe_mode"));
  AdManager::Instance(rt)->ShowAD();
  using Call = DesktopAndroidBridge::Call;
  // Method names are compared letter for letter, so the spelling here has to stay equal to the one
  // the manager sends.
  EXPECT_EQ(android.calls(), (std::vector<Call>{{"currentActivity", "showInterisitial", {}}}));
  EXPECT_TRUE(rt.log().contains("Ad: showInterisitial"));
  // The order counts: the activity is released first, then the player class it was obtained
  // through.
  EXPECT_EQ(android.released(), (std::vector<std::string>{"currentActivity", kPlayerClass}));
  EXPECT_EQ(android.liveHandles(), 0u);
}

TEST_F(ServicesTest, TheRewardRunsTheLatestCallbackOncePerAnswerAtAFrameBoundary) {
  rt.loadSceneNow(scene("no_safe_mode"));
  AdManager& ads = *AdManager::Instance(rt);
  // Sent straight to the object, without the bridge, to show that a reward with no stored callback
  // does no harm.
  rt.SendMessage("AdManager", "showRewardedVideo", "0");  // before any request: nothing to run
  EXPECT_FALSE(android.completeRewardedVideo());

  int first = 0, second = 0;
  // Both requests reach the activity, but the second callback replaces the first.
  ads.ShowVideo([&] { ++first; }, "1");
  ads.ShowVideo([&] { ++second; }, "2");
  using Call = DesktopAndroidBridge::Call;
  EXPECT_EQ(android.calls(), (std::vector<Call>{{"currentActivity", "showRewardedVideo", {"1"}},
                                                {"currentActivity", "showRewardedVideo", {"2"}}}));

  // Two answers for two requests. Each runs the callback stored last, so `second` goes from 0 to 2
  // and `first` stays at 0.
  EXPECT_TRUE(android.completeRewardedVideo());
  EXPECT_TRUE(android.completeRewardedVideo());
  EXPECT_EQ(second, 0);  // the activity's message arrives between frames
  play.frames();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 2);
  // A further frame shows that the messages are not delivered again.
  play.frames();
  EXPECT_EQ(second, 2);
}

// `bridge` false takes the service away altogether; `released` lists the handles ShowAD must have
// given back by the time it throws, in order.
struct BridgeFaultCase {
  const char* name;
  bool bridge;
  DesktopAndroidBridge::Fault fault;
  std::vector<std::string> released;
};

class BridgeFaultTest : public ServicesTest, public ::testing::WithParamInterface<BridgeFaultCase> {};

// The later the failure, the more there is to release: nothing without a bridge, the class when
// the activity cannot be had, and both when only the method is missing.
INSTANTIATE_TEST_SUITE_P(
    Faults, BridgeFaultTest,
    ::testing::Values(BridgeFaultCase{"NoBridge", false, DesktopAndroidBridge::Fault::None, {}},
                      BridgeFaultCase{"NoCurrentActivity", true, DesktopAndroidBridge::Fault::NoActivity, {kPlayerClass}},
                      BridgeFaultCase{"NoSuchMethod", true, DesktopAndroidBridge::Fault::NoSuchMethod,
                                      {"currentActivity", kPlayerClass}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(BridgeFaultTest, PassesToTheCallerAfterReleasingWhatItObtained) {
  const BridgeFaultCase& c = GetParam();
  rt.loadSceneNow(scene("no_safe_mode"));
  if (!c.bridge) rt.services().android = nullptr;
  android.setFault(c.fault);
  AdManager& ads = *AdManager::Instance(rt);
  EXPECT_THROW(ads.ShowAD(), BridgeError);
  // Read before ShowVideo runs, so the list holds the handles of ShowAD alone.
  EXPECT_EQ(android.released(), c.released);
  EXPECT_THROW(ads.ShowVideo([] {}, "1"), BridgeError);
  EXPECT_EQ(android.liveHandles(), 0u);
  // A call that failed must not be recorded as made.
  EXPECT_TRUE(android.calls().empty());
}

// --- analytics -------------------------------------------------------------------

TEST_F(ServicesTest, AnalyticsAppendsOneLinePerEventWithTheFrameNumber) {
  fs::path file = dir / "analytics.jsonl";
  // This line must survive as the first one, which proves that the file is appended to and not
  // rewritten.
  std::ofstream(file) << "{\"event\":\"Level9\",\"frame\":1}\n";  // from an earlier run
  FileAnalytics analytics(file, rt);
  // Two frames before the first event and one more before the second give the numbers 2 and 3
  // expected below.
  play.frames();
  play.frames();
  analytics.customEvent("Level1");
  play.frames();
  analytics.customEvent("Level \"2\"");
  // Read while `analytics` is still alive, so each event must have reached the file by the time
  // customEvent returns.
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  EXPECT_EQ(lines, (std::vector<std::string>{"{\"event\":\"Level9\",\"frame\":1}", "{\"event\":\"Level1\",\"frame\":2}",
                                             "{\"event\":\"Level \\\"2\\\"\",\"frame\":3}"}));
}

TEST_F(ServicesTest, AnalyticsThatCannotWriteLogsOnceAndCarriesOn) {
  // The parent folder does not exist, so the file cannot be created.
  FileAnalytics analytics(dir / "missing-folder" / "analytics.jsonl", rt);
  analytics.customEvent("Level1");
  analytics.customEvent("Level2");
  int lines = 0;
  // Adds one for each entry that begins with this text; two failed events must leave a single one.
  for (const auto& e : rt.log().entries()) lines += e.text.rfind("Analytics: cannot write", 0) == 0;
  EXPECT_EQ(lines, 1);
  // Once the folder exists the next event is written, so an earlier failure must not switch the
  // analytics off for good.
  fs::create_directories(dir / "missing-folder");
  analytics.customEvent("Level3");
  EXPECT_TRUE(fs::exists(dir / "missing-folder" / "analytics.jsonl"));
}

}  // namespace
}  // namespace ps
