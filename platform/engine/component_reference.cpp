/*
 * Builds Markdown text from registered component types. Each section's registry is walked, and
 * each type adds a heading, a table of its fields and a line of its methods to one shared stream.
 * The "new value" column comes from a freshly made component, read through the fields' own write
 * functions, turned into text and then escaped for a table cell.
 */
#include "platform/engine/component_reference.h"

#include <sstream>
#include <memory>

#include "core/float_text.h"
#include "platform/engine/component_registry.h"

namespace ps {

namespace {

// Field values are single precision: print the shortest text that reads back
// as the same float, not the double the JSON value holds.
std::string valueText(const nlohmann::json& v) {
  if (v.is_number_float()) {
    // As a double, 0.1f would print as 0.10000000149011612; narrowed back first, it gives 0.1.
    return floatText(static_cast<float>(v.get<double>()));
  }
  if (v.is_array()) {
    std::string text = "[";
    for (std::size_t i = 0; i < v.size(); ++i) text += (i ? ", " : "") + valueText(v[i]);
    return text + "]";
  }
  if (v.is_object()) {
    std::string text = "{";
    bool first = true;
    for (const auto& [key, value] : v.items()) {
      text += (first ? "" : ", ") + nlohmann::json(key).dump() + ": " + valueText(value);
      first = false;
    }
    return text + "}";
  }
  return v.dump();
}

// Table cells hold no line breaks and no bare column bars.
std::string cell(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '|')
      out += "\\|";
    else if (c == '\n')
      out += ' ';
    else
      out += c;
  }
  return out;
}

std::string defaultText(const nlohmann::json& v) {
  if (v.is_null()) return "none";
  if (v.is_array() && v.empty()) return "empty";
  // An empty object or string also ends up here, shown as {} or "" in backticks.
  return "`" + cell(valueText(v)) + "`";
}

void writeType(std::ostringstream& out, const ComponentType& type) {
  out << "### " << type.name << "\n\n";
  if (!type.doc.empty()) out << type.doc << "\n\n";
  if (!type.fields.empty()) {
    // Never attached to an object, so a field's write function must not call gameObject() here:
    // the owner is still null.
    const std::unique_ptr<Component> fresh = type.make();
    out << "| field | kind | new value | meaning |\n|---|---|---|---|\n";
    for (const FieldInfo& f : type.fields)
      out << "| `" << f.name << "` | " << cell(f.typeName) << " | " << defaultText(f.write(*fresh)) << " | "
          << cell(f.doc) << " |\n";
    out << "\n";
  }
  if (!type.methods.empty()) {
    out << "Methods:";
    for (std::size_t i = 0; i < type.methods.size(); ++i)
      out << (i ? ", " : " ") << "`" << type.methods[i].name << (type.methods[i].takesArgument ? "(argument)" : "")
          << "`";
    out << ".\n\n";
  }
}

}  // namespace

std::string writeComponentReference(const std::string& preamble, const std::vector<ComponentReferenceSection>& sections) {
  std::ostringstream out;
  out << preamble;
  for (const ComponentReferenceSection& section : sections) {
    out << "## " << section.title << "\n\n";
    for (const auto& [name, type] : section.registry->all()) writeType(out, *type);
  }
  // A type's entry ends in a blank line, so the last one leaves "\n\n", cut to "\n" below. The
  // size check keeps size() - 2 from wrapping on shorter text.
  std::string text = out.str();
  // One line break at the end of the file.
  while (text.size() >= 2 && text[text.size() - 1] == '\n' && text[text.size() - 2] == '\n') text.pop_back();
  return text;
}

}  // namespace ps
