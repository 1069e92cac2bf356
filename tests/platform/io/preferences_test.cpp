/*
 * Drives the integer store through real files in a temporary folder and checks what a later store
 * on the same path reads back. The usual path is to write bytes or set values, let the store
 * commit or go out of scope, then open another with its own log, so that its silence shows the
 * file loaded without complaint. Two parameterized suites feed it damaged files, which it must
 * report, move aside and replace, and paths that are no regular file, which its constructor must
 * refuse. The last test forks writers, kills them at varied moments and holds the file to what
 * each had confirmed through a pipe.
 */
#include "platform/io/preferences.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace ps {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so comparing with non-empty bytes also shows
// that the file is there.
std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces what the file held. The temporary stream is closed at the end of the statement, so a
// store made on the next line sees all the bytes. It does not create folders.
void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// Leaves out entries of other levels; tests that demand complete silence look at `log.entries()`
// instead.
std::vector<std::string> errorLines(const Log& log) {
  std::vector<std::string> lines;
  for (const auto& e : log.entries())
    if (e.level == LogLevel::Error) lines.push_back(e.text);
  return lines;
}

std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  return names;
}

// A well-formed file as the docs describe it, with its checksum worked out
// independently (Python's zlib.crc32 over the documented text).
const std::string kGoodFile = R"({
  "format": "pinsling-preferences",
  "version": 1,
  "crc32": "f4bad07e",
  "values": { "1": 1, "Stars": 3 }
})";

class PreferencesTest : public ::testing::Test {
 protected:
  // The members are initialized in this order and each path is built from the one before, so
  // `folder` must stay first. `file` is only a name here: a test that writes nothing to it starts
  // its store on a missing file.
  ps::testing::TempFolder folder{"pinsling-prefs"};
  fs::path dir = folder.path();
  fs::path file = dir / "prefs.json";
  Log log;
};

// Nothing here calls commit(), so the values must be in the file by the time the block ends and
// the store is destroyed. The keys cover what JSON has to escape, text outside ASCII and the empty
// key.
TEST_F(PreferencesTest, ValuesSurviveIntoANewInstance) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"Stars", 3},
      {"1", 1},
      {"", 42},
      {"level \"7\" \\ best", -5},
      {"line\nbreak\ttab", 9},
      {"星 ★ ünïcode", 11},
      {"min", INT_MIN},
      {"max", INT_MAX},
      {"zero", 0},
  };
  {
    Preferences prefs(file, log);
    prefs.SetInt("Stars", 1);  // overwritten below: the last value must win
    for (const auto& [key, value] : cases) prefs.SetInt(key, value);
  }
  Log reloadLog;
  Preferences again(file, reloadLog);
  EXPECT_TRUE(reloadLog.entries().empty());
  // The default 12345 is none of the stored values, so a lost key cannot pass for a stored one,
  // not even for the stored zero.
  for (const auto& [key, value] : cases) EXPECT_EQ(again.GetInt(key, 12345), value) << key;
  EXPECT_EQ(again.path(), file);
}

