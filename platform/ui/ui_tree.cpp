/*
 * Turns the object tree under a canvas into rectangles in canvas units. Each frame is derived from
 * its parent's, so layout runs from the canvas down: walkCanvas carries frames along as it visits,
 * while frameOf climbs to the canvas for a single element. Only the walk narrows the clip at
 * scrolling lists; frameOf passes on the clip it started with.
 */
#include "platform/ui/ui_tree.h"

#include <algorithm>

#include "platform/engine/runtime.h"

namespace ps {

Rect UIFrame::onCanvas() const {
  // A negative scale swaps the mapped corners; the minimum and the absolute difference keep the
  // result a proper rectangle.
  Vec2 a = map({local.x, local.y}), b = map({local.x + local.width, local.y + local.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

UIFrame canvasFrame(const Canvas& c) {
  Rect r = c.rect();
  return {r, {1, 1}, {}, r};
}

UIFrame childFrame(const UIFrame& parent, const RectTransform* rt) {
  if (!rt) return parent;
  const Rect& p = parent.local;
  const Vec2 amin = rt->anchorMin, amax = rt->anchorMax, pv = rt->pivot;
  // With anchors 0 and 1 in a parent 1080 wide, a sizeDelta.x of -40 gives a width of 1040; with
  // equal anchors sizeDelta alone is the size.
  const Vec2 size{(amax.x - amin.x) * p.width + rt->sizeDelta.x, (amax.y - amin.y) * p.height + rt->sizeDelta.y};
  const Vec2 anchorAt{p.x + (amin.x + (amax.x - amin.x) * pv.x) * p.width,
                      p.y + (amin.y + (amax.y - amin.y) * pv.y) * p.height};
  const Transform& t = rt->gameObject().transform();
  const Vec3 lp = t.localPosition(), ls = t.localScale();
  const Vec2 pivotAt = anchorAt + rt->anchoredPosition + Vec2{lp.x, lp.y};
  UIFrame f;
  f.local = {pivotAt.x - pv.x * size.x, pivotAt.y - pv.y * size.y, size.x, size.y};
  // Scaling about the pivot: q -> pivotAt + (q - pivotAt) * s, then the parent's map.
  f.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
  // This keeps the pivot in place: at x = 100 with local scale 2 under an unscaled, unshifted
  // parent, the offset is -100, and 100 * 2 - 100 is 100 again.
  f.offset = parent.map({pivotAt.x * (1 - ls.x), pivotAt.y * (1 - ls.y)});
  f.clip = parent.clip;
  return f;
}

UIFrame frameOf(const GameObject& o) {
  if (const Canvas* c = o.GetComponent<Canvas>()) return canvasFrame(*c);
  if (!o.parent()) {
    const Runtime& rt = o.runtime();
    Rect screen{0, 0, static_cast<float>(rt.screenWidth()), static_cast<float>(rt.screenHeight())};
    return childFrame({screen, {1, 1}, {}, screen}, o.GetComponent<RectTransform>());
  }
  return childFrame(frameOf(*o.parent()), o.GetComponent<RectTransform>());
}

std::vector<const Canvas*> canvasesInOrder(const Runtime& rt) {
  // The live canvases come in scene order; an object's first canvas is its
  // canvas, a second one on the same object stands for nothing.
  std::vector<const Canvas*> out;
  for (const Canvas* c : rt.liveComponents<Canvas>())
    if (c->gameObject().GetComponent<Canvas>() == c) out.push_back(c);
  // Stable, so canvases of equal sortingOrder stay in scene order, and uiHitTest, going backwards,
  // tries the later one first.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

namespace {

void walk(const GameObject& o, const UIFrame& f, const std::function<void(const GameObject&, const UIFrame&)>& visit) {
  visit(o, f);
  UIFrame inner = f;
  // The list itself was visited with the outer clip; only what lies below it gets the narrower
  // one.
  if (const ScrollRect* s = o.GetComponent<ScrollRect>(); s && s->isActiveAndEnabled() && s->clipContent)
    inner.clip = f.clip.intersect(f.onCanvas());
  for (const GameObject* child : o.children()) {
    if (!child->activeInHierarchy() || child->GetComponent<Canvas>()) continue;
    walk(*child, childFrame(inner, child->GetComponent<RectTransform>()), visit);
  }
}

}  // namespace

void walkCanvas(const Canvas& c, const std::function<void(const GameObject&, const UIFrame&)>& visit) {
  walk(c.gameObject(), canvasFrame(c), visit);
}

}  // namespace ps
