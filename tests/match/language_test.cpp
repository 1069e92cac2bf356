// The player's language: the settings panel's language row switches every
// label of the open screen at once and of every scene after; the choice is
// kept in the real preferences file across a restart; a first start speaks
// the system locale's language; the level list's D key forgets the choice;
// and a text table that lacks an id or cannot be read says so once and
// still shows words.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "match/names.h"
#include "platform/ui/texts.h"
#include "platform/ui/ui.h"
#include "tests/support/flow_game.h"
#include "tests/support/file_text.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// Derives publicly from the game harness so that a test can build one itself with a locale of its
// choice; LanguageTest inherits it instead and gets the empty locale.
class Language : public flow::Game {
 public:
  explicit Language(std::string locale = {}) : flow::Game(1080, 1920, std::move(locale)) {}

  void menu() {
    rt.loadSceneNow("MainMenu");
    frames(30);  // the fade that opens the menu has cleared
  }
  // The path must exist below the active scene's Canvas, because both lookups are dereferenced
  // unchecked. A level's HUD is reached through its tag instead.
  GameObject& element(const std::string& path) { return *rt.Find("Canvas")->findChild(path); }
  // Returns a reference into the live component, so compare or copy it before another scene is
  // loaded.
  const std::string& label(const std::string& path) { return element(path).GetComponent<Text>()->text; }
  // The gear at the top right corner, then the language row's button, as a
  // finger presses them.
  void openSettings() {
    tap(middleOf(element("SettingsButton")));
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(element("Settings").activeSelf());
    frames(30);  // the card has popped in
  }
  // Needs openSettings() first. Each press moves on from the language in effect, so with English
  // and Chinese a second press leads back to the first.
  void pressLanguage() { tap(middleOf(element("Settings/Card/Language/Choice"))); }
  // Leaves the level as the active scene, so menu() has to run again before label() can read the
  // main menu. The title is returned as a copy.
  std::string levelTitle(int level) {
    rt.loadSceneNow(std::to_string(level));
    frames(1);
    return rt.FindWithTag(tag::kButtonCanvas)->findChild("Playfield/LevelLabel")->GetComponent<Text>()->text;
  }
  // Counts log entries, not occurrences: an entry holding the text twice still adds one.
  int linesWith(const std::string& text) {
    int n = 0;
    for (const auto& e : rt.log().entries()) n += e.text.find(text) != std::string::npos;
    return n;
  }
};

class LanguageTest : public ::testing::Test, protected Language {};

TEST_F(LanguageTest, TheLanguageRowSwitchesTheOpenScreenAndEveryLaterSceneAndIsKept) {
  menu();
  EXPECT_EQ(label("PlayLabel"), "Levels") << "no locale: English";
  openSettings();
  EXPECT_EQ(label("Settings/Card/Title"), "Settings");
  EXPECT_EQ(label("Settings/Card/Language/Choice/Name"), "English");
  // The default of -1 tells a missing key from a stored choice, which is 1 for English and 2 for
  // Chinese.
  EXPECT_EQ(prefs->GetInt(pref_key::kLanguage, -1), -1) << "nothing written until a press";

  pressLanguage();
  EXPECT_EQ(label("Settings/Card/Language/Choice/Name"), "中文");
  EXPECT_EQ(label("Settings/Card/Title"), "设置");
  EXPECT_EQ(label("Settings/Card/Music/Caption"), "音乐");
  EXPECT_EQ(label("PlayLabel"), "关卡") << "the menu behind the panel too";
  EXPECT_EQ(label("Settings/Card/Music/Value"), "80%") << "numbers are no words";
  EXPECT_EQ(prefs->GetInt(pref_key::kLanguage), 2);
  EXPECT_EQ(levelTitle(3), "关卡 3");
  // rfind with position 0 can match only at the very start, so this checks how the hint begins and
  // leaves the rest of its wording free.
  EXPECT_EQ(rt.FindWithTag(tag::kButtonCanvas)->findChild("InfoPanel/Hint")->GetComponent<Text>()->text.rfind("把球", 0),
            0u);

  openPrefs();  // the next start of the game
  menu();
  EXPECT_EQ(label("PlayLabel"), "关卡");
  openSettings();
  pressLanguage();
  EXPECT_EQ(label("Settings/Card/Language/Choice/Name"), "English");
  EXPECT_EQ(label("PlayLabel"), "Levels");
  EXPECT_EQ(prefs->GetInt(pref_key::kLanguage), 1);
  EXPECT_EQ(levelTitle(3), "Level 3");
  EXPECT_EQ(errorLines(), 0);
}