TEST_F(PreferencesTest, DefaultsOnlyForMissingKeys) {
  Preferences prefs(file, log);
  EXPECT_EQ(prefs.GetInt("never set"), 0);
  EXPECT_EQ(prefs.GetInt("never set", 7), 7);
  // A stored zero equals what GetInt returns for a missing key without a default, so only asking
  // with a default of 7 tells the two apart, in memory and after a reload.
  prefs.SetInt("stored zero", 0);
  EXPECT_EQ(prefs.GetInt("stored zero", 7), 0);
  prefs.commit();
  Preferences again(file, log);
  EXPECT_EQ(again.GetInt("stored zero", 7), 0);
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(PreferencesTest, DeleteAllIsPersisted) {
  {
    Preferences prefs(file, log);
    prefs.SetInt("Stars", 3);
    prefs.SetInt("1", 1);
    prefs.DeleteAll();
    EXPECT_EQ(prefs.GetInt("Stars", -1), -1);
  }
  Preferences again(file, log);
  EXPECT_EQ(again.GetInt("Stars", -1), -1);
  EXPECT_EQ(again.GetInt("1", -1), -1);
  // An emptied store must still take and save new values, not just read back as empty.
  again.SetInt("after", 2);
  again.commit();
  Preferences third(file, log);
  EXPECT_EQ(third.GetInt("after"), 2);
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(PreferencesTest, MissingFoldersAreCreatedOnFirstWrite) {
  fs::path deep = dir / "a" / "b" / "prefs.json";
  {
    Preferences prefs(deep, log);
    prefs.SetInt("Stars", 3);
  }
  Preferences again(deep, log);
  EXPECT_EQ(again.GetInt("Stars"), 3);
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(PreferencesTest, WrittenFileFollowsTheDocumentedLayout) {
  {
    Preferences prefs(file, log);
    prefs.SetInt("Stars", 3);
    prefs.SetInt("1", 1);
  }
  std::string text = readBytes(file);
  auto doc = nlohmann::json::parse(text);
  EXPECT_EQ(doc["format"], "pinsling-preferences");
  EXPECT_EQ(doc["version"], 1);
  // The same checksum as in kGoodFile, although the line breaks among the values differ: the
  // spacing in the file does not enter into it.
  EXPECT_EQ(doc["crc32"], "f4bad07e");
  EXPECT_EQ(doc["values"], nlohmann::json({{"1", 1}, {"Stars", 3}}));
  // Checked in the text because parsed JSON objects compare equal in whatever order their keys
  // were written. "Stars" was set first, so the order of setting would fail here.
  EXPECT_LT(text.find("\"1\""), text.find("\"Stars\"")) << "keys are sorted";
  EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 4) << "one entry per line";
}

TEST_F(PreferencesTest, HandWrittenFilesLoad) {
  writeBytes(file, kGoodFile);
  Preferences prefs(file, log);
  EXPECT_EQ(prefs.GetInt("Stars"), 3);
  EXPECT_EQ(prefs.GetInt("1"), 1);
  // Filled beforehand to show that a successful read clears the problem text instead of leaving an
  // old one.
  std::string problem = "left over";
  EXPECT_EQ(readPreferencesText(kGoodFile, problem), (PreferenceValues{{"1", 1}, {"Stars", 3}}));
  EXPECT_EQ(problem, "");

  writeBytes(file, R"({"format": "pinsling-preferences", "version": 1, "crc32": "1f412618",
                      "values": {"星": 2147483647, "level \"7\"": -5}})");
  Preferences other(file, log);
  EXPECT_EQ(other.GetInt("星"), INT_MAX);
  EXPECT_EQ(other.GetInt("level \"7\""), -5);
  EXPECT_TRUE(log.entries().empty());
}

// A file's bytes, or how to make them when the test runs: a large file made in
// the table would be made, and copied several times, at every start of the
// test program, and ctest starts it once for each of its tests.
class FileBytes {
 public:
  FileBytes(std::string bytes) : bytes_(std::move(bytes)) {}
  // Needed besides the std::string constructor: a literal in a table row would otherwise need two
  // user-defined conversions, to std::string and then to FileBytes, and C++ applies only one
  // implicitly.
  FileBytes(const char* bytes) : bytes_(bytes) {}
  // Takes the lambda itself for the same reason: a std::function parameter would cost a second
  // conversion. The constraint keeps out whatever cannot be called to give a string.
  template <class Make, class = std::enable_if_t<std::is_invocable_r_v<std::string, Make>>>
  FileBytes(Make make) : make_(make) {}
  // Runs the maker anew at each call, so a caller that needs the bytes more than once should keep
  // the result. Without a maker it returns the text, which may rightly be empty.
  std::string get() const { return make_ ? make_() : bytes_; }

 private:
  std::string bytes_;
  std::function<std::string()> make_;
};

struct BadFile {
  const char* name;
  FileBytes bytes;
  const char* reason;  // part of the log line that says what is wrong
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadFile.
void PrintTo(const BadFile& bad, std::ostream* os) { *os << bad.name; }

// Pastes both arguments in unescaped, so a case can break the syntax too. The default checksum
// belongs to {"1": 1, "Stars": 3}. Cases with a wrong type or range keep it and still expect their
// own reason, so those checks must come before the checksum's; "Stars": 8 passes them and fails on
// the checksum alone.
std::string withValues(const std::string& values, const std::string& crc = "f4bad07e") {
  return R"({"format": "pinsling-preferences", "version": 1, "crc32": ")" + crc +
         R"(", "values": )" + values + "}";
}

