#pragma once
// Parsing JSON from files the game does not control. Copying, destroying and
// quoting a JSON tree all recurse, so a list nested a million deep would
// overflow the stack long after the parse itself succeeded; the nesting is
// checked as the parser meets each list or object, before any tree that
// deep exists.
#include <algorithm>
#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ps {

// Thrown by parseJsonNestedAtMost when lists and objects nest deeper than allowed.
struct JsonTooDeep {};

namespace detail {

// How deep lists and objects nest in `text`, from its brackets outside
// strings. Over any start of the text that the parser takes as JSON this
// is the parser's own count; past a point where the text is not JSON it may
// be anything, but the parser stops there.
inline int deepestNesting(std::string_view text) {
  int level = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++level);
    } else if (c == ']' || c == '}') {
      --level;
    }
  }
  return deepest;
}

}  // namespace detail

// `text` parsed, with at most `most` lists and objects one inside another
// (the outermost counts as 1). Throws JsonTooDeep past that, and the JSON
// library's own exceptions for anything else wrong with the text.
inline nlohmann::json parseJsonNestedAtMost(std::string_view text, int most) {
  using json = nlohmann::json;
  // A parse that shows every value to a check takes half as long again as a
  // plain one, most of a large scene's load. Text whose brackets never nest
  // too deep cannot meet the check, so only the rest is parsed with it.
  if (detail::deepestNesting(text) <= most) return json::parse(text.begin(), text.end());
  json::parser_callback_t limit = [most](int depth, json::parse_event_t event, json&) {
    // `depth` counts the lists and objects around the one that starts.
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) && depth >= most)
      throw JsonTooDeep{};
    return true;
  };
  return json::parse(text.begin(), text.end(), limit);
}

}  // namespace ps
