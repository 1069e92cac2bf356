#pragma once
// The words the player reads, in the player's language. Each language has a
// table of its own, data/texts/<code>.json, from a stable text id to the
// text; a label names an id (`Text::textId`) rather than holding the words,
// so a change of language shows at once on the screen that is open and in
// every scene loaded after.
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ps {

class Runtime;
class Text;

class Texts {
 public:
  // The languages the game speaks, in the order the settings step through
  // them; the first is the one used when nothing else can be.
  static constexpr std::array<const char*, 2> kLanguages{"en", "zh"};
  static constexpr const char* kFallback = kLanguages[0];

  // The runtime's texts (kept for the runtime, so two runtimes in one
  // process each speak their own language).
  static Texts& of(Runtime& rt);

  // The language for a system locale such as "zh_CN", "zh-Hant" or "en_GB":
  // one of kLanguages, the fallback for none or one the game does not speak.
  static std::string languageOfLocale(std::string_view locale);

  const std::string& language() const { return language_; }
  // Speaks `code` from now on (the fallback for a code the game does not
  // know) and rewrites every label shown in the old language.
  void use(const std::string& code);
  // Asked at the end of every frame which language to speak; none: the one
  // last used stays.
  std::function<std::string()> chooser;

  // The text of `id` in the language spoken, each "{0}", "{1}" ... replaced
  // by the argument of that place. An id the table lacks is said once on
  // the log, naming the id and the table, and reads as the id itself.
  std::string text(std::string_view id, const std::vector<std::string>& args = {});

  // Makes `label` show the text of `id` (with `args`), now and after each
  // change of language.
  void setLabel(Text& label, std::string id, std::vector<std::string> args = {});
  // Brings a label that names a text id up to the language spoken.
  void refresh(Text& label);
  // Every label in the scene.
  void refreshAll();

  // Counts the changes of language; a label knows which one it shows.
  unsigned generation() const { return generation_; }

 private:
  struct Table {
    std::string file;  // as the messages name it
    std::map<std::string, std::string, std::less<>> texts;
    std::set<std::string, std::less<>> reported;  // missing ids already said
  };
  const Table& load(const std::string& code);
  Table& table();

  Runtime* rt_ = nullptr;
  std::string language_ = kFallback;
  unsigned generation_ = 1;
  std::map<std::string, Table, std::less<>> tables_;
};

// Replaces "{0}", "{1}" ... in `pattern` by the arguments of those places; a
// place without an argument stays as written.
std::string fillText(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace ps
