#pragma once
// The drawn kinds: every component type that puts something in the picture,
// in one open list. Each kind says once, in its own file, how it is drawn by
// the 2D view, how by the 3D view and where it lies (its bounds), and is
// registered with one line; the 2D renderer, the 3D world painter and the
// visibility watch walk the list and never name a kind.
//
// A kind describes itself as a component describes its fields: a static
// `drawn(Drawing<T>&)` beside `describe`, defined in the kind's file:
//
//   void SpriteRenderer::drawn(Drawing<SpriteRenderer>& d) {
//     d.sortedBy<&SpriteRenderer::sortingOrder>()
//         .shows<hasPicture>()
//         .in2D<draw2D>()
//         .in3D<draw3D>()
//         .bounds<boundsOf>();
//   }
//
// and its folder's registration adds it (`kinds.add<SpriteRenderer>()`). The
// functions are named as template arguments, so each is called straight from
// a small typed thunk: no allocation and no virtual call per drawn part.
#include <optional>
#include <vector>

#include "platform/engine/component_type.h"
#include "platform/engine/engine_system.h"
#include "platform/render/bounds.h"

namespace ps {

class Component;
class Paint2D;
class Paint3D;
class Runtime;

// What the painters and the watch know of one kind. Null parts: the kind
// takes no part in that (a mesh is not drawn by the 2D view).
struct DrawnKind {
  const TypeInfo* type = nullptr;
  // Higher draws over lower among the parts sorted together; null: 0.
  int (*sortingOrder)(const Component&) = nullptr;
  // Whether the part draws anything now; null: whenever it is live.
  bool (*shows2D)(const Component&) = nullptr;
  bool (*shows3D)(Paint3D&, const Component&) = nullptr;
  void (*draw2D)(Paint2D&, const Component&) = nullptr;
  // The 3D view draws what it does not draw as solid meshes blended, back
  // to front, after them.
  void (*draw3D)(Paint3D&, const Component&) = nullptr;
  // Nothing when the part draws nothing now.
  std::optional<BoundingSphere> (*bounds)(const Component&) = nullptr;
};

// What `T::drawn` fills in.
template <class T>
class Drawing {
 public:
  explicit Drawing(DrawnKind& kind) : kind_(kind) {}

  template <int T::*field>
  Drawing& sortedBy() {
    kind_.sortingOrder = [](const Component& c) { return static_cast<const T&>(c).*field; };
    return *this;
  }
  // In both views.
  template <bool (*fn)(const T&)>
  Drawing& shows() {
    shows2D<fn>();
    kind_.shows3D = [](Paint3D&, const Component& c) { return fn(static_cast<const T&>(c)); };
    return *this;
  }
  template <bool (*fn)(const T&)>
  Drawing& shows2D() {
    kind_.shows2D = [](const Component& c) { return fn(static_cast<const T&>(c)); };
    return *this;
  }
  template <bool (*fn)(Paint3D&, const T&)>
  Drawing& shows3D() {
    kind_.shows3D = [](Paint3D& p, const Component& c) { return fn(p, static_cast<const T&>(c)); };
    return *this;
  }
  template <bool (*fn)(const T&)>
  Drawing& shows3D() {
    kind_.shows3D = [](Paint3D&, const Component& c) { return fn(static_cast<const T&>(c)); };
    return *this;
  }
  template <void (*fn)(Paint2D&, const T&)>
  Drawing& in2D() {
    kind_.draw2D = [](Paint2D& p, const Component& c) { fn(p, static_cast<const T&>(c)); };
    return *this;
  }
  template <void (*fn)(Paint3D&, const T&)>
  Drawing& in3D() {
    kind_.draw3D = [](Paint3D& p, const Component& c) { fn(p, static_cast<const T&>(c)); };
    return *this;
  }
  template <std::optional<BoundingSphere> (*fn)(const T&)>
  Drawing& bounds() {
    kind_.bounds = [](const Component& c) { return fn(static_cast<const T&>(c)); };
    return *this;
  }

 private:
  DrawnKind& kind_;
};

// The runtime's drawn kinds, in the order they were added (the order the
// watch visits them in). Kept among the runtime's systems, the one place
// where a part of the platform lives as long as the runtime without the
// engine knowing it; it takes no turn in the frame. Filled while the runtime
// is made (see PlatformRuntime), read from then on.
class DrawnKinds final : public EngineSystem {
 public:
  static DrawnKinds* of(const Runtime& runtime);

  template <class T>
  void add() {
    DrawnKind kind;
    kind.type = &componentType<T>();
    Drawing<T> d(kind);
    T::drawn(d);
    kinds_.push_back(kind);
  }
  const std::vector<DrawnKind>& all() const { return kinds_; }

 private:
  std::vector<DrawnKind> kinds_;
};

// Sprites, lines, trails and particle bursts.
void registerDrawnKinds(DrawnKinds& kinds);

}  // namespace ps
