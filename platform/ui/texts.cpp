/*
 * Loads a language's table on first use, looks texts up by id and keeps labels in step with the
 * language spoken. use() raises generation_ when the language changes, and a label remembers the
 * generation it was filled in, so refresh() rewrites only labels that are behind. A table stays in
 * memory once loaded, even when its file was bad and English texts or none stand in. Texts::of has
 * to come before any lookup, because it sets the runtime that load() takes the folder and the log
 * from.
 */
#include "platform/ui/texts.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/engine/readable_file.h"
#include "platform/engine/runtime.h"
#include "platform/ui/ui.h"

namespace ps {

namespace {

// The game's tables are a few kilobytes; a file far larger is not one of them.
constexpr std::size_t kMaxTableBytes = 1 << 20;

using TextMap = std::map<std::string, std::string, std::less<>>;

// The texts of a table file, or nothing with `problem` saying what is wrong.
std::optional<TextMap> readTable(const std::filesystem::path& file, std::string& problem) {
  if (std::optional<std::string> why = notAReadableFile(file)) {
    problem = *why;
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problem = "cannot be read";
    return std::nullopt;
  }
  std::string bytes;
  // One byte more than the limit is asked for, so an oversized file shows itself without being
  // read to its end: 1048576 bytes pass, 1048577 do not.
  bytes.resize(kMaxTableBytes + 1);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > kMaxTableBytes) {
    problem = "is larger than " + std::to_string(kMaxTableBytes) + " bytes";
    return std::nullopt;
  }
  // The last argument turns exceptions off, so bad input comes back as a discarded value.
  const nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
  if (doc.is_discarded()) {
    problem = "is not JSON";
    return std::nullopt;
  }
  if (!doc.is_object() || !doc.contains("texts") || !doc["texts"].is_object()) {
    problem = "has no \"texts\" object";
    return std::nullopt;
  }
  TextMap texts;
  // One value that is not a string rejects the whole table; the caller never gets half of one.
  for (const auto& [id, value] : doc["texts"].items()) {
    if (!value.is_string()) {
      problem = "the text \"" + id.substr(0, 60) + "\" is not a string";
      return std::nullopt;
    }
    texts.emplace(id, value.get<std::string>());
  }
  return texts;
}

bool known(std::string_view code) {
  return std::find(Texts::kLanguages.begin(), Texts::kLanguages.end(), code) != Texts::kLanguages.end();
}

}  // namespace

// Goes through the pattern once and does not look inside what it inserted: "{0}/{1} {2}" with the
// arguments "3" and "{0}" gives "3/{0} {2}", the last place having no argument.
std::string fillText(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      std::size_t close = pattern.find('}', i + 1);
      std::string_view inside = close == std::string_view::npos ? std::string_view() : pattern.substr(i + 1, close - i - 1);
      // Two digits at most keep std::stoi in range, so 99 is the highest place; other text in
      // braces is copied as it stands.
      if (!inside.empty() && inside.size() <= 2 && std::all_of(inside.begin(), inside.end(), [](char c) {
            return c >= '0' && c <= '9';
          })) {
        const std::size_t at = static_cast<std::size_t>(std::stoi(std::string(inside)));
        if (at < args.size()) {
          out += args[at];
          // Now at the closing brace, which the loop's own step passes over.
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

Texts& Texts::of(Runtime& rt) {
  Texts& texts = rt.owned<Texts>();
  texts.rt_ = &rt;
  return texts;
}

std::string Texts::languageOfLocale(std::string_view locale) {
  // "zh", "zh_CN", "zh-Hans-CN", "zh_TW.UTF-8": Chinese of any script.
  const std::string_view lang = locale.substr(0, locale.find_first_of("_-.@"));
  std::string lower;
  // Lowers ASCII letters only, whatever the C locale: "EN-gb" gives "en", while "C" gives "c",
  // which is not known and falls back.
  for (char c : lang) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return known(lower) ? lower : std::string(kFallback);
}

void Texts::use(const std::string& code) {
  const std::string wanted = known(code) ? code : std::string(kFallback);
  if (wanted == language_) return;
  language_ = wanted;
  // Has to come before refreshAll(), which would otherwise take the labels for up to date and skip
  // them.
  ++generation_;
  refreshAll();
}

const Texts::Table& Texts::load(const std::string& code) {
  if (auto it = tables_.find(code); it != tables_.end()) return it->second;
  const std::filesystem::path file = rt_->dataDir() / "texts" / (code + ".json");
  Table t;
  t.file = file.string();
  std::string problem;
  if (std::optional<TextMap> texts = readTable(file, problem)) {
    t.texts = std::move(*texts);
  } else if (code != kFallback) {
    rt_->log().error("Text table " + t.file + " " + problem + "; the texts are shown in English");
    // Goes one level deep at most, since a failing fallback table takes the branch below.
    const Table& english = load(kFallback);
    // Takes the English file's name too, so that a missing id is reported against the table that
    // was really searched.
    t.file = english.file;
    t.texts = english.texts;
  } else {
    rt_->log().error("Text table " + t.file + " " + problem + "; the labels show their text ids");
  }
  return tables_.emplace(code, std::move(t)).first->second;
}

Texts::Table& Texts::table() {
  // load() returns a const table; it is found again here because text() has to add to its reported
  // ids.
  load(language_);
  return tables_.find(language_)->second;
}

std::string Texts::text(std::string_view id, const std::vector<std::string>& args) {
  Table& t = table();
  auto it = t.texts.find(id);
  if (it == t.texts.end()) {
    if (t.reported.insert(std::string(id)).second)
      rt_->log().error("Text \"" + std::string(id) + "\" is missing from " + t.file);
    return std::string(id);
  }
  return fillText(it->second, args);
}

void Texts::setLabel(Text& label, std::string id, std::vector<std::string> args) {
  label.textId = std::move(id);
  label.textArgs = std::move(args);
  // generation_ starts at 1, so 0 marks the label as behind and the refresh below fills it even if
  // the language has not changed.
  label.shownTexts = 0;
  refresh(label);
}

void Texts::refresh(Text& label) {
  // A label without an id keeps the words it was given.
  if (label.textId.empty() || label.shownTexts == generation_) return;
  label.text = text(label.textId, label.textArgs);
  label.shownTexts = generation_;
}

void Texts::refreshAll() {
  if (!rt_) return;
  for (Text* label : rt_->liveComponents<Text>()) refresh(*label);
}

void LabelTexts::sceneStarting() {
  Texts& texts = Texts::of(rt_);
  if (texts.chooser) texts.use(texts.chooser());
}

void LabelTexts::frameEnded() {
  Texts& texts = Texts::of(rt_);
  if (texts.chooser) texts.use(texts.chooser());
  // use() returns early while the language stays the same, so this call is what fills labels that
  // appeared since the last refresh.
  texts.refreshAll();
}

}  // namespace ps