class BadFileTest : public PreferencesTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, IsReportedOnceKeptAsideAndReplaced) {
  const BadFile& bad = GetParam();
  // Made once and kept, since the same bytes are written, read as text and compared with the file
  // set aside.
  const std::string bytes = bad.bytes.get();
  writeBytes(file, bytes);
  {
    Preferences prefs(file, log);
    auto errors = errorLines(log);
    ASSERT_EQ(errors.size(), 1u);
    // Whatever the file holds, the line stays short enough to read.
    EXPECT_LT(errors[0].size(), 600u) << errors[0].substr(0, 600);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0].substr(0, 600);
    EXPECT_NE(errors[0].find(bad.reason), std::string::npos) << errors[0].substr(0, 600);
    // The reader of texts finds the same problem as the load of the file.
    std::string problem;
    EXPECT_FALSE(readPreferencesText(bytes, problem));
    // The log line carries the whole problem in parentheses, so the limit of 600 characters above
    // also bounds the problem text, even for a key of 500000 characters.
    EXPECT_NE(errors[0].find("(" + problem + ")"), std::string::npos) << problem.substr(0, 600);
    EXPECT_EQ(prefs.GetInt("Stars", -1), -1) << "starts empty";

    fs::path aside = dir / "prefs.json.unreadable-1";
    // The bad file is moved, not copied: its bytes are here and the original path is free until
    // the next save.
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(readBytes(aside), bytes);
    EXPECT_FALSE(fs::exists(file));

    prefs.SetInt("Stars", 2);
  }
  Log reloadLog;
  // The end of the block saved a fresh file, so this load must be silent and must leave the file
  // set aside as it was.
  Preferences again(file, reloadLog);
  EXPECT_TRUE(reloadLog.entries().empty());
  EXPECT_EQ(again.GetInt("Stars"), 2);
  EXPECT_EQ(readBytes(dir / "prefs.json.unreadable-1"), bytes);
}

