#pragma once
// Quoting what a file holds inside an error message. A file may hold a name
// of a million characters or a list nested thousands deep; a message shows
// the start of it, so it stays one readable line.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ps {

inline constexpr std::size_t kQuoteLength = 80;  // bytes of file text shown in a message

// At most the first `most` bytes of `text`, never cut inside a UTF-8 character.
inline std::string_view textStart(std::string_view text, std::size_t most) {
  if (text.size() <= most) return text;
  std::size_t cut = most;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

// `text`, or its start with "..." after it.
inline std::string clipText(std::string_view text, std::size_t most = kQuoteLength) {
  if (text.size() <= most) return std::string(text);
  return std::string(textStart(text, most)) + "...";
}

namespace detail {

// Writes `j` as compact JSON and stops soon after `most` bytes. Each list or
// object written adds at least one byte before its elements, so the calls
// nest no deeper than `most`, whatever the depth of `j`.
inline void excerptInto(const nlohmann::json& j, std::string& out, std::size_t most) {
  if (out.size() > most) return;
  auto quoted = [&](const std::string& s) {
    out += nlohmann::json(clipText(s, most)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  if (j.is_array()) {
    out += '[';
    bool first = true;
    for (const auto& e : j) {
      if (out.size() > most) break;
      if (!first) out += ',';
      first = false;
      excerptInto(e, out, most);
    }
    out += ']';
  } else if (j.is_object()) {
    out += '{';
    bool first = true;
    for (const auto& [key, value] : j.items()) {
      if (out.size() > most) break;
      if (!first) out += ',';
      first = false;
      quoted(key);
      out += ':';
      excerptInto(value, out, most);
    }
    out += '}';
  } else if (j.is_string()) {
    quoted(j.get_ref<const std::string&>());
  } else {
    out += j.dump();
  }
}

}  // namespace detail

// `j` as compact JSON, cut short to about kQuoteLength bytes.
inline std::string excerpt(const nlohmann::json& j) {
  std::string out;
  detail::excerptInto(j, out, kQuoteLength);
  return clipText(out);
}

}  // namespace ps
