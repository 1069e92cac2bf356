/*
 * Gives each field type a FieldCodec with typeName, read, copy and write, which Fields::field()
 * wraps into the functions of a FieldInfo. Reading checks the JSON first and reports a mismatch
 * through the LoadContext; plain values are then stored at once, while references to scene objects
 * are handed to the context with a callback that fills them in. Lists pass each element to the
 * element type's own codec, so they nest and treat references like single fields do. A field type
 * without a codec here does not compile.
 */
#pragma once
// How each kind of field is read from scene data, copied into a clone and
// written back out (for the documented defaults).
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/color.h"
#include "core/vec.h"
#include "platform/engine/assets.h"
#include "platform/engine/component_type.h"
#include "platform/engine/game_object.h"
#include "platform/engine/load_context.h"
#include "platform/engine/message_text.h"
#include "platform/engine/template_ref.h"

namespace ps {

using nlohmann::json;

namespace detail {
// Callers use the value straight after this check, so they count on ctx.fail() not returning.
inline void expect(bool ok, LoadContext& ctx, const char* what, const json& j) {
  if (!ok) ctx.fail(std::string("expected ") + what + ", found " + excerpt(j));
}
// A number that a float holds; a larger one would turn into infinity.
inline float number(const json& j, LoadContext& ctx) {
  // The range is tested on the double, before narrowing: 1e39 is a valid JSON number but is
  // refused here.
  expect(j.is_number(), ctx, "a number", j);
  double v = j.get<double>();
  expect(std::fabs(v) <= FLT_MAX, ctx, "a number from -3.4e38 to 3.4e38", j);
  return static_cast<float>(v);
}
// A whole number from `min` to `max`; nothing is wrapped round to fit.
inline int wholeNumber(const json& j, LoadContext& ctx, int min, int max, const char* what) {
  // The unsigned test comes before the signed reads, because 18446744073709551615 read as int64_t
  // would become -1 and pass the range. A number written as 3.0 is a float in JSON and is refused
  // too.
  bool ok = j.is_number_integer() && !(j.is_number_unsigned() && j.get<std::uint64_t>() > INT64_MAX) &&
            j.get<std::int64_t>() >= min && j.get<std::int64_t>() <= max;
  expect(ok, ctx, what, j);
  // Loses nothing: min and max are ints, and the value lies between them.
  return static_cast<int>(j.get<std::int64_t>());
}
}  // namespace detail

// The copy for values that mean the same in a clone as in the original. A type that can point into
// the cloned tree needs its own copy(), as Ref and lists have.
template <class T>
struct PlainCodec {
  static void copy(const T& from, T& to, CloneContext&) { to = from; }
};

template <>
struct FieldCodec<bool> : PlainCodec<bool> {
  static const char* typeName() { return "bool"; }
  // Strict: 0, 1 and "true" are refused.
  static void read(const json& j, bool& v, LoadContext& ctx) {
    detail::expect(j.is_boolean(), ctx, "true or false", j);
    v = j.get<bool>();
  }
  static json write(bool v) { return v; }
};

template <>
struct FieldCodec<int> : PlainCodec<int> {
  static const char* typeName() { return "int"; }
  static void read(const json& j, int& v, LoadContext& ctx) {
    v = detail::wholeNumber(j, ctx, INT_MIN, INT_MAX, "a whole number from -2147483648 to 2147483647");
  }
  static json write(int v) { return v; }
};

template <>
struct FieldCodec<float> : PlainCodec<float> {
  static const char* typeName() { return "float"; }
  static void read(const json& j, float& v, LoadContext& ctx) { v = detail::number(j, ctx); }
  // JSON holds this as a double, so a printed value needs narrowing back to float to look as it
  // was written in code.
  static json write(float v) { return v; }
};

template <>
struct FieldCodec<std::string> : PlainCodec<std::string> {
  static const char* typeName() { return "string"; }
  static void read(const json& j, std::string& v, LoadContext& ctx) {
    detail::expect(j.is_string(), ctx, "a string", j);
    v = j.get<std::string>();
  }
  static json write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec2> : PlainCodec<Vec2> {
  static const char* typeName() { return "[x, y]"; }
  static void read(const json& j, Vec2& v, LoadContext& ctx) {
    detail::expect(j.is_array() && j.size() == 2, ctx, "[x, y]", j);
    v = {detail::number(j[0], ctx), detail::number(j[1], ctx)};
  }
  static json write(Vec2 v) { return json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> : PlainCodec<Vec3> {
  static const char* typeName() { return "[x, y, z]"; }
  static void read(const json& j, Vec3& v, LoadContext& ctx) {
    // Two numbers are enough for 2D data: [3, 4] reads as (3, 4, 0).
    detail::expect(j.is_array() && (j.size() == 2 || j.size() == 3), ctx, "[x, y] or [x, y, z]", j);
    v = {detail::number(j[0], ctx), detail::number(j[1], ctx), j.size() == 3 ? detail::number(j[2], ctx) : 0.f};
  }
  static json write(Vec3 v) { return json::array({v.x, v.y, v.z}); }
};

// Colours are [r, g, b] or [r, g, b, a] with channels 0..1, or "#rrggbb[aa]".
template <>
struct FieldCodec<Color> : PlainCodec<Color> {
  static const char* typeName() { return "colour"; }
  static void read(const json& j, Color& v, LoadContext& ctx) {
    if (j.is_string()) {
      std::string s = j.get<std::string>();
      // Checked in full before any conversion, since std::stoi would stop quietly at a bad second
      // digit and throw on a bad first one.
      bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
      detail::expect(ok, ctx, "a colour \"#rrggbb\" or \"#rrggbbaa\"", j);
      // Channel i takes the two digits from position 1 + 2i: in "#ff8000", channel 1 is "80", so
      // 128 / 255, about 0.5.
      auto channel = [&](int i) { return std::stoi(s.substr(1 + 2 * i, 2), nullptr, 16) / 255.f; };
      v = {channel(0), channel(1), channel(2), s.size() == 9 ? channel(3) : 1.f};
      return;
    }
    detail::expect(j.is_array() && (j.size() == 3 || j.size() == 4), ctx, "a colour [r, g, b, a]", j);
    v = {detail::number(j[0], ctx), detail::number(j[1], ctx), detail::number(j[2], ctx),
         j.size() == 4 ? detail::number(j[3], ctx) : 1.f};
  }
  static json write(Color c) { return json::array({c.r, c.g, c.b, c.a}); }
};

template <class E>
struct EnumNames;  // give it, per enum: static constexpr std::array<std::pair<E, const char*>, N> names

template <class E>
  requires std::is_enum_v<E>
struct FieldCodec<E> : PlainCodec<E> {
  static const char* typeName() { return "name"; }
  // Names must match exactly, including case. Anything that is not a string skips the search and
  // gets the same error as an unknown name.
  static void read(const json& j, E& v, LoadContext& ctx) {
    if (j.is_string())
      for (auto [value, name] : EnumNames<E>::names)
        if (j.get<std::string>() == name) {
          v = value;
          return;
        }
    // Reached only when nothing matched; lists the accepted names in table order for the message.
    std::string options;
    for (auto [value, name] : EnumNames<E>::names) options += std::string(options.empty() ? "" : ", ") + "\"" + name + "\"";
    detail::expect(false, ctx, ("one of " + options).c_str(), j);
  }
  // If two names share a value, both can be read but the first in the table is written. A value
  // with no name gives null.
  static json write(E v) {
    for (auto [value, name] : EnumNames<E>::names)
      if (value == v) return name;
    return nullptr;
  }
};

template <>
struct FieldCodec<Sprite> : PlainCodec<Sprite> {
  static const char* typeName() { return "picture file"; }
  // null clears the field, and an empty sprite is written as null, so the two agree.
  static void read(const json& j, Sprite& v, LoadContext& ctx) {
    if (j.is_null()) return void(v = {});
    detail::expect(j.is_string(), ctx, "a picture file name", j);
    // An exception from the asset lookup becomes a load failure reported through ctx, like a badly
    // formed value. The type check stays outside, so its own failure is not caught and reported
    // again.
    try {
      v = ctx.assets().sprite(j.get<std::string>());
    } catch (const std::exception& e) {
      ctx.fail(e.what());
    }
  }
  static json write(const Sprite& v) { return v ? json(v.asset->name) : json(nullptr); }
};

template <>
struct FieldCodec<AudioClip> : PlainCodec<AudioClip> {
  static const char* typeName() { return "sound file"; }
  static void read(const json& j, AudioClip& v, LoadContext& ctx) {
    if (j.is_null()) return void(v = {});
    detail::expect(j.is_string(), ctx, "a sound file name", j);
    // Handled as for Sprite: lookup errors go through ctx.fail().
    try {
      v = ctx.assets().clip(j.get<std::string>());
    } catch (const std::exception& e) {
      ctx.fail(e.what());
    }
  }
  static json write(const AudioClip& v) { return v ? json(v.asset->name) : json(nullptr); }
};

template <>
struct FieldCodec<Template> : PlainCodec<Template> {
  static const char* typeName() { return "template name"; }
  static void read(const json& j, Template& v, LoadContext& ctx) {
    if (j.is_null()) return void(v = {});
    detail::expect(j.is_string(), ctx, "a template name", j);
    // Only the name is looked up here; the context decides what it leads to.
    v = ctx.templateNamed(j.get<std::string>());
  }
  static json write(const Template& v) { return v ? json(v.name) : json(nullptr); }
};

// A reference to a scene object ("Sling/Band1": the path from the scene's
// root, or from the template's root inside a template; "." is the object
// itself) or to a component of type T on that object.
template <class T>
struct FieldCodec<Ref<T>> {
  static const char* typeName() {
    if constexpr (std::is_same_v<T, GameObject>) {
      return "object path";
    } else {
      // Static, one per T, so that the returned c_str() outlives the call.
      static const std::string n = std::string("object path with ") + T::kName;
      return n.c_str();
    }
  }
  static void read(const json& j, Ref<T>& v, LoadContext& ctx) {
    if (j.is_null()) return void(v = {});
    detail::expect(j.is_string(), ctx, "an object path", j);
    const std::string path = j.get<std::string>();
    if constexpr (std::is_same_v<T, GameObject>) {
      // The callback writes through a reference to the field, so the field must stay at the same
      // address until the path is resolved.
      ctx.referTo(path, [&v](GameObject& target) { v = &target; });
    } else {
      // path is captured by value because the local is gone if the callback runs after read()
      // returns; v and ctx are references and must still exist then. An object without the wanted
      // component fails the load instead of leaving the reference empty.
      ctx.referTo(path, [&v, &ctx, path](GameObject& target) {
        T* c = target.GetComponent<T>();
        if (!c) ctx.fail("object \"" + path + "\" has no " + T::kName);
        v = c;
      });
    }
  }
  // Goes through the id instead of plain assignment so that the context can swap an original for
  // its copy. This needs the pairs recorded first, which is why cloneTree copies fields in its
  // second pass.
  static void copy(const Ref<T>& from, Ref<T>& to, CloneContext& ctx) { to = Ref<T>::fromId(ctx.remap(from.id())); }
  // A component reference is written as its object's path, the same form that read() takes.
  static json write(const Ref<T>& v) {
    if constexpr (std::is_same_v<T, GameObject>)
      return v ? json(v->path()) : json(nullptr);
    else
      return v ? json(v->gameObject().path()) : json(nullptr);
  }
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static const char* typeName() {
    static const std::string n = std::string("list of ") + FieldCodec<E>::typeName();
    return n.c_str();
  }
  // The data replaces the default list instead of adding to it: clear() drops the old elements, so
  // the new ones start from E's own defaults. An empty list is written [], as null is refused. E
  // cannot be bool, since std::vector<bool> has no bool& to hand to read().
  static void read(const json& j, std::vector<E>& v, LoadContext& ctx) {
    detail::expect(j.is_array(), ctx, "a list", j);
    v.clear();
    v.resize(j.size());  // sized first: references point into the list until the file is resolved
    for (std::size_t i = 0; i < j.size(); ++i) FieldCodec<E>::read(j[i], v[i], ctx);
  }
  // Element by element, so that references inside a list are remapped too; assigning the whole
  // vector would leave them on the originals.
  static void copy(const std::vector<E>& from, std::vector<E>& to, CloneContext& ctx) {
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) FieldCodec<E>::copy(from[i], to[i], ctx);
  }
  static json write(const std::vector<E>& v) {
    json a = json::array();
    for (const auto& e : v) a.push_back(FieldCodec<E>::write(e));
    return a;
  }
};

}  // namespace ps