// The range cases sit one past each end of a 32-bit int. 99999999999999999999 does not fit 64 bits
// either, so the JSON library holds it as a double, yet it must be called out of range and not a
// fraction. The file over one mebibyte is kGoodFile followed by spaces, valid JSON with a right
// checksum, so its size alone can refuse it.
INSTANTIATE_TEST_SUITE_P(
    Preferences, BadFileTest,
    ::testing::Values(
        BadFile{"Empty", "", "empty"},
        BadFile{"TruncatedJson", kGoodFile.substr(0, kGoodFile.size() / 2), "not valid JSON"},
        BadFile{"GarbageBytes", std::string("\x7f" "ELF\x00\xff\xfe\x01garbage", 15), "not valid JSON"},
        BadFile{"InvalidUtf8Key", withValues("{\"St\xff" "ars\": 3}"), "not valid JSON"},
        BadFile{"TopLevelArray", "[1, 2, 3]", "not a JSON object"},
        BadFile{"WrongFormatTag", R"({"format": "other", "version": 1, "crc32": "f4bad07e",
                "values": {"1": 1, "Stars": 3}})", "\"format\""},
        BadFile{"NewerVersion", R"({"format": "pinsling-preferences", "version": 2,
                "crc32": "f4bad07e", "values": {"1": 1, "Stars": 3}})", "version 2"},
        BadFile{"MissingValues", R"({"format": "pinsling-preferences", "version": 1,
                "crc32": "00000000"})", "\"values\" is missing"},
        BadFile{"ValuesNotAnObject", withValues("[1, 3]"), "\"values\" is not an object"},
        BadFile{"StringValue", withValues(R"({"1": 1, "Stars": "3"})"), "\"Stars\" is not a whole number"},
        BadFile{"FractionValue", withValues(R"({"1": 1, "Stars": 2.5})"), "\"Stars\" is not a whole number"},
        BadFile{"AboveInt32", withValues(R"({"1": 1, "Stars": 2147483648})"), "\"Stars\" is out of the 32-bit range"},
        BadFile{"BelowInt32", withValues(R"({"1": 1, "Stars": -2147483649})"), "\"Stars\" is out of the 32-bit range"},
        BadFile{"BeyondInt64", withValues(R"({"1": 1, "Stars": 99999999999999999999})"), "\"Stars\" is out of the 32-bit range"},
        BadFile{"MissingChecksum", R"({"format": "pinsling-preferences", "version": 1,
                "values": {"1": 1, "Stars": 3}})", "\"crc32\" is missing"},
        BadFile{"ChecksumMismatch", withValues(R"({"1": 1, "Stars": 8})"), "checksum mismatch"},
        // Beyond what a double holds: the JSON library refuses the number
        // itself, with an exception of another kind than for bad syntax.
        BadFile{"NumberTooLargeForADouble", withValues(R"({"1": 1e400})"), "too large"},
        BadFile{"NumberTooSmallForADouble", withValues(R"({"1": -1e400})"), "too large"},
        BadFile{"NestedFarTooDeep",
                [] { return withValues("{\"1\": " + std::string(100000, '[') + std::string(100000, ']') + "}"); },
                "nested"},
        BadFile{"NestedTooDeepOutsideValues",
                R"({"format": "pinsling-preferences", "version": 1, "crc32": "00000000", "values": {}, "x": )" +
                    std::string(65, '[') + std::string(65, ']') + "}",
                "nested"},
        BadFile{"HugeStringValue", [] { return withValues("{\"Stars\": \"" + std::string(500000, 'x') + "\"}"); },
                "\"Stars\" is not a whole number"},
        BadFile{"HugeKey", [] { return withValues("{\"" + std::string(500000, 'k') + "\": 1.5}"); },
                "is not a whole number"},
        BadFile{"HugeChecksumText", [] { return withValues("{}", std::string(500000, 'f')); }, "checksum mismatch"},
        BadFile{"UnterminatedHugeString", [] { return withValues("{\"Stars\": \"" + std::string(500000, 'x')); },
                "not valid JSON"},
        BadFile{"LargerThanOneMebibyte", [] { return kGoodFile + std::string(1 << 20, ' '); }, "larger than"}),
    [](const auto& info) { return std::string(info.param.name); });

// With -1 taken, the name must move on to -2. Renaming onto -1 would destroy the earlier file,
// which may be the only copy of someone's values.
TEST_F(PreferencesTest, EarlierKeptFilesAreNeverOverwritten) {
  writeBytes(dir / "prefs.json.unreadable-1", "first bad file");
  writeBytes(file, "second bad file");
  Preferences prefs(file, log);
  ASSERT_EQ(errorLines(log).size(), 1u);
  EXPECT_NE(errorLines(log)[0].find("prefs.json.unreadable-2"), std::string::npos);
  EXPECT_EQ(readBytes(dir / "prefs.json.unreadable-1"), "first bad file");
  EXPECT_EQ(readBytes(dir / "prefs.json.unreadable-2"), "second bad file");
}

TEST_F(PreferencesTest, AFileRightAtTheSizeLimitStillLoads) {
  std::string text = kGoodFile;
  // Pads to exactly 1048576 bytes. Spaces after the document are valid JSON and leave the checksum
  // alone, so the limit itself is still allowed.
  text += std::string((1 << 20) - text.size(), ' ');
  writeBytes(file, text);
  Preferences prefs(file, log);
  EXPECT_TRUE(log.entries().empty());
  EXPECT_EQ(prefs.GetInt("Stars"), 3);
}

