/*
 * Describes the interface components to the field system, and works out canvas geometry and the
 * calls that buttons make. Canvas turns window pixels into canvas units with a single scale, which
 * its rectangle and both conversions share. A call in scene data is read in two steps: the codec
 * checks the JSON and stores the names, and bindCall settles the component once the target object
 * is known. setParentKeepingPlace runs the layout backwards, from a rectangle on the canvas to the
 * fields that produce it under a new parent.
 */
#include "platform/ui/ui.h"

#include <algorithm>

#include "platform/engine/camera.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/ui/ui_tree.h"

namespace ps {

namespace {

// Settles which component a call reaches, once the file is built and the
// target carries all its components; refuses a call that would reach none,
// or more than one when the data names no type.
void bindCall(UICall& v, const GameObject& target, bool hasArgument, LoadContext& ctx) {
  const std::string call = "call \"" + v.method + "\" on \"" + target.path() + "\"";
  const NamedMethod* m = nullptr;
  if (!v.component.empty()) {
    const Component* c = target.componentNamed(v.component);
    // The lines after each fail() count on it not returning: c, m and having.front() are used
    // without another check.
    if (!c) ctx.fail(call + ": the object has no " + v.component);
    m = c->type().findMethod(v.method);
    if (!m) ctx.fail(call + ": " + v.component + " has no method \"" + v.method + "\"");
  } else {
    // With no type named, exactly one component of the target may offer the method; picking the
    // first of several would make the call depend on the order of the components.
    std::vector<const Component*> having;
    for (const auto& c : target.components())
      if (c->type().findMethod(v.method)) having.push_back(c.get());
    if (having.empty()) ctx.fail(call + ": no component of the object has a method \"" + v.method + "\"");
    if (having.size() > 1) {
      std::string names;
      for (const Component* c : having) names += (names.empty() ? "" : ", ") + c->type().name;
      ctx.fail(call + " is ambiguous: " + names + " each have it; name one as \"component\"");
    }
    // The type found is written back into the call, so copies and written data name it from here
    // on.
    v.component = having.front()->type().name;
    m = having.front()->type().findMethod(v.method);
  }
  // Compares what the method takes with whether the data gave an argument at all, so a mismatch
  // stops the load and does not wait for a click.
  if (hasArgument && !m->takesArgument) ctx.fail(call + ": " + v.component + "." + v.method + " takes no \"argument\"");
  if (!hasArgument && m->takesArgument) ctx.fail(call + ": " + v.component + "." + v.method + " needs an \"argument\"");
}

}  // namespace

// A bound call in scene data:
// {"target": "Canvas", "component": "LevelSelctionCanvas", "method": "GoToLevel", "argument": "12"}.
template <>
struct FieldCodec<UICall> {
  static const char* typeName() { return "call {target, component, method, argument}"; }
  static void read(const json& j, UICall& v, LoadContext& ctx) {
    detail::expect(j.is_object(), ctx,
                   "a call {\"target\": path, \"component\": type, \"method\": name, \"argument\": text}", j);
    // A misspelt "component" or "argument" would otherwise go unnoticed and change what the call
    // means.
    for (const auto& [key, value] : j.items())
      if (key != "target" && key != "component" && key != "method" && key != "argument")
        ctx.fail("unknown key \"" + clipText(key) + "\" in a call (target, component, method, argument)");
    if (!j.contains("target") || !j.contains("method")) ctx.fail("a call needs a \"target\" and a \"method\"");
    detail::expect(j["target"].is_string(), ctx, "an object path as the call's target", j["target"]);
    FieldCodec<std::string>::read(j["method"], v.method, ctx);
    if (j.contains("component")) FieldCodec<std::string>::read(j["component"], v.component, ctx);
    // The key's presence counts, not its text: "argument": "" is still an argument given.
    const bool hasArgument = j.contains("argument");
    if (hasArgument) FieldCodec<std::string>::read(j["argument"], v.argument, ctx);
    // The list holding v is sized before its calls are read, so v stays put
    // until the file's references are resolved.
    ctx.referTo(j["target"].get<std::string>(), [&v, &ctx, hasArgument](GameObject& target) {
      // Runs when the reference is resolved; until then the call holds names but no target from
      // this data.
      v.target = &target;
      bindCall(v, target, hasArgument, ctx);
    });
  }
  static void copy(const UICall& from, UICall& to, CloneContext& ctx) {
    // The target goes through the reference codec with the clone context, while the names are
    // plain text. bindCall is not run again, so a component settled on the original is carried
    // over.
    FieldCodec<Ref<GameObject>>::copy(from.target, to.target, ctx);
    to.component = from.component;
    to.method = from.method;
    to.argument = from.argument;
  }
  static json write(const UICall& v) {
    return {{"target", FieldCodec<Ref<GameObject>>::write(v.target)},
            {"component", v.component},
            {"method", v.method},
            {"argument", v.argument}};
  }
};

// The names scene data uses for the alignments. The array's size is written out, so one more
// alignment needs both an entry and a larger count.
template <>
struct EnumNames<Text::Align> {
  static constexpr std::array<std::pair<Text::Align, const char*>, 3> names{
      {{Text::Align::Left, "Left"}, {Text::Align::Center, "Center"}, {Text::Align::Right, "Right"}}};
};

// Rectangles that do not meet give an empty one, never a negative size. Along x, 0 to 10 against
// 20 to 25 gives x0 = 20 and x1 = 10, so the width is max(0, -10) = 0 at x = 20.
Rect Rect::intersect(const Rect& o) const {
  float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// --- Canvas ----------------------------------------------------------------------

void Canvas::describe(Fields<Canvas>& f) {
  f.doc("Root of a user-interface tree, drawn over the world and scaled from a reference screen.");
  f.field("referenceResolution", &Canvas::referenceResolution,
          "Screen the layout is made for; the window's tighter side matches it.");
  f.field("sortingOrder", &Canvas::sortingOrder, "Higher draws on top and takes presses first.");
  f.field("worldCamera", &Canvas::worldCamera, "The rendering camera; usually set by the game.");
}

// Window pixels per canvas unit. The smaller ratio wins, so the whole reference screen fits: a
// 540x1200 window with a 1080x1920 reference gives min(0.5, 0.625) = 0.5.
float Canvas::scale() const {
  const Runtime& rt = gameObject().runtime();
  // A reference side of zero or less cannot be divided by; one canvas unit is then one pixel.
  if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
  return std::min(static_cast<float>(rt.screenWidth()) / referenceResolution.x,
                  static_cast<float>(rt.screenHeight()) / referenceResolution.y);
}

// The whole window in canvas units, not the reference screen: the looser side comes out longer. A
// 540x1200 window at scale 0.5 is 1080x2400 units, against a reference of 1080x1920.
Rect Canvas::rect() const {
  const Runtime& rt = gameObject().runtime();
  const float s = scale();
  return {0, 0, static_cast<float>(rt.screenWidth()) / s, static_cast<float>(rt.screenHeight()) / s};
}

// Only scales; the origin and the direction of y stay those of the point passed in.
Vec2 Canvas::screenToCanvas(Vec2 screen) const { return screen / scale(); }
Vec2 Canvas::canvasToScreen(Vec2 canvas) const { return canvas * scale(); }

// --- RectTransform -----------------------------------------------------------------

void RectTransform::describe(Fields<RectTransform>& f) {
  f.doc("Places a user-interface element inside its parent's rectangle.");
  f.field("anchorMin", &RectTransform::anchorMin, "Bottom-left anchor, as fractions of the parent (0..1).");
  f.field("anchorMax", &RectTransform::anchorMax, "Top-right anchor; equal anchors: a fixed size.");
  f.field("anchoredPosition", &RectTransform::anchoredPosition,
          "Canvas units from the anchors' point to the pivot; the object's position adds to it.");
  // The final size is the anchors' span plus this: anchors at 0.25 and 0.75 in a parent 400 wide
  // span 200, so a sizeDelta.x of 20 makes the element 220 wide.
  f.field("sizeDelta", &RectTransform::sizeDelta, "Size beyond the anchors' span, in canvas units.");
  f.field("pivot", &RectTransform::pivot, "Point of the element that is placed, and that it scales about (0..1).");
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Rect RectTransform::rect() const { return frameOf(gameObject()).onCanvas(); }

// Moves the element under `parent` and solves for the sizeDelta and anchoredPosition that give it
// the same rectangle on the canvas. Its anchors, pivot and own scale are left as they are.
void RectTransform::setParentKeepingPlace(RectTransform& parent) {
  GameObject& self = gameObject();
  if (self.parent() == &parent.gameObject()) return;
  // Taken before the move, because the rectangle depends on the parent the element has at the
  // time.
  const Rect was = rect();
  self.setParent(&parent.gameObject(), false);
  const UIFrame p = frameOf(parent.gameObject());
  // The place it had, in the new parent's layout space, own scale taken out.
  const Vec2 s{self.transform().localScale().x, self.transform().localScale().y};
  // A scale of zero cannot be divided out. The element has already changed parents by now and
  // keeps its old sizeDelta and anchoredPosition.
  if (p.scale.x == 0.f || p.scale.y == 0.f || s.x == 0.f || s.y == 0.f) return;
  // Undoes the parent's offset and scale. Along x, with offset 100 and scale 2, a rectangle at 300
  // and 80 wide becomes lo = 100 and size = 40.
  const Vec2 lo{(was.x - p.offset.x) / p.scale.x, (was.y - p.offset.y) / p.scale.y};
  const Vec2 size{was.width / p.scale.x, was.height / p.scale.y};
  // The element scales about its pivot, so this point is the same with or without its own scale.
  // In the example a pivot of 0.5 lies at 100 + 0.5 * 40 = 120.
  const Vec2 pivotAt = lo + Vec2{pivot.x * size.x, pivot.y * size.y};
  // The size before the element's own scale: 40 at a scale of 0.5 comes from 80.
  const Vec2 ownSize{size.x / s.x, size.y / s.y};
  const Rect& pr = p.local;
  // What the anchors alone provide: from 0 to 1 in a parent 400 wide, the span is 400, and
  // sizeDelta below becomes 80 - 400 = -320.
  const Vec2 span{(anchorMax.x - anchorMin.x) * pr.width, (anchorMax.y - anchorMin.y) * pr.height};
  // The point that anchoredPosition is measured from, lying between the anchors in the pivot's
  // proportion: 0 + (0 + 1 * 0.5) * 400 = 200 in the example.
  const Vec2 anchorAt{pr.x + (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x) * pr.width,
                      pr.y + (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y) * pr.height};
  const Vec3 lp = self.transform().localPosition();
  sizeDelta = ownSize - span;
  // The layout adds the object's local position to anchoredPosition, so it is taken out here. With
  // a local x of 0 the example ends at 120 - 200 - 0 = -80.
  anchoredPosition = pivotAt - anchorAt - Vec2{lp.x, lp.y};
}

// --- Image and Text ------------------------------------------------------------------

void Image::describe(Fields<Image>& f) {
  f.doc("A picture stretched over the element's rectangle, or a plain rectangle.");
  f.field("sprite", &Image::sprite, "Picture of data/art; none: a rectangle in `color`.");
  f.field("color", &Image::color, "Tint multiplied into the picture, alpha included.");
  f.field("preserveAspect", &Image::preserveAspect, "Fit the picture inside the rectangle, keeping its shape.");
  f.field("raycastTarget", &Image::raycastTarget, "Takes presses, so nothing under it gets them.");
}

void Text::describe(Fields<Text>& f) {
  f.doc("A text label in the element's rectangle, one or more lines, centred vertically.");
  f.field("text", &Text::text, "UTF-8; long lines wrap at the rectangle's width, \"\\n\" breaks.");
  f.field("fontSize", &Text::fontSize, "Line height in canvas units.");
  f.field("color", &Text::color, "Colour of the letters, alpha included.");
  f.field("alignment", &Text::alignment, "\"Left\", \"Center\" or \"Right\" in the rectangle.");
  f.field("font", &Text::font, "Font file, looked up in data/fonts and then the system's fonts.");
  f.field("outlineColor", &Text::outlineColor, "Colour of the outline around the letters.");
  f.field("outlineWidth", &Text::outlineWidth, "Outline thickness in canvas units; 0: none.");
  f.field("raycastTarget", &Text::raycastTarget, "Takes presses, so nothing under it gets them.");
  // Texts::refresh writes the table's words into `text` when this is set, replacing what the data
  // gave there.
  f.field("textId", &Text::textId,
          "Id of the text in data/texts/<language>.json; when set, the label shows it in the player's language.");
}

// --- Button and ScrollRect declarations (behaviour in ui_input.cpp) -------------------

void Button::describe(Fields<Button>& f) {
  f.doc("Runs its calls when pressed and released over it while interactable.");
  f.field("interactable", &Button::interactable, "false: presses do nothing (they still stop at the button).");
  // When the type is left out, bindCall fills it in while loading, and refuses the data if several
  // components have the method.
  f.field("onClick", &Button::onClick,
          "Calls made on a click, in order: [{\"target\": path, \"component\": type, \"method\": name, "
          "\"argument\": text}]; the type may be left out when one component of the target has the method.");
  f.field("normalColor", &Button::normalColor, "Tint of the button's image at rest.");
  f.field("pressedColor", &Button::pressedColor, "Tint while held down.");
  f.field("disabledColor", &Button::disabledColor, "Tint while not interactable.");
  f.field("clickSound", &Button::clickSound, "Sound of data/sounds played on a click.");
  // Listed as a method, so that a call in scene data can name "click" on a button.
  f.method("click", &Button::click);
}

void ScrollRect::describe(Fields<ScrollRect>& f) {
  f.doc("Scrolls `content` under the finger, gliding a little after the release.");
  f.field("content", &ScrollRect::content, "The element moved; its anchoredPosition is the scroll position.");
  f.field("vertical", &ScrollRect::vertical, "Scroll along y.");
  f.field("horizontal", &ScrollRect::horizontal, "Scroll along x (when not vertical).");
  f.field("minPosition", &ScrollRect::minPosition, "Lowest anchoredPosition along the scroll axis.");
  f.field("maxPosition", &ScrollRect::maxPosition, "Highest anchoredPosition along the scroll axis.");
  f.field("deceleration", &ScrollRect::deceleration, "Share of the glide speed left after one second (0: no glide).");
  f.field("clipContent", &ScrollRect::clipContent, "Draw and take presses below it only inside its own rectangle.");
}

// A new interface component needs a line here besides its describe().
void registerUIComponents(ComponentRegistry& r) {
  r.add<Canvas>();
  r.add<RectTransform>();
  r.add<Image>();
  r.add<Text>();
  r.add<Button>();
  r.add<ScrollRect>();
}

}  // namespace ps