TEST_F(LanguageTest, TheDKeyForgetsTheChoice) {
  menu();
  openSettings();
  pressLanguage();
  rt.loadSceneNow("LevelSelection");
  frames(1);
  // Held across the key press with no scene load in between, so the change below must reach the
  // label already on screen.
  const Text& title = *rt.Find("Canvas")->findChild("Header/Title")->GetComponent<Text>();
  EXPECT_EQ(title.text, "选择关卡");
  key(Key::D);
  frames(1);
  EXPECT_EQ(prefs->GetInt(pref_key::kLanguage, -1), -1);
  EXPECT_EQ(title.text, "Select Level") << "back to the system's language, which is none: English";
}

struct FirstStart {
  const char* locale;
  const char* levels;  // the main menu's "Levels"
};

// No game is inherited here: the locale goes in through the constructor, so the test body builds
// its own from the parameter.
class LanguageFirstStart : public ::testing::TestWithParam<FirstStart> {};

TEST_P(LanguageFirstStart, SpeaksTheSystemLocalesLanguageUntilAChoice) {
  Language game(GetParam().locale);
  game.menu();
  EXPECT_EQ(game.label("PlayLabel"), GetParam().levels);
  EXPECT_EQ(game.prefs->GetInt(pref_key::kLanguage, -1), -1) << "the locale is no choice";
}

// The cases cover both separators, a bare language code and a script subtag. "zhx" starts with the
// same letters as "zh" but is another code, so comparing only the first two letters would fail
// here.
INSTANTIATE_TEST_SUITE_P(Locales, LanguageFirstStart,
                         ::testing::Values(FirstStart{"", "Levels"}, FirstStart{"zh_CN", "关卡"},
                                           FirstStart{"zh-Hant-TW", "关卡"}, FirstStart{"zh", "关卡"},
                                           FirstStart{"en_GB", "Levels"}, FirstStart{"fr_FR", "Levels"},
                                           FirstStart{"zhx", "Levels"}));

TEST(LanguageChoice, OutweighsTheLocaleAtTheNextStart) {
  Language chinese("zh_CN");
  chinese.menu();
  chinese.openSettings();
  // The start is in Chinese by locale alone, so this press stores English. If the locale won at
  // the next start, the label would be "关卡" again.
  chinese.pressLanguage();
  EXPECT_EQ(chinese.label("PlayLabel"), "Levels");
  chinese.openPrefs();
  chinese.menu();
  EXPECT_EQ(chinese.label("PlayLabel"), "Levels");
}

// The game's own tables replaced by copies that the test spoils.
class LanguageTables : public LanguageTest {
 protected:
  void SetUp() override {
    // fs::remove deletes a link itself and not its target, and throws on a folder that still has
    // files. The new real folder keeps the edits below away from the source tables.
    fs::remove(data / "texts");
    fs::create_directory(data / "texts");
    for (const char* t : {"en.json", "zh.json"})
      fs::copy_file(fs::path(PINSLING_SOURCE_DATA) / "texts" / t, data / "texts" / t);
  }
  // Changes the first match only. The text must occur in the table: otherwise find gives npos and
  // std::string::replace throws. The temporary stream closes at the end of its statement, so the
  // game reads a complete file.
  void replace(const char* table, const std::string& what, const std::string& with) {
    std::string text = testing::slurp(data / "texts" / table);
    text.replace(text.find(what), what.size(), with);
    std::ofstream(data / "texts" / table) << text;
  }
};

