#pragma once
// A solid shape drawn in 3D when the main camera is perspective.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "core/color.h"
#include "platform/engine/assets.h"
#include "platform/engine/component.h"

namespace ps {

template <class T>
class Fields;
template <class T>
class Drawing;

// Every mesh spans -0.5 ... 0.5 on its axes before the object's scale.
// A Plane lies flat (in x and z, facing +y); a Quad stands upright (in x and
// y, facing -z, towards a camera on the near side); a Cylinder stands along y;
// an OpenBox is a box without its top face (+y), seen from inside as well.
enum class MeshKind { Box, Sphere, Plane, Quad, Cylinder, OpenBox };

template <class E>
struct EnumNames;  // see field_codecs.h
template <>
struct EnumNames<MeshKind> {
  static constexpr std::array<std::pair<MeshKind, const char*>, 6> names{{{MeshKind::Box, "Box"},
                                                                          {MeshKind::Sphere, "Sphere"},
                                                                          {MeshKind::Plane, "Plane"},
                                                                          {MeshKind::Quad, "Quad"},
                                                                          {MeshKind::Cylinder, "Cylinder"},
                                                                          {MeshKind::OpenBox, "OpenBox"}}};
};

class MeshRenderer;

// The look of one MeshRenderer, its own: changing it changes no other object.
// `color` and the "_MainTex" slot are the renderer's `color` and `texture`;
// other slots are kept but not drawn.
class Material {
 public:
  static constexpr std::string_view kMainTex = "_MainTex";

  Color& color;

  void SetTexture(std::string_view slot, Sprite texture);
  Sprite GetTexture(std::string_view slot) const;

 private:
  friend class MeshRenderer;
  Material(Color& c, Sprite& mainTex) : color(c), mainTex_(mainTex) {}
  Sprite& mainTex_;
  std::map<std::string, Sprite, std::less<>> others_;
};

class MeshRenderer : public Component {
 public:
  static constexpr const char* kName = "MeshRenderer";
  static void describe(Fields<MeshRenderer>& f);
  static void drawn(Drawing<MeshRenderer>& d);  // drawn_mesh.cpp

  MeshKind mesh = MeshKind::Box;
  Color color = Color::white();
  Sprite texture;  // none: plain colour
  bool unlit = false;  // true: shown in its own colour, whatever the lights
  // Among see-through renderers (colour alpha below 1, or a picture with
  // see-through parts), higher draws later, over lower ones; solid ones are
  // sorted by the depth buffer alone.
  int sortingOrder = 0;
  // See-through, yet drawn with the solid meshes, in scene order: for a
  // see-through backdrop that nothing ever passes behind. A still one then
  // costs nothing from frame to frame (the solid meshes' picture is kept).
  bool behindEverything = false;

  MeshRenderer() : material_(color, texture) {}
  Material& material() { return material_; }
  const Material& material() const { return material_; }

 private:
  Material material_;
};

}  // namespace ps