TEST_F(PreferencesTest, ChangesThatWouldOutgrowTheSizeLimitAreNotWrittenAndTheLastFileStays) {
  Preferences prefs(file, log);
  prefs.SetInt("Stars", 3);
  prefs.commit();
  const std::string saved = readBytes(file);
  // Either key alone would fit; together their 1200000 characters pass the 1048576 bytes that a
  // load accepts. The refusal must therefore weigh the whole text to be written, and do so before
  // the old file is replaced.
  prefs.SetInt(std::string(600000, 'a'), 1);
  prefs.SetInt(std::string(600000, 'b'), 1);
  prefs.commit();
  auto errors = errorLines(log);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("more than the 1 MiB a start reads"), std::string::npos) << errors[0].substr(0, 600);
  EXPECT_EQ(readBytes(file), saved) << "the next start would have refused it";
  EXPECT_EQ(prefs.GetInt(std::string(600000, 'a')), 1) << "kept in memory";
}

// Things at the path that are not a file of their own: moving them aside
// would rename a folder or a device (as root even /dev/null), so the store
// refuses to start instead and leaves them as they are.
struct NotAFile {
  const char* name;
  // Puts the thing at `at`; `dir` is the folder around it, where a case can place the target of a
  // link.
  std::function<void(const fs::path& at, const fs::path& dir)> make;
  const char* says;  // what the refusal calls it
};

void PrintTo(const NotAFile& n, std::ostream* os) { *os << n.name; }

class NotAFileTest : public PreferencesTest, public ::testing::WithParamInterface<NotAFile> {};

