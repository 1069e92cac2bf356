#pragma once
// What the 3D world painter draws with, once it has a context: the offscreen
// framebuffer, the shader, the meshes and the pictures, and the drawing of a
// mesh and of a batch of parts. It is the Paint3D the drawn kinds get; the
// 3D view's own kinds (drawn_mesh.cpp, drawn_text_mesh.cpp) reach it behind
// that.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/render3d/gl_api.h"
#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/render/paint3d.h"
#include "platform/render3d/draw_prefix_cache.h"
#include "platform/render3d/gl_context.h"
#include "platform/render3d/gl_shader.h"
#include "platform/render3d/gl_textures.h"
#include "platform/render3d/mesh_renderer.h"

namespace ps {

class Transform;

glm::mat4 modelOf(const Transform& t);

class GLPainter final : public Paint3D {
 public:
  static constexpr std::size_t kMeshKinds = 6;

  GLPainter() = default;
  ~GLPainter();  // in its context
  GLPainter(const GLPainter&) = delete;
  GLPainter& operator=(const GLPainter&) = delete;

  // In the current context; false, with `why` saying why, when the
  // framebuffer cannot be made.
  bool makeTarget(int w, int h, std::string& why);
  void makeMeshes();

  // Whether a mesh goes with the see-through pass, blended behind nearer
  // solid ones: drawn among the solids, a picture with see-through parts
  // would hide what lies behind those parts.
  static bool seeThrough(const MeshRenderer& m, const GLTextures::Picture& picture) {
    return !m.behindEverything && (m.color.a < 1.f || picture.seeThrough);
  }
  void drawMesh(const MeshRenderer& m);
  void drawMesh(const MeshRenderer& m, const glm::mat4& model, const GLTextures::Picture& picture);

  Texture picture(const Sprite& sprite) override { return textures->picture(sprite).texture; }
  void drawParts(Texture texture) override;

  std::unique_ptr<GLContext> context;
  std::unique_ptr<MeshShader> shader;
  std::unique_ptr<GLTextures> textures;
  GLuint framebuffer = 0, colour = 0, depth = 0;
  int width = 0, height = 0;
  // Whether the picture can be read back as BGRA, the byte order of most
  // windows' pixels.
  bool readsBgra = false;
  std::unique_ptr<DrawPrefixCache> prefix;

  // Reused from frame to frame: what every draw of the frame depends on,
  // the frame's solid meshes in drawing order and their keys, and what the
  // see-through pass draws, sorted.
  std::vector<float> shared;
  struct Solid {
    const MeshRenderer* mesh;
    glm::mat4 model;
    GLTextures::Picture picture;
  };
  std::vector<Solid> solids;
  std::vector<SolidDrawKey> solidKeys;
  struct Item {
    void (*draw)(Paint3D&, const Component&);
    int order;
    float distance;
    SceneOrder at;
    const Component* what;
  };
  std::vector<Item> items;

 private:
  void setPicture(GLuint texture);

  struct Mesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
  };
  std::array<Mesh, kMeshKinds> meshes_;
  GLuint partVao_ = 0, partVbo_ = 0, partIbo_ = 0;
};

}  // namespace ps
