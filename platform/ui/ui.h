#pragma once
// The user-interface toolkit: canvases laid out for a portrait reference
// screen of 1080 x 1920 and scaled to the window, rectangles anchored inside
// their parent, images, text labels, buttons and a list that scrolls under the
// finger. Canvases draw after the world, in their sortingOrder; inside one
// canvas later siblings draw on top. See docs/ui.md.
#include <string>
#include <vector>

#include "core/color.h"
#include "core/vec.h"
#include "platform/animation/tintable.h"
#include "platform/engine/assets.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/camera.h"  // so that game code can set worldCamera from a Camera*
#include "platform/engine/engine_system.h"

namespace ps {

template <class T>
class Fields;
class GameObject;
class Runtime;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // bottom-left corner, in canvas units
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool overlaps(const Rect& o) const {
    return x <= o.x + o.width && o.x <= x + width && y <= o.y + o.height && o.y <= y + height;
  }
  Rect intersect(const Rect& o) const;
};

// The root of a user-interface tree. Its own rectangle is the whole screen in
// canvas units. The scale keeps all of the reference area on screen: the
// window's tighter side matches the reference, the other side gets more room.
class Canvas : public Component {
 public:
  static constexpr const char* kName = "Canvas";
  static void describe(Fields<Canvas>& f);
  Vec2 referenceResolution{1080, 1920};
  int sortingOrder = 0;
  Ref<Camera> worldCamera;  // the rendering camera; set by the game at start

  float scale() const;  // screen pixels per canvas unit
  Rect rect() const;    // the canvas in its own units, origin at the bottom left
  Vec2 screenToCanvas(Vec2 screen) const;
  Vec2 canvasToScreen(Vec2 canvas) const;
};

// Where an element sits inside its parent's rectangle. The anchors are
// fractions of the parent (0..1 from the bottom left); the element's pivot is
// placed at the anchor point plus anchoredPosition; sizeDelta is the size
// beyond the anchors' span. The object's local position is added on top (so
// animations can move elements), and its local scale scales the element and
// everything below it about its pivot. An object without a RectTransform
// inside a canvas takes its parent's rectangle.
class RectTransform : public Component {
 public:
  static constexpr const char* kName = "RectTransform";
  static void describe(Fields<RectTransform>& f);
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  Rect rect() const;  // where it is on its canvas, in canvas units, scales included
  Canvas* canvas() const;
  // Keeps an element in place on screen when it moves under another parent:
  // its anchors stay, anchoredPosition and sizeDelta are worked out again.
  void setParentKeepingPlace(RectTransform& parent);
};

class Image : public Component, public Tintable {
 public:
  static constexpr const char* kName = "Image";
  static void describe(Fields<Image>& f);
  Sprite sprite;  // none: a plain rectangle in `color`
  Color color = Color::white();
  bool preserveAspect = false;
  bool raycastTarget = true;  // takes presses, so buttons and the world under it do not

  Color tint() const override { return color; }
  void setTint(Color c) override { color = c; }
};

class Text : public Component, public Tintable {
 public:
  static constexpr const char* kName = "Text";
  static void describe(Fields<Text>& f);
  enum class Align { Left, Center, Right };
  std::string text;
  int fontSize = 60;  // canvas units
  Color color = Color::white();
  Align alignment = Align::Center;
  std::string font = "DroidSansFallbackFull.ttf";  // in data/fonts, else the system's fonts
  Color outlineColor{0, 0, 0, 0};  // transparent: no outline
  float outlineWidth = 0;          // canvas units
  bool raycastTarget = true;
  // The text's id in the language tables (platform/ui/texts.h): when set,
  // `text` is that id's text in the language spoken, filled with
  // `textArgs`, and follows a change of language.
  std::string textId;
  std::vector<std::string> textArgs;
  unsigned shownTexts = 0;  // the change of language `text` was made for

  Color tint() const override { return color; }
  void setTint(Color c) override { color = c; }
};

// A call bound in the scene data: the named method of one component on the
// target object (the first of the type named), with an optional string
// argument. A method name alone could reach several components of the
// object; the type makes sure the press does only what it was bound for.
// The scene loader checks each call once its file is built, and fills in the
// type when the data leaves it out and just one component has the method.
struct UICall {
  Ref<GameObject> target;
  std::string component;  // a component type's name
  std::string method;
  std::string argument;
};

// A button is pressed when the pointer goes down and comes up again over it
// while it is interactable and nothing drawn above it takes the press. The
// Image on its own object is tinted by the state colours.
class Button : public Behaviour {
 public:
  static constexpr const char* kName = "Button";
  static void describe(Fields<Button>& f);
  bool interactable = true;
  std::vector<UICall> onClick;
  Color normalColor = Color::white();
  Color pressedColor{0.8f, 0.8f, 0.8f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
  AudioClip clickSound;

  void Update() override;
  void click();  // runs onClick as a press would (sound included)
  bool isPressed() const { return pressed_; }
  Color stateColor() const;  // the tint the button's state gives its image

 private:
  friend bool pressUI(Runtime& rt, Vec2 screenPoint);
  bool pressed_ = false;
  Vec2 pressedAt_{};  // screen
};

// A list that scrolls under the finger: dragging moves `content`'s
// anchoredPosition along y (or x), with a little glide after the release.
// Drawing and presses below it are cut to its own rectangle.
class ScrollRect : public Behaviour {
 public:
  static constexpr const char* kName = "ScrollRect";
  static void describe(Fields<ScrollRect>& f);
  Ref<RectTransform> content;
  bool vertical = true;
  bool horizontal = false;
  float minPosition = -1e9f;  // limits of content's anchoredPosition along the scroll axis
  float maxPosition = 1e9f;
  float deceleration = 0.135f;  // share of the glide speed kept after one second
  bool clipContent = true;

  void Update() override;
  bool isDragging() const { return dragging_; }
  float velocity() const { return velocity_; }  // canvas units per second, along the axis

 private:
  friend bool pressUI(Runtime& rt, Vec2 screenPoint);
  bool held_ = false;      // the press began over this list
  bool dragging_ = false;  // the press moved far enough to be a drag
  Vec2 pressedAt_{}, last_{};  // screen
  float velocity_ = 0;
};

// The topmost element under a screen point that takes presses, or null.
GameObject* uiHitTest(Runtime& rt, Vec2 screenPoint);
// A press at a screen point: when an element takes it, the button and list
// under it hear of it and the call returns true, so the press goes no
// further (no world object gets it).
bool pressUI(Runtime& rt, Vec2 screenPoint);
// Screen pixels the pointer must move before a press on a list is a drag
// (and no longer a press of the button under it).
constexpr float kDragThreshold = 10.f;

// The user interface's turn in the frame: a press that pressUI takes lands on
// no world object.
class UIPointer final : public EngineSystem {
 public:
  explicit UIPointer(Runtime& rt) : rt_(rt) {}
  std::optional<GameObject*> pointerPressed(Vec2 screenPoint) override;

 private:
  Runtime& rt_;
};

// At the end of each frame, after its scene loads: the language the texts'
// chooser asks for, and every label that names a text id in it.
class LabelTexts final : public EngineSystem {
 public:
  explicit LabelTexts(Runtime& rt) : rt_(rt) {}
  // The language is settled before a scene's objects start, too.
  void sceneStarting() override;
  void frameEnded() override;

 private:
  Runtime& rt_;
};

// The user-interface parts that scene data may name.
void registerUIComponents(class ComponentRegistry& r);

}  // namespace ps
