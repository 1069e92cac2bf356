#pragma once
// How the elements of a canvas are walked, for drawing and for presses alike,
// so that what is hit is always what is seen.
#include <functional>
#include <vector>

#include "core/vec.h"
#include "platform/ui/ui.h"

namespace ps {

// An element's rectangle in its parent's layout space, and the map from that
// space to canvas units (parents' scales folded in).
struct UIFrame {
  Rect local;
  Vec2 scale{1, 1};
  Vec2 offset{};
  Rect clip;  // canvas units; what lies outside is neither drawn nor hit
  Vec2 map(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
  Rect onCanvas() const;
};

UIFrame canvasFrame(const Canvas& c);
// The frame of an element below `parent`; `rt` null: the parent's rectangle.
UIFrame childFrame(const UIFrame& parent, const RectTransform* rt);
// The frame of the element on `o`, worked out from its canvas down.
UIFrame frameOf(const GameObject& o);

// Live canvases on active objects, in drawing order.
std::vector<const Canvas*> canvasesInOrder(const Runtime& rt);

// Every active object below the canvas's object (the object itself first),
// parents before children, earlier siblings first. A nested canvas is left to
// its own walk.
void walkCanvas(const Canvas& c, const std::function<void(const GameObject&, const UIFrame&)>& visit);

}  // namespace ps
