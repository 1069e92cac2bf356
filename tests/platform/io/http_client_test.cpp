// The web request against a real server on the loopback interface.
#include <cctype>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/io/http_client.h"
#include "tests/support/loopback_server.h"

namespace ps {
namespace {

using loopback::Server;

// What the runner does between frames, until the request is done (or the
// bound runs out, which fails the test rather than hanging it).
void pollUntilDone(HttpClient& http, const HttpRequest& r) {
  // The bound is 20000 rounds of at least one millisecond, so twenty seconds or a little more. A
  // request that is already done is not polled again, and nothing but poll() drives the client
  // here. The ASSERT after the loop leaves this helper alone: the calling test goes on to its own
  // checks.
  for (int i = 0; i < 20000 && !r.done(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http.poll();
  }
  ASSERT_TRUE(r.done()) << r.url();
}

// The response and the body are std::string rather than C strings, because one case carries a zero
// byte. The name becomes part of the test's name, so it has to keep to letters, digits and
// underscores.
struct AnswerCase {
  const char* name;
  std::string response;  // what the server sends for /doc
  bool success;
  long status;
  std::string body;   // checked on success
  std::string error;  // empty: none expected
};

class HttpAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

// 65536 bytes is the largest body the client is expected to take. The cases below use it as it
// stands, which must pass, and with one more byte, which must fail.
const std::string kLimit(64 * 1024, 'x');

// The first body is built with its length, 8, because the plain constructor would stop at the zero
// byte after five characters. Both oversize cases expect status 200 along with an error: the
// status line had arrived before the body was given up. One is a single byte over the limit, the
// other sends 100 KiB through unsized(), so a check of the announced length alone would not pass
// both.
INSTANTIATE_TEST_SUITE_P(
    Answers, HttpAnswerTest,
    ::testing::Values(
        AnswerCase{"BodyBytesAsSent", Server::response(200, "OK", std::string("{\"r\":\0\xff}", 8)), true, 200,
                   std::string("{\"r\":\0\xff}", 8), ""},
        AnswerCase{"EmptyBody", Server::response(200, "OK", ""), true, 200, "", ""},
        AnswerCase{"BodyOfExactlyTheLimit", Server::response(200, "OK", kLimit), true, 200, kLimit, ""},
        AnswerCase{"NotFound", Server::response(404, "Not Found", "<html>gone</html>"), false, 404, "",
                   "HTTP/1.1 404 Not Found"},
        AnswerCase{"ServerError", Server::response(500, "Internal Server Error", ""), false, 500, "",
                   "HTTP/1.1 500 Internal Server Error"},
        // The final answer's status line counts, not the redirect's.
        AnswerCase{"RedirectToAMissingDocument",
                   Server::response(302, "Found", "", "Location: /missing\r\n"), false, 404, "",
                   "HTTP/1.1 404 Not Found"},
        AnswerCase{"RedirectToAnotherDocument", Server::response(301, "Moved", "", "Location: /moved\r\n"), true,
                   200, "moved here", ""},
        AnswerCase{"AnnouncedOversizeBody", Server::response(200, "OK", kLimit + "x"), false, 200, "",
                   "response too large"},
        AnswerCase{"UnannouncedOversizeBody", Server::unsized(std::string(100 * 1024, 'y')), false, 200, "",
                   "response too large"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(HttpAnswerTest, GivesStatusBodyAndErrorText) {
  const AnswerCase& c = GetParam();
  Server server;
  server.answer("/doc", c.response);
  // Registered for all cases, though only one redirect leads here. Nothing is registered for
  // /missing, which is how the other redirect comes to its 404.
  server.answer("/moved", Server::response(200, "OK", "moved here"));
  HttpClient http;
  auto r = http.get(server.url("/doc"));
  pollUntilDone(http, *r);
  EXPECT_EQ(r->result().success, c.success);
  EXPECT_EQ(r->result().status, c.status);
  EXPECT_EQ(r->result().error, c.error);
  // The body is compared for successes alone; what a failed request leaves in it is not pinned
  // down.
  if (c.success) {
    EXPECT_EQ(r->result().body, c.body);
  }
  // A finished request no longer counts as pending, whether it succeeded or failed.
  EXPECT_EQ(http.pending(), 0u);
}

// Following redirects must not widen the set of schemes. The error only has to be there, its
// wording is left open, and the search for "root:" makes sure that no line of the local file came
// through as the body.
TEST(HttpClientTest, ARedirectCannotLeaveHttp) {
  Server server;
  server.answer("/doc", Server::response(302, "Found", "", "Location: file:///etc/passwd\r\n"));
  HttpClient http;
  auto r = http.get(server.url("/doc"));
  pollUntilDone(http, *r);
  EXPECT_FALSE(r->result().success);
  EXPECT_FALSE(r->result().error.empty());
  EXPECT_EQ(r->result().body.find("root:"), std::string::npos);
}

class RefusedUrlTest : public ::testing::TestWithParam<std::string> {};

// The last case starts with the letters "http" but has another scheme, so comparing just a prefix
// of the address would let it through.
INSTANTIATE_TEST_SUITE_P(Urls, RefusedUrlTest,
                         ::testing::Values("ftp://127.0.0.1/s.json", "file:///etc/passwd", "",
                                           "127.0.0.1/s.json",  // curl alone would guess http
                                           "httpx://127.0.0.1/"),
                         [](const auto& info) {
                           std::string name;
                           // std::isalnum is undefined for negative values, which a plain char may
                           // hold, hence the cast.
                           for (char c : std::string(info.param)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name.empty() ? std::string("Empty") : "Url_" + name;
                         });

// No server is started: the refusal has to come from looking at the address. Until poll() runs,
// the request counts as pending like an ordinary one, so callers need no second path for addresses
// that were bad from the start.
TEST_P(RefusedUrlTest, IsRefusedWithoutConnectingAndDoneOnlyAtTheNextPoll) {
  HttpClient http;
  auto r = http.get(GetParam());
  EXPECT_FALSE(r->done());  // answers, even refusals, appear between frames
  EXPECT_EQ(http.pending(), 1u);
  http.poll();
  ASSERT_TRUE(r->done());
  EXPECT_FALSE(r->result().success);
  EXPECT_EQ(r->result().status, 0);
  EXPECT_NE(r->result().error.find("only http and https"), std::string::npos) << r->result().error;
}

TEST(HttpClientTest, AnUpperCaseSchemeIsStillHttp) {
  Server server;
  server.answer("/doc", Server::response(200, "OK", "hi"));
  HttpClient http;
  // substr(4) cuts off the lower-case "http" and keeps the rest from "://" on, port included.
  auto r = http.get("HTTP" + server.url("/doc").substr(4));
  pollUntilDone(http, *r);
  EXPECT_TRUE(r->result().success) << r->result().error;
}

// Status 0 tells "no answer at all" from an answer with an error status such as 404.
TEST(HttpClientTest, ARefusedConnectionIsAnErrorWithoutStatus) {
  HttpClient http;
  auto r = http.get("http://127.0.0.1:" + std::to_string(Server::closedPort()) + "/s.json");
  pollUntilDone(http, *r);
  EXPECT_FALSE(r->result().success);
  EXPECT_EQ(r->result().status, 0);
  EXPECT_FALSE(r->result().error.empty());
}

// The stalled request is started first, so a client that worked through its requests one by one
// would never reach the second. The client sits in a unique_ptr so that it can be destroyed in
// mid-test while both request handles are still held and read.
TEST(HttpClientTest, AStalledServerHoldsUpNoOtherRequestAndClosingTheClientCancelsIt) {
  Server server;
  server.hold("/stalled");
  server.answer("/doc", Server::response(200, "OK", "fine"));
  auto http = std::make_unique<HttpClient>();
  auto stalled = http->get(server.url("/stalled"));
  auto fine = http->get(server.url("/doc"));
  pollUntilDone(*http, *fine);
  EXPECT_TRUE(fine->result().success);
  EXPECT_FALSE(stalled->done());
  http.reset();  // must not wait for the stalled transfer's time limit
  ASSERT_TRUE(stalled->done());
  EXPECT_FALSE(stalled->result().success);
  EXPECT_EQ(stalled->result().error, "cancelled");
}

// The limit of 100 ms lies far below the twenty seconds pollUntilDone allows, so it is the
// client's own limit that ends the wait.
TEST(HttpClientTest, TheTotalTimeLimitEndsATransferThatNeverAnswers) {
  Server server;
  server.hold("/stalled");
  HttpClient http({.totalTimeoutMs = 100});
  auto r = http.get(server.url("/stalled"));
  pollUntilDone(http, *r);
  EXPECT_FALSE(r->result().success);
  EXPECT_NE(r->result().error.find("timed out"), std::string::npos) << r->result().error;
}

// An empty optional stands for refused bytes, which is not the same as an empty text: the case
// "Empty" expects a text of length zero.
struct Utf8Case {
  const char* name;
  std::string bytes;
  std::optional<std::string> text;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

// HighestCodePoint and AboveTheLastCodePoint sit on either side of U+10FFFF, the end of Unicode.
// The overlong and surrogate cases have lead and continuation bytes in the right places, so a
// decoder that checks only that pattern would accept them.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8Test,
    ::testing::Values(Utf8Case{"Empty", "", ""}, Utf8Case{"Ascii", "{\"r\":true}", "{\"r\":true}"},
                      Utf8Case{"TwoThreeAndFourByteForms", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAF",
                               "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAF"},
                      Utf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
                      Utf8Case{"ByteOrderMarkIsDropped", "\xEF\xBB\xBF{}", "{}"},
                      Utf8Case{"LoneContinuationByte", "a\x80", std::nullopt},
                      Utf8Case{"Latin1Byte", "caf\xE9", std::nullopt},
                      Utf8Case{"CutShortAtTheEnd", "\xE2\x82", std::nullopt},
                      Utf8Case{"LeadFollowedByAscii", "\xC3(", std::nullopt},
                      Utf8Case{"OverlongSlash", "\xC0\xAF", std::nullopt},
                      Utf8Case{"OverlongThreeByte", "\xE0\x80\xAF", std::nullopt},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", std::nullopt},
                      Utf8Case{"AboveTheLastCodePoint", "\xF4\x90\x80\x80", std::nullopt},
                      Utf8Case{"FiveByteLead", "\xF8\x88\x80\x80\x80", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The answer covers the whole input: one bad byte, even after good ones as in "Latin1Byte", gives
// no text at all rather than a shortened or patched one.
TEST_P(Utf8Test, DecodesOnlyWellFormedText) { EXPECT_EQ(decodeUtf8(GetParam().bytes), GetParam().text); }

}  // namespace
}  // namespace ps
