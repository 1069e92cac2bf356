/*
 * Describes the fields of the 3D components for scene data, and holds the texture slots of
 * Material and the box arithmetic of TextMesh. Each describe() ties a text key to a member, so a
 * renamed key no longer matches scenes written with the old one. The two register functions at the
 * end make the types known to the engine; Light is only a component, as it has no drawing of its
 * own.
 */
#include "platform/render3d/render3d_components.h"

#include <algorithm>

#include "platform/engine/component_registry.h"
#include "platform/engine/field_codecs.h"
#include "platform/render/drawn_kinds.h"
#include "platform/render3d/light.h"
#include "platform/render3d/mesh_renderer.h"
#include "platform/render3d/text_mesh.h"

namespace ps {

void MeshRenderer::describe(Fields<MeshRenderer>& f) {
  f.doc("A solid shape, drawn in 3D while the main camera is perspective.");
  f.field("mesh", &MeshRenderer::mesh,
          "Box, Sphere, Plane (flat, facing up), Quad (upright, facing -z), Cylinder (along y) or OpenBox "
          "(a box without its top); each spans -0.5 ... 0.5 before the object's scale.");
  f.field("color", &MeshRenderer::color, "Multiplied into the texture; alpha below 1 is see-through.");
  f.field("texture", &MeshRenderer::texture, "Picture of data/art over each face (the \"_MainTex\"); none: plain colour.");
  f.field("unlit", &MeshRenderer::unlit, "true: its own colour whatever the lights.");
  f.field("sortingOrder", &MeshRenderer::sortingOrder, "Among see-through renderers, higher draws over lower.");
  f.field("behindEverything", &MeshRenderer::behindEverything,
          "See-through, yet drawn with the solid meshes in scene order: a backdrop nothing passes behind.");
}

void Material::SetTexture(std::string_view slot, Sprite texture) {
  if (slot == kMainTex) {
    // mainTex_ refers to the renderer's own `texture`, so this changes what is drawn directly.
    mainTex_ = std::move(texture);
    return;
  }
  // The map's std::less<> lets a string_view be looked up as it is; a std::string is made only for
  // a new slot.
  auto at = others_.find(slot);
  if (at != others_.end())
    at->second = std::move(texture);
  else
    others_.emplace(std::string(slot), std::move(texture));
}

Sprite Material::GetTexture(std::string_view slot) const {
  if (slot == kMainTex) return mainTex_;
  // An unknown slot gives an empty Sprite and is not added to the map.
  auto at = others_.find(slot);
  return at != others_.end() ? at->second : Sprite{};
}

void Light::describe(Fields<Light>& f) {
  f.doc("Lights the 3D view's MeshRenderers: Directional along the object's forward, or Point from it.");
  // "type" names the component in scene data, so the field goes by another key.
  f.field("lightType", &Light::type, "Directional or Point.");
  f.field("color", &Light::color);
  f.field("intensity", &Light::intensity, "Multiplies the colour.");
  f.field("range", &Light::range, "Point light: the distance at which it has faded to nothing.");
}

void TextMesh::describe(Fields<TextMesh>& f) {
  f.doc("Text in the 3D world on a quad facing -z, turned and scaled with the object.");
  f.field("text", &TextMesh::text, "Lines split at \\n.");
  f.field("color", &TextMesh::color);
  f.field("characterSize", &TextMesh::characterSize, "One font pixel is characterSize / 10 world units.");
  f.field("fontSize", &TextMesh::fontSize, "Font pixels of a line.");
  f.field("anchor", &TextMesh::anchor,
          "The point of the text's box on the object: Upper, Middle or Lower with Left, Center or Right.");
  f.field("font", &TextMesh::font, "Font file in data/fonts, else among the system's fonts.");
}

Vec2 TextMesh::anchorOffset(Vec2 size) const {
  // Relies on TextAnchor listing three anchors a row, left to right, from the top down.
  // MiddleRight is 5, so column 2 and row 1: a box of 4 by 2 gets the offset (-4, -1).
  const int i = static_cast<int>(anchor);
  const int column = i % 3, row = i / 3;  // row 0 is the top
  return {-size.x * 0.5f * static_cast<float>(column), -size.y * (1.f - 0.5f * static_cast<float>(row))};
}

// Takes each letter as 0.6 of the line height wide. "Hi\nyou" at the defaults has a line of 4.8,
// two lines and a longest run of 3, so 8.64 by 9.6. Empty text still counts one line, with no
// width.
Vec2 TextMesh::estimatedSize() const {
  int lines = 1, longest = 0, run = 0;
  for (char c : text) {
    if (c == '\n') {
      ++lines, run = 0;
      continue;
    }
    // Only the first byte of a letter counts.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) longest = std::max(longest, ++run);
  }
  // The factor turns font pixels into world units, before the object's scale.
  const float line = static_cast<float>(fontSize) * worldUnitsPerFontPixel();
  return {static_cast<float>(longest) * line * 0.6f, static_cast<float>(lines) * line};
}

void registerRender3DComponents(ComponentRegistry& r) {
  r.add<MeshRenderer>();
  r.add<Light>();
  r.add<TextMesh>();
}

void registerRender3DDrawnKinds(DrawnKinds& kinds) {
  kinds.add<MeshRenderer>();
  kinds.add<TextMesh>();
}

}  // namespace ps