// The refusal is an exception from the constructor and nothing goes to the log. In the fifo case
// no writer exists, so an ordinary blocking open for reading would hang: the kind of file has to
// be found out before opening it.
TEST_P(NotAFileTest, IsRefusedByNameAndLeftAlone) {
  GetParam().make(file, dir);
  const auto before = namesIn(dir);
  // symlink_status looks at the link and not at its target, so a link swapped for something else
  // would show up in the comparison below.
  const auto type = fs::symlink_status(file).type();
  try {
    Preferences prefs(file, log);
    ADD_FAILURE() << "accepted";
  } catch (const std::exception& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find(file.string()), std::string::npos) << what;
    EXPECT_NE(what.find(GetParam().says), std::string::npos) << what;
  }
  EXPECT_EQ(namesIn(dir), before);
  EXPECT_EQ(fs::symlink_status(file).type(), type);
  EXPECT_EQ(errorLines(log), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Preferences, NotAFileTest,
    ::testing::Values(
        NotAFile{"Directory",
                 [](const fs::path& at, const fs::path&) {
                   fs::create_directory(at);
                   writeBytes(at / "inside", "x");
                 },
                 "a directory"},
        NotAFile{"SymlinkToDirectory",
                 [](const fs::path& at, const fs::path& dir) {
                   // The entry at the path is a link, yet the message must say "a directory", so
                   // the check has to follow links.
                   fs::create_directory(dir / "real");
                   fs::create_directory_symlink(dir / "real", at);
                 },
                 "a directory"},
        NotAFile{"SymlinkToCharacterDevice",
                 [](const fs::path& at, const fs::path&) { fs::create_symlink("/dev/null", at); },
                 "a character device"},
        NotAFile{"Fifo", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
                 "a fifo"},
        NotAFile{"Socket",
                 [](const fs::path& at, const fs::path&) {
                   int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                   ASSERT_GE(fd, 0);
                   sockaddr_un addr{};
                   addr.sun_family = AF_UNIX;
                   // sun_path is a small fixed array; strictly less leaves room for the
                   // terminating zero that strcpy adds.
                   ASSERT_LT(at.string().size(), sizeof addr.sun_path);
                   std::strcpy(addr.sun_path, at.c_str());
                   // Binding creates the entry in the folder, and it stays there after the
                   // descriptor is closed.
                   ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
                   ::close(fd);
                 },
                 "a socket"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, WriteFailureIsLoggedOnceAndKeptUntilASaveWorks) {
  // A regular file where the folder should be: fails even for root.
  fs::path blocker = dir / "blocker";
  writeBytes(blocker, "");
  fs::path target = blocker / "prefs.json";

  // A folder that cannot be used does not stop the store from starting; the trouble shows only
  // when it saves.
  Preferences prefs(target, log);
  prefs.SetInt("Stars", 3);
  prefs.commit();
  prefs.SetInt("Stars", 3);
  prefs.commit();
  prefs.SetInt("1", 1);
  prefs.commit();
  auto errors = errorLines(log);
  ASSERT_EQ(errors.size(), 1u) << "a folder that stays broken is reported once";
  EXPECT_NE(errors[0].find(target.string()), std::string::npos) << errors[0];
  EXPECT_EQ(prefs.GetInt("Stars"), 3);
  EXPECT_EQ(prefs.GetInt("1"), 1);

  fs::remove(blocker);
  prefs.SetInt("Stars", 3);  // same value as in memory, but the file never got it
  prefs.commit();
  Log reloadLog;
  Preferences again(target, reloadLog);
  EXPECT_TRUE(reloadLog.entries().empty());
  EXPECT_EQ(again.GetInt("Stars"), 3);
  // "1" was not set again after the folder came free, so a save must write all the values held in
  // memory and not only the latest one.
  EXPECT_EQ(again.GetInt("1"), 1);
}

TEST_F(PreferencesTest, KeyThatIsNotUtf8IsRefusedWithoutSpoilingLaterWrites) {
  Preferences prefs(file, log);
  prefs.SetInt("bad \xff key", 1);
  // Counted before any commit: the key is turned away in SetInt itself. Were it kept, it would be
  // in the text of each later save, which JSON cannot hold as it is not UTF-8.
  EXPECT_EQ(errorLines(log).size(), 1u);
  prefs.SetInt("Stars", 3);
  prefs.commit();
  EXPECT_EQ(errorLines(log).size(), 1u);

  Log reloadLog;
  Preferences again(file, reloadLog);
  EXPECT_TRUE(reloadLog.entries().empty());
  EXPECT_EQ(again.GetInt("Stars"), 3);
}

TEST_F(PreferencesTest, LeftoverTempFilesDoNotDisturbLoading) {
  // Gets a process id that is surely unused: the child leaves at once through _exit, without
  // running the test program's cleanup, and is then waited for, because an unreaped child still
  // occupies its id.
  pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ASSERT_GT(dead, 0);
  ::waitpid(dead, nullptr, 0);
  std::string deadTemp = "prefs.json." + std::to_string(dead) + ".tmp";
  // The parent of the test is another process that is still running, so its id stands for a second
  // copy at work.
  std::string liveTemp = "prefs.json." + std::to_string(::getppid()) + ".tmp";
  writeBytes(file, kGoodFile);
  writeBytes(dir / deadTemp, kGoodFile.substr(0, 20));
  writeBytes(dir / liveTemp, kGoodFile.substr(0, 20));

  Preferences prefs(file, log);
  EXPECT_TRUE(log.entries().empty());
  EXPECT_EQ(prefs.GetInt("Stars"), 3);
  EXPECT_FALSE(fs::exists(dir / deadTemp)) << "left by a process that is gone";
  EXPECT_TRUE(fs::exists(dir / liveTemp)) << "may belong to a running copy of the game";
}

// Reads one whole int, going on after interruptions and short reads. False means the end of the
// pipe or an error, and `index` may then be partly overwritten. The end comes only once every
// writing end is closed, the parent's own included.
bool readReport(int fd, int& index) {
  char* p = reinterpret_cast<char*>(&index);
  std::size_t got = 0;
  while (got < sizeof index) {
    ssize_t n = ::read(fd, p + got, sizeof index - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

// A writer that commits after each value, killed at an arbitrary moment.
// Everything the child was told had been saved must be there, and the file
// must always load.
TEST_F(PreferencesTest, KillingAWriterNeverLosesConfirmedValuesNorSpoilsTheFile) {
  constexpr int kKeys = 250;
  struct Round {
    int killAfterReports;
    int thenWaitMicros;
  };
  // These fixed rounds aim at the start: a kill before any report, at once or a little later, and
  // after the first few. The random ones below wait for at most 230 of the 250 reports, so that at
  // least 20 keys are left to write when the kill is sent.
  std::vector<Round> rounds = {{0, 0}, {0, 200}, {0, 2000}, {1, 0}, {2, 0}, {3, 50}};
  unsigned seed = std::random_device{}();
  std::mt19937 rng(seed);
  for (int i = 0; i < 10; ++i)
    rounds.push_back({std::uniform_int_distribution<>(0, kKeys - 20)(rng),
                      std::uniform_int_distribution<>(0, 500)(rng)});
  SCOPED_TRACE("seed " + std::to_string(seed));

  // Gives each round its own values, as keys stay below 1000: key 5 is 1006 in round 1 and 2006 in
  // round 2. The file lives on from round to round, so a value left by an earlier one cannot pass
  // for this round's. None is 0, which a missing key would return.
  auto valueFor = [](int round, int key) { return round * 1000 + key + 1; };
  int killedMidway = 0;
  for (int r = 0; r < static_cast<int>(rounds.size()); ++r) {
    SCOPED_TRACE("round " + std::to_string(r));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      // The child leaves only through _exit or the kill, so no destructor runs: whatever is in the
      // file got there without a last save at the end of a scope.
      Log childLog;
      Preferences prefs(file, childLog);
      for (int i = 0; i < kKeys; ++i) {
        prefs.SetInt(std::to_string(i), valueFor(r, i));
        prefs.commit();
        // Sent only after commit() has returned; the report is the promise that the parent holds
        // the file to.
        if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(2);
      }
      ::_exit(0);
    }
    ::close(fds[1]);
    int reported = 0;
    int index = 0;
    while (reported < rounds[r].killAfterReports && readReport(fds[0], index)) {
      // Reports come in key order from 0, so the number received so far is also the next index
      // expected.
      ASSERT_EQ(index, reported);
      ++reported;
    }
    if (rounds[r].thenWaitMicros > 0)
      std::this_thread::sleep_for(std::chrono::microseconds(rounds[r].thenWaitMicros));
    ::kill(child, SIGKILL);
    // Waiting makes sure the child is gone before the file is looked at, and frees its process id,
    // by which a load tells an abandoned temp file from one in use.
    int status = 0;
    ::waitpid(child, &status, 0);
    // Reports sent before the kill may still be in the pipe, and they count as well. If 3 were
    // awaited and 2 more had arrived, `reported` becomes 5 and keys 0 to 4 are checked.
    while (readReport(fds[0], index)) {
      ASSERT_EQ(index, reported);
      ++reported;
    }
    ::close(fds[0]);
    // Counts only kills that fell between the first and the last report; a child that finished by
    // itself did not test an interruption.
    if (WIFSIGNALED(status) && reported > 0 && reported < kKeys) ++killedMidway;

    Log reloadLog;
    Preferences prefs(file, reloadLog);
    EXPECT_EQ(errorLines(reloadLog), std::vector<std::string>{});
    // Keys from `reported` on are left unchecked: the child may have died between a commit and its
    // report, so the new value or an older state is equally right there.
    for (int i = 0; i < reported; ++i)
      ASSERT_EQ(prefs.GetInt(std::to_string(i)), valueFor(r, i)) << "key " << i;
    // Listed after the load, which has to clear away the temp file of a writer killed in the
    // middle of a save.
    for (const auto& name : namesIn(dir)) {
      EXPECT_EQ(name.find(".unreadable"), std::string::npos) << name;
      EXPECT_FALSE(name.ends_with(".tmp")) << name;
    }
  }
  // Keeps the test from passing without having tested anything, should every kill come too early
  // or too late.
  EXPECT_GT(killedMidway, 0) << "no round interrupted the writer";
}

}  // namespace
}  // namespace ps
