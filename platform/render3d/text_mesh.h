#pragma once
// Text standing in the 3D world, on a quad facing -z (towards a camera on the
// near side), turned and scaled with its object.
#include <array>
#include <string>
#include <utility>

#include "core/color.h"
#include "core/vec.h"
#include "platform/engine/component.h"

namespace ps {

template <class T>
class Fields;
template <class T>
class Drawing;

// The point of the text's box that sits on the object.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

template <class E>
struct EnumNames;  // see field_codecs.h
template <>
struct EnumNames<TextAnchor> {
  static constexpr std::array<std::pair<TextAnchor, const char*>, 9> names{{{TextAnchor::UpperLeft, "UpperLeft"},
                                                                            {TextAnchor::UpperCenter, "UpperCenter"},
                                                                            {TextAnchor::UpperRight, "UpperRight"},
                                                                            {TextAnchor::MiddleLeft, "MiddleLeft"},
                                                                            {TextAnchor::MiddleCenter, "MiddleCenter"},
                                                                            {TextAnchor::MiddleRight, "MiddleRight"},
                                                                            {TextAnchor::LowerLeft, "LowerLeft"},
                                                                            {TextAnchor::LowerCenter, "LowerCenter"},
                                                                            {TextAnchor::LowerRight, "LowerRight"}}};
};

class TextMesh : public Component {
 public:
  static constexpr const char* kName = "TextMesh";
  static void describe(Fields<TextMesh>& f);
  static void drawn(Drawing<TextMesh>& d);  // drawn_text_mesh.cpp

  std::string text;
  Color color = Color::white();
  // One pixel of the font is characterSize / 10 world units (before the
  // object's scale): the default 1 with fontSize 48 gives lines 4.8 units high.
  float characterSize = 1.f;
  int fontSize = 48;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  std::string font = "DroidSansFallbackFull.ttf";  // in data/fonts, else the system's fonts

  float worldUnitsPerFontPixel() const { return characterSize * 0.1f; }
  // Where the box of a text `size` world units big lies on the object, in its
  // local x and y: the offset of the box's lower left corner.
  Vec2 anchorOffset(Vec2 size) const;
  // A size for a text never drawn, from its letters: for bounds without fonts.
  Vec2 estimatedSize() const;
};

}  // namespace ps
