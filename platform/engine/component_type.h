#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/type_info.h"
#include "platform/engine/behaviour.h"

namespace ps {

class LoadContext;
class CloneContext;

// One field of a component as the scene data sees it.
struct FieldInfo {
  std::string name;
  std::string typeName;  // for the documentation
  std::string doc;
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
  std::function<void(const Component& from, Component& to, CloneContext&)> copy;
  std::function<nlohmann::json(const Component&)> write;  // the current value, for defaults in docs
};

// Everything the engine knows of a component type: its name, hooks and
// named methods, how to make one, and its fields.
struct ComponentType : TypeInfo {
  std::string doc;
  std::function<std::unique_ptr<Component>()> make;
  std::vector<FieldInfo> fields;
  // Runs once a component's entry in the scene data has been read, for rules
  // that span fields (a name in one list that must be in another).
  std::function<void(Component&, LoadContext&)> check;

  const FieldInfo* findField(std::string_view name) const {
    for (const auto& f : fields)
      if (f.name == name) return &f;
    return nullptr;
  }
};

template <class T>
struct FieldCodec;  // see field_codecs.h

// What a component type declares about itself in its static describe():
//   static void describe(Fields<Pins>& f) {
//     f.field("minForce", &Pins::minForce, "Relative speed that knocks the pin.");
//     f.method("Teleport", &Pins::Teleport);
//   }
template <class T>
class Fields {
 public:
  explicit Fields(ComponentType& type) : type_(type) {}

  template <class F>
  Fields& field(const char* name, F T::*member, const char* doc = "") {
    FieldInfo f;
    f.name = name;
    f.typeName = FieldCodec<F>::typeName();
    f.doc = doc;
    f.read = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
      FieldCodec<F>::read(j, static_cast<T&>(c).*member, ctx);
    };
    f.copy = [member](const Component& from, Component& to, CloneContext& ctx) {
      FieldCodec<F>::copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, ctx);
    };
    f.write = [member](const Component& c) { return FieldCodec<F>::write(static_cast<const T&>(c).*member); };
    type_.fields.push_back(std::move(f));
    return *this;
  }

  Fields& method(const char* name, void (T::*fn)()) {
    type_.methods.push_back(
        {name, false, [fn](Object& c, const std::string&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  Fields& method(const char* name, void (T::*fn)(const std::string&)) {
    type_.methods.push_back(
        {name, true, [fn](Object& c, const std::string& arg) { (static_cast<T&>(c).*fn)(arg); }});
    return *this;
  }
  Fields& check(void (*fn)(T&, LoadContext&)) {
    type_.check = [fn](Component& c, LoadContext& ctx) { fn(static_cast<T&>(c), ctx); };
    return *this;
  }
  Fields& doc(const char* text) {
    type_.doc = text;
    return *this;
  }

  // Pulls in the fields and methods a base class declares.
  template <class Base>
  Fields& inherit() {
    Fields<Base> base(type_);
    Base::describe(base);
    return *this;
  }

 private:
  ComponentType& type_;
};

namespace detail {

template <class T>
uint32_t hooksOf() {
  uint32_t m = 0;
  if constexpr (std::is_base_of_v<Behaviour, T>) {
#define PS_HOOK(fn, bit) \
  if constexpr (!std::is_same_v<decltype(&T::fn), decltype(&Behaviour::fn)>) m |= bit;
    PS_HOOK(Awake, kAwake)
    PS_HOOK(Start, kStart)
    PS_HOOK(OnEnable, kOnEnable)
    PS_HOOK(OnDisable, kOnDisable)
    PS_HOOK(Update, kUpdate)
    PS_HOOK(FixedUpdate, kFixedUpdate)
    PS_HOOK(OnDestroy, kOnDestroy)
    PS_HOOK(OnCollisionEnter2D, kCollisionEnter2D)
    PS_HOOK(OnCollisionStay2D, kCollisionStay2D)
    PS_HOOK(OnTriggerEnter2D, kTriggerEnter2D)
    PS_HOOK(OnTriggerExit2D, kTriggerExit2D)
    PS_HOOK(OnMouseDown, kMouseDown)
    PS_HOOK(OnMouseDrag, kMouseDrag)
    PS_HOOK(OnMouseUp, kMouseUp)
    PS_HOOK(OnBecameInvisible, kBecameInvisible)
    PS_HOOK(OnCollisionEnter, kCollisionEnter3D)
#undef PS_HOOK
  }
  return m;
}

}  // namespace detail

// The description of component type T, built once from T::kName and
// T::describe().
template <class T>
const ComponentType& componentType() {
  static const ComponentType type = [] {
    ComponentType t;
    t.name = T::kName;
    t.hooks = detail::hooksOf<T>();
    t.make = [] { return std::unique_ptr<Component>(new T()); };
    Fields<T> fields(t);
    T::describe(fields);
    return t;
  }();
  return type;
}

}  // namespace ps