TEST_F(LanguageTables, AMissingIdIsSaidOnceAndShownAsTheId) {
  // Renaming the id keeps the table valid JSON, so just this one lookup fails and the other labels
  // keep their words.
  replace("en.json", "\"menu.levels\"", "\"menu.levels.gone\"");
  menu();
  EXPECT_EQ(label("PlayLabel"), "menu.levels");
  EXPECT_EQ(label("BoxModeLabel"), "Box Toss");
  // The second load asks for the missing id again, yet the count below stays at one.
  menu();
  EXPECT_EQ(errorLines(), 1);
  EXPECT_EQ(linesWith("Text \"menu.levels\" is missing from " + (data / "texts" / "en.json").string()), 1);
}

TEST_F(LanguageTables, ADamagedTableIsSaidOnceAndEnglishIsShown) {
  // The stray comma after the brace makes the whole table unparsable, not just one entry.
  replace("zh.json", "\"texts\": {", "\"texts\": {,");
  prefs->SetInt(pref_key::kLanguage, 2);
  menu();
  EXPECT_EQ(label("PlayLabel"), "Levels");
  EXPECT_EQ(levelTitle(4), "Level 4");
  EXPECT_EQ(errorLines(), 1);
  EXPECT_EQ(linesWith("Text table " + (data / "texts" / "zh.json").string() +
                      " is not JSON; the texts are shown in English"),
            1);
}

// What the shipped scenes and templates name: the labels' text ids, and
// the HUD's and the box-throw banner's fields that hold ids.
void namedIds(const nlohmann::json& j, std::set<std::string>& ids) {
  // Walks the whole tree, so a component is found at whatever depth it is nested; strings, numbers
  // and other plain values end the recursion.
  if (j.is_object()) {
    const std::string type = j.value("type", "");
    if (type == "Text" && j.contains("textId")) ids.insert(j["textId"].get<std::string>());
    // An empty field means no text is set, so it is not collected as an id.
    for (const char* field : {"hint", "title", "outOfBallsTitle", "bombTitle", "laserTitle"})
      if (type == "ButtonCanvas" && j.contains(field) && !j[field].get<std::string>().empty())
        ids.insert(j[field].get<std::string>());
    for (const char* list : {"winSlogans", "loseSlogans", "quotsText"})
      if ((type == "ButtonCanvas" || type == "RandomQuots") && j.contains(list))
        for (const auto& id : j[list]) ids.insert(id.get<std::string>());
    for (const auto& [key, value] : j.items()) namedIds(value, ids);
  } else if (j.is_array()) {
    for (const auto& v : j) namedIds(v, ids);
  }
}

TEST(LanguageTablesShipped, HoldEveryIdTheScenesNameAndTheSameIds) {
  const fs::path data = PINSLING_SOURCE_DATA;
  // Seeded with the level title's id, so that both tables must hold it even if no scene or
  // template names it.
  std::set<std::string> named = {text_id::kLevelTitle};
  for (const char* folder : {"scenes", "templates"})
    for (const auto& e : fs::recursive_directory_iterator(data / folder))
      if (e.path().extension() == ".json") namedIds(nlohmann::json::parse(testing::slurp(e.path())), named);
  // Guards against a walk that finds next to nothing, which would let the checks below pass
  // without testing much.
  EXPECT_GT(named.size(), 50u);
  std::set<std::string> english;
  for (const char* code : Texts::kLanguages) {
    const nlohmann::json table = nlohmann::json::parse(testing::slurp(data / "texts" / (std::string(code) + ".json")));
    EXPECT_EQ(table.value("language", ""), code);
    std::set<std::string> held;
    for (const auto& [id, text] : table["texts"].items()) {
      held.insert(id);
      EXPECT_FALSE(text.get<std::string>().empty()) << code << ": " << id;
    }
    for (const std::string& id : named) EXPECT_TRUE(held.count(id)) << id << " is missing from " << code << ".json";
    // The first table read becomes the reference and equals itself; a later table with one id more
    // or fewer then fails, even if no scene names that id.
    if (english.empty()) english = held;
    EXPECT_EQ(held, english) << code << ".json and en.json hold other ids";
  }
}

}  // namespace
}  // namespace ps
