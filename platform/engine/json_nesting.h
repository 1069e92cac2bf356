#pragma once
// Parsing JSON from files the game does not control. Copying, destroying and
// quoting a JSON tree all recurse, so a list nested a million deep would
// overflow the stack long after the parse itself succeeded; the nesting is
// checked as the parser meets each list or object, before any tree that
// deep exists.
#include <string_view>

#include <nlohmann/json.hpp>

namespace ps {

// Thrown by parseJsonNestedAtMost when lists and objects nest deeper than allowed.
struct JsonTooDeep {};

// `text` parsed, with at most `most` lists and objects one inside another
// (the outermost counts as 1). Throws JsonTooDeep past that, and the JSON
// library's own exceptions for anything else wrong with the text.
inline nlohmann::json parseJsonNestedAtMost(std::string_view text, int most) {
  using json = nlohmann::json;
  json::parser_callback_t limit = [most](int depth, json::parse_event_t event, json&) {
    // `depth` counts the lists and objects around the one that starts.
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) && depth >= most)
      throw JsonTooDeep{};
    return true;
  };
  return json::parse(text.begin(), text.end(), limit);
}

}  // namespace ps
