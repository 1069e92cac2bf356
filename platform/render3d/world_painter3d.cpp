/*
 * Draws the 3D world offscreen with OpenGL and lays the picture into the SDL frame. The
 * constructor hooks paint() into the Renderer, and the first paint builds the GL side through
 * start(). Each paint then makes the context current, sets camera and lights, draws the solid
 * meshes, draws the see-through parts over them in sorted order, reads the pixels back and
 * releases the context before SDL copies them. Solid meshes at the head of the list that are
 * unchanged since an earlier frame may be restored instead of drawn, which is why their inputs are
 * gathered as keys first.
 */
#include "platform/render3d/world_painter3d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/camera.h"
#include "platform/engine/runtime.h"
#include "platform/render/drawing_components.h"
#include "platform/render/renderer.h"
#include "platform/render3d/draw_prefix_cache.h"
#include "platform/render3d/gl_context.h"
#include "platform/render3d/gl_shader.h"
#include "platform/render3d/gl_textures.h"
#include "platform/render3d/light.h"
#include "platform/render3d/meshes.h"
#include "platform/render3d/part_geometry.h"
#include "platform/render3d/text_mesh.h"

namespace ps {
namespace {

// The light every lit face gets whatever the lights, so that faces turned
// away from them are not black.
constexpr float kAmbient = 0.35f;
// Must match the number of MeshKind values: makeMeshes casts 0 to 5 to the enum, and drawMesh uses
// the kind as an index.
constexpr std::size_t kMeshKinds = 6;

glm::vec3 v3(Vec3 v) { return {v.x, v.y, v.z}; }

// Scales, then turns, then moves: each of the first three columns is a turned axis times its
// scale, and the fourth keeps the position set by translate.
glm::mat4 modelOf(const Transform& t) {
  const Vec3 p = t.position(), s = t.lossyScale();
  const Quat q = t.rotation();
  glm::mat4 m = glm::translate(glm::mat4(1.f), v3(p));
  // glm's quaternion maths would need another header; the columns are the
  // turned axes.
  const Vec3 x = q.rotate({1, 0, 0}), y = q.rotate({0, 1, 0}), z = q.rotate({0, 0, 1});
  m[0] = glm::vec4(v3(x) * s.x, 0.f);
  m[1] = glm::vec4(v3(y) * s.y, 0.f);
  m[2] = glm::vec4(v3(z) * s.z, 0.f);
  return m;
}

// Sprites fit their size as the 2D renderer does: a zero part follows the
// other in the picture's shape.
Vec2 fitSize(Vec2 wanted, Vec2 own) {
  if (wanted.x != 0.f && wanted.y != 0.f) return wanted;
  if (wanted.x == 0.f && wanted.y == 0.f) return own;
  // With no picture size there is no shape to follow, and the divisions below would be by zero.
  if (own.x <= 0.f || own.y <= 0.f) return wanted;
  // A wanted {0, 3} for a picture of 2 x 1 becomes {6, 3}.
  if (wanted.x == 0.f) return {wanted.y * own.x / own.y, wanted.y};
  return {wanted.x, wanted.x * own.y / own.x};
}

// The texture the picture is read back into and the GL format that fills it
// byte for byte: the frame's own format where GL can give it, so that
// copying it into the frame is a plain copy.
struct Readback {
  uint32_t sdlFormat;
  GLenum glFormat;
};
Readback readbackFor(uint32_t frameFormat, bool readsBgra) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
  // These formats name a 32-bit number from its highest byte down, so on a little-endian machine
  // XRGB8888 lies in memory as B, G, R, X, the order GL_BGRA_EXT writes bytes in.
  constexpr uint32_t kBgrx = SDL_PIXELFORMAT_XRGB8888, kRgbx = SDL_PIXELFORMAT_XBGR8888;
#else
  constexpr uint32_t kBgrx = SDL_PIXELFORMAT_BGRX8888, kRgbx = SDL_PIXELFORMAT_RGBX8888;
#endif
  if (readsBgra && (frameFormat == SDL_PIXELFORMAT_BGRA32 || frameFormat == kBgrx)) return {frameFormat, GL_BGRA_EXT};
  if (frameFormat == SDL_PIXELFORMAT_RGBA32 || frameFormat == kRgbx) return {frameFormat, GL_RGBA};
  // Any other frame format gets RGBA bytes, and SDL converts them when it copies the texture.
  return {SDL_PIXELFORMAT_RGBA32, GL_RGBA};
}

}  // namespace

// Holds the GL objects and the lists reused from frame to frame. Its methods need the context to
// be current, and the draw methods also need paint() to have put the shader in use and set the
// camera and lights.
struct WorldPainter3D::GL {
  std::unique_ptr<GLContext> context;
  std::unique_ptr<MeshShader> shader;
  std::unique_ptr<GLTextures> textures;
  GLuint framebuffer = 0, colour = 0, depth = 0;
  // Fixed when the target is made; the viewport, the read-back and the SDL texture all use this
  // size.
  int width = 0, height = 0;
  // Whether the picture can be read back as BGRA, the byte order of most
  // windows' pixels.
  bool readsBgra = false;
  std::unique_ptr<DrawPrefixCache> prefix;
  struct Mesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
  };
  std::array<Mesh, kMeshKinds> meshes;
  GLuint partVao = 0, partVbo = 0, partIbo = 0;
  PartGeometry parts;
  std::vector<RibbonPoint> ribbon;

  // What the see-through pass draws, sorted.
  struct Item {
    // Says which component type `what` is, so that paint() can cast it back.
    enum Kind { kMesh, kText, kSprite, kLine, kTrail, kParticles } kind;
    int order;
    float distance;
    SceneOrder at;
    const Component* what;
  };
  std::vector<Item> items;

  // This frame's solid meshes, in drawing order, and their keys.
  struct Solid {
    // Points into the live components, so an entry is good only for the paint that gathered it;
    // the list is cleared at the start of the next gathering.
    const MeshRenderer* mesh;
    glm::mat4 model;
    GLTextures::Picture picture;
  };
  std::vector<Solid> solids;
  std::vector<SolidDrawKey> solidKeys;
  std::vector<float> shared;  // what every draw of the frame depends on

  // Also runs for a GL side that start() gave up half made: names still at zero are ignored by
  // glDelete. The three helpers are reset by hand because members are otherwise destroyed after
  // this body, when the context has already been released.
  ~GL() {
    if (!context || !context->makeCurrent()) return;
    prefix.reset();
    textures.reset();
    shader.reset();
    for (Mesh& m : meshes) {
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(1, &m.vbo);
      glDeleteBuffers(1, &m.ibo);
    }
    glDeleteVertexArrays(1, &partVao);
    glDeleteBuffers(1, &partVbo);
    glDeleteBuffers(1, &partIbo);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    glDeleteFramebuffers(1, &framebuffer);
    context->release();
  }

  // Renderbuffers are enough here, as the picture is read back and not sampled. On failure the
  // names stay in the fields for the destructor to delete, and the framebuffer is left bound
  // either way.
  bool makeTarget(int w, int h, std::string& why) {
    width = w, height = h;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      why = "the offscreen framebuffer of " + std::to_string(w) + "x" + std::to_string(h) + " cannot be made";
      return false;
    }
    return true;
  }

  void makeMeshes() {
    for (std::size_t k = 0; k < kMeshKinds; ++k) {
      const MeshData data = makeMesh(static_cast<MeshKind>(k));
      Mesh& m = meshes[k];
      glGenVertexArrays(1, &m.vao);
      // The vertex array comes first because it records what follows: the index buffer bound while
      // it is current, and for each attribute the vertex buffer bound at the time of the pointer
      // call.
      glBindVertexArray(m.vao);
      glGenBuffers(1, &m.vbo);
      glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                   data.vertices.data(), GL_STATIC_DRAW);
      glGenBuffers(1, &m.ibo);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                   data.indices.data(), GL_STATIC_DRAW);
      const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
      glEnableVertexAttribArray(MeshShader::kPosition);
      glVertexAttribPointer(MeshShader::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(MeshVertex, position)));
      glEnableVertexAttribArray(MeshShader::kNormal);
      glVertexAttribPointer(MeshShader::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
      glEnableVertexAttribArray(MeshShader::kUv);
      glVertexAttribPointer(MeshShader::kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
      m.count = static_cast<GLsizei>(data.indices.size());
    }
    // One vertex array serves every ribbon, quad and particle batch; its buffers get their
    // contents in drawParts. It has a colour array but no normals, the reverse of the meshes.
    glGenVertexArrays(1, &partVao);
    glBindVertexArray(partVao);
    glGenBuffers(1, &partVbo);
    glBindBuffer(GL_ARRAY_BUFFER, partVbo);
    glGenBuffers(1, &partIbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, partIbo);
    const auto stride = static_cast<GLsizei>(sizeof(PartVertex));
    glEnableVertexAttribArray(MeshShader::kPosition);
    glVertexAttribPointer(MeshShader::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PartVertex, position)));
    glEnableVertexAttribArray(MeshShader::kUv);
    glVertexAttribPointer(MeshShader::kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PartVertex, uv)));
    glEnableVertexAttribArray(MeshShader::kColor);
    glVertexAttribPointer(MeshShader::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PartVertex, color)));
    // Unbound so that a later index buffer binding does not end up recorded in the parts' vertex
    // array.
    glBindVertexArray(0);
  }

  void setPicture(GLuint texture) {
    // Texture 0 means plain colour: the switch is turned off and the texture bound before is left
    // in place.
    glUniform1i(shader->textured, texture != 0);
    if (texture) glBindTexture(GL_TEXTURE_2D, texture);
  }

  void drawMesh(const MeshRenderer& m) { drawMesh(m, modelOf(m.gameObject().transform()), textures->picture(m.texture)); }
  void drawMesh(const MeshRenderer& m, const glm::mat4& model, const GLTextures::Picture& picture) {
    const glm::mat3 basis(model);
    // A scale of zero on one axis makes the determinant zero, and the inverse below would divide
    // by it.
    if (std::fabs(glm::determinant(basis)) < 1e-12f) return;  // flattened to nothing
    // Keeps normals at right angles to the surface under uneven scale. With scale (2, 1, 1), a
    // slope along (1, -1, 0) becomes (2, -1, 0), and its normal (1, 1, 0) becomes (0.5, 1, 0),
    // still square to it.
    const glm::mat3 normals = glm::transpose(glm::inverse(basis));
    glUniformMatrix4fv(shader->model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(shader->normalMatrix, 1, GL_FALSE, glm::value_ptr(normals));
    glUniform4f(shader->color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform1i(shader->lit, !m.unlit);
    setPicture(picture.texture);
    // Blending costs the software rasteriser dearly on big faces; a solid
    // mesh needs it only where its picture is see-through.
    if (m.color.a >= 1.f && !picture.seeThrough)
      glDisable(GL_BLEND);
    else
      glEnable(GL_BLEND);
    const Mesh& mesh = meshes[static_cast<std::size_t>(m.mesh)];
    glBindVertexArray(mesh.vao);
    // The mesh arrays carry no colours, so each vertex reads this constant white and the uniform
    // colour alone tints the mesh.
    glVertexAttrib4f(MeshShader::kColor, 1, 1, 1, 1);
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_SHORT, nullptr);
  }

  // Draws what `parts` holds in world space, unlit, and empties it.
  void drawParts(GLuint texture) {
    if (!parts.indices.empty()) {
      // The corners were worked out in world space already, so the model matrix must change
      // nothing.
      const glm::mat4 identity(1.f);
      const glm::mat3 normals(1.f);
      glUniformMatrix4fv(shader->model, 1, GL_FALSE, glm::value_ptr(identity));
      glUniformMatrix3fv(shader->normalMatrix, 1, GL_FALSE, glm::value_ptr(normals));
      glUniform4f(shader->color, 1, 1, 1, 1);
      glUniform1i(shader->lit, 0);
      setPicture(texture);
      glBindVertexArray(partVao);
      glVertexAttrib3f(MeshShader::kNormal, 0, 0, -1);
      // The array buffer binding is not part of a vertex array, so it has to be set again before
      // the upload.
      glBindBuffer(GL_ARRAY_BUFFER, partVbo);
      // Giving the buffer new storage on each call lets the driver keep the old contents for draws
      // that are still waiting.
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(parts.vertices.size() * sizeof(PartVertex)),
                   parts.vertices.data(), GL_STREAM_DRAW);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, partIbo);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(parts.indices.size() * sizeof(uint32_t)),
                   parts.indices.data(), GL_STREAM_DRAW);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(parts.indices.size()), GL_UNSIGNED_INT, nullptr);
    }
    parts.clear();
  }

  void drawText(const TextMesh& tm) {
    // Bounds the size of the letters' picture; the quad below is measured from the picture that
    // comes back.
    const int pixels = std::clamp(tm.fontSize, 1, 512);
    const GLTextures::Text* t = textures->text(tm.text, tm.font, pixels);
    if (!t) return;
    const float k = tm.worldUnitsPerFontPixel();
    const Vec2 size{t->width * k, t->height * k};
    const Vec2 o = tm.anchorOffset(size);
    const Transform& tr = tm.gameObject().transform();
    // transformPoint brings in the object's place, turn and scale; the corners go round from the
    // lower left, as PartGeometry::quad expects.
    const Vec3 q[4] = {tr.transformPoint({o.x, o.y, 0}), tr.transformPoint({o.x + size.x, o.y, 0}),
                       tr.transformPoint({o.x + size.x, o.y + size.y, 0}), tr.transformPoint({o.x, o.y + size.y, 0})};
    parts.quad(q, tm.color);
    drawParts(t->texture);
  }

  void drawSprite(const SpriteRenderer& s) {
    const GLuint tex = textures->picture(s.sprite).texture;
    // Without a picture nothing is drawn, where drawParts would have made a plain coloured quad of
    // texture 0.
    if (!tex) return;
    const Vec2 own{s.sprite.worldWidth(), s.sprite.worldHeight()};
    const Vec2 full = fitSize(s.size, own);
    const Transform& t = s.gameObject().transform();
    const Vec3 pos = t.position();
    const Quat rot = t.rotation();
    Vec3 scale = t.lossyScale();
    // Mirrors about the pivot, not about the middle of the picture, since the corners are measured
    // from the pivot.
    if (s.flipX) scale.x = -scale.x;
    // The pivot is a fraction of the size: (0.5, 0.5) on 4 x 2 puts the lower left corner at (-2,
    // -1), so the pivot lies on the object's position.
    const float x0 = -s.pivot.x * full.x, y0 = -s.pivot.y * full.y;
    auto at = [&](float lx, float ly) { return pos + rot.rotate({scale.x * lx, scale.y * ly, 0.f}); };
    const Vec3 q[4] = {at(x0, y0), at(x0 + full.x, y0), at(x0 + full.x, y0 + full.y), at(x0, y0 + full.y)};
    const Vec2 tile = fitSize(s.tileSize, own);
    const bool tiling = s.tiled && tile.x > 0.f && tile.y > 0.f;
    // Tiles repeat from the lower left, as in 2D.
    parts.quad(q, s.color, 0, 0, tiling ? full.x / tile.x : 1.f, tiling ? full.y / tile.y : 1.f);
    drawParts(tex);
  }

  void drawLine(const LineRenderer& l, Vec3 eye) {
    const std::vector<Vec3> world = l.worldPoints();
    ribbon.clear();
    float total = 0.f;
    for (std::size_t i = 0; i < world.size(); ++i) {
      if (i > 0) total += Vec3::distance(world[i - 1], world[i]);
      // Keeps the length so far in `u` for now; it can become a fraction only when the total is
      // known.
      ribbon.push_back({world[i], 0.f, {}, total});
    }
    for (RibbonPoint& p : ribbon) {
      // Points at x = 0, 1 and 4 get t = 0, 0.25 and 1; a width going from 2 to 0 is then 1.5 at
      // the second. A line of no length gets 0 throughout, and appendRibbon drops it.
      const float t = total > 0.f ? std::min(1.f, p.u / total) : 0.f;
      p.u = t;
      p.width = l.startWidth + (l.endWidth - l.startWidth) * t;
      p.color = Color::lerp(l.startColor, l.endColor, t);
    }
    appendRibbon(parts, ribbon, eye);
    drawParts(textures->picture(l.texture).texture);
  }

  void drawTrail(const TrailRenderer& tr, Vec3 eye, double now) {
    ribbon.clear();
    auto add = [&](Vec3 at, double born) {
      // The fraction of its life a point has used: born 1.5 s ago with a time of 2 gives 0.75.
      // With a time of zero or less, points take the end width and colour.
      const float t = tr.time > 0.f ? std::clamp(static_cast<float>((now - born) / tr.time), 0.f, 1.f) : 1.f;
      ribbon.push_back({at, tr.startWidth + (tr.endWidth - tr.startWidth) * t, Color::lerp(tr.startColor, tr.endColor, t), t});
    };
    // Ties the ribbon to the object between recorded points. Once it stops emitting, the ribbon
    // ends at the last point recorded.
    if (tr.emitting) add(tr.gameObject().transform().position(), now);
    const auto& pts = tr.points();
    for (auto it = pts.rbegin(); it != pts.rend(); ++it) add(it->position, it->born);
    appendRibbon(parts, ribbon, eye);
    drawParts(0);
  }

  void drawParticles(const ParticleSystem& ps, Vec3 right, Vec3 up) {
    const float aspect = ps.sprite && ps.sprite.worldHeight() > 0.f ? ps.sprite.worldWidth() / ps.sprite.worldHeight() : 1.f;
    // The picture's longer side takes the particle's size: a 2:1 picture gives {1, 0.5}, a 1:2
    // picture {0.5, 1}.
    const Vec2 shape = aspect >= 1.f ? Vec2{1.f, 1.f / aspect} : Vec2{aspect, 1.f};
    // Particles use their own x and y but share the object's depth.
    const float z = ps.gameObject().transform().position().z;
    for (const auto& p : ps.particles()) {
      const float half = p.size(ps) * 0.5f;
      if (half <= 0.f) continue;
      const float a = p.angle * kDegToRad, c = std::cos(a), s = std::sin(a);
      // The camera's right and up, turned by the angle: at 90 degrees the picture's right points
      // along the camera's up.
      const Vec3 ax = (right * c + up * s) * (half * shape.x), ay = (up * c - right * s) * (half * shape.y);
      const Vec3 centre{p.position.x, p.position.y, z};
      const Vec3 q[4] = {centre - ax - ay, centre + ax - ay, centre + ax + ay, centre - ax + ay};
      parts.quad(q, p.color(ps));
    }
    // The whole system goes out in one draw, as its particles share one picture.
    drawParts(textures->picture(ps.sprite).texture);
  }
};

WorldPainter3D::WorldPainter3D(Runtime& runtime, Renderer& renderer, SDL_Window* window)
    : runtime_(runtime), renderer_(renderer), window_(window) {
  // The callback holds `this`, so the destructor has to take it back.
  renderer_.setWorldPainter([this](Renderer&, const Camera& camera) { return paint(camera); });
}

WorldPainter3D::~WorldPainter3D() {
  // Unhooked first, so that the Renderer cannot call into a painter being taken apart. The
  // Renderer must outlive this object, and the texture has to go while the SDL renderer that made
  // it still exists.
  renderer_.setWorldPainter(nullptr);
  if (picture_) SDL_DestroyTexture(picture_);
  gl_.reset();
}

std::string WorldPainter3D::contextKind() const { return gl_ ? gl_->context->kind() : ""; }

bool WorldPainter3D::start() {
  // Set before the attempt, so a failure is not tried again, nor logged again, on every frame.
  tried_ = true;
  auto gl = std::make_unique<GL>();
  gl->context = GLContext::make(window_, why_);
  if (gl->context) {
    gl->shader = std::make_unique<MeshShader>();
    if (!gl->shader->ok()) {
      why_ = std::string("the 3D shader does not build: ") + gl->shader->error();
    } else if (gl->makeTarget(renderer_.width(), renderer_.height(), why_)) {
      gl->textures = std::make_unique<GLTextures>(runtime_);
      gl->prefix = std::make_unique<DrawPrefixCache>();
      gl->readsBgra = epoxy_has_gl_extension("GL_EXT_read_format_bgra");
      gl->makeMeshes();
      gl->context->release();
      // Handed over only when every step has worked, so a set gl_ is complete. Otherwise the local
      // one cleans up after itself on return.
      gl_ = std::move(gl);
      return true;
    }
  }
  runtime_.log().info("no 3D drawing: " + why_ + "; a perspective camera shows its background colour");
  return false;
}

// Returns true only when the picture has been copied into the SDL frame.
bool WorldPainter3D::paint(const Camera& cam) {
  if (!gl_ && (tried_ || !start())) return false;
  GL& g = *gl_;
  if (!g.context->makeCurrent()) return false;
  glViewport(0, 0, g.width, g.height);
  const Color bg = cam.backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1.f);
  // Clearing the depth buffer obeys this mask too, so it must be on before the clear.
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);  // open boxes and quads show both sides
  // The picture stays opaque: what it covers is the 2D renderer's clear.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);

  const Vec3 eye = cam.gameObject().transform().position();
  const Vec3 f = cam.forward(), u = cam.up(), r = cam.right();
  glm::mat4 view(1.f);
  const Vec3 rows[3] = {r, u, f};
  // glm indexes by column and then row, so this writes right, up and forward as rows. With the eye
  // at (0, 0, -10) looking along +z, the world's origin gets a depth of 10: what lies ahead is
  // positive, which the left-handed projection below expects.
  for (int i = 0; i < 3; ++i) {
    view[0][i] = rows[i].x, view[1][i] = rows[i].y, view[2][i] = rows[i].z;
    view[3][i] = -Vec3::dot(rows[i], eye);
  }
  // A near plane of zero would break the projection, and the far one must lie beyond it: near 0.3
  // with far 0.1 gives far 0.6.
  const float nearPlane = std::max(cam.nearClipPlane, 1e-4f), farPlane = std::max(cam.farClipPlane, nearPlane * 2.f);
  // Drawn upside down, so that GL's bottom row, which it reads back first,
  // is the picture's top row: the rows land in the 2D renderer's texture as
  // they come.
  const glm::mat4 flip = glm::scale(glm::mat4(1.f), glm::vec3(1.f, -1.f, 1.f));
  const float fov = glm::radians(std::clamp(cam.verticalFieldOfView(), 1.f, 179.f));
  const glm::mat4 proj = flip * glm::perspectiveLH_NO(fov, static_cast<float>(g.width) / static_cast<float>(std::max(1, g.height)),
                                                      nearPlane, farPlane);
  const glm::mat4 viewProj = proj * view;

  MeshShader& s = *g.shader;
  s.use();
  glUniformMatrix4fv(s.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3f(s.cameraPos, eye.x, eye.y, eye.z);
  glUniform3f(s.ambient, kAmbient, kAmbient, kAmbient);
  // Holds what the solid draws depend on besides their own keys. A new setting that alters them
  // has to be added here as well, or a restored picture could be out of date. The ambient light is
  // left out because it is a constant.
  std::vector<float>& shared = g.shared;
  shared.assign(glm::value_ptr(viewProj), glm::value_ptr(viewProj) + 16);
  shared.insert(shared.end(), {eye.x, eye.y, eye.z, bg.r, bg.g, bg.b});
  // One directional light (the first), and the first few point lights.
  bool sun = false;
  std::vector<float> pointPos, pointColor, pointRange;
  for (const Light* l : runtime_.liveComponents<Light>()) {
    const Color c = l->color;
    const float k = l->intensity;
    if (l->type == LightType::Directional) {
      if (sun) continue;
      sun = true;
      const Vec3 d = l->gameObject().transform().rotation().rotate({0, 0, 1});
      glUniform3f(s.sunDir, d.x, d.y, d.z);
      glUniform3f(s.sunColor, c.r * k, c.g * k, c.b * k);
      shared.insert(shared.end(), {d.x, d.y, d.z, c.r * k, c.g * k, c.b * k});
    } else if (pointRange.size() < MeshShader::kMaxPointLights && l->range > 0.f) {
      const Vec3 p = l->gameObject().transform().position();
      pointPos.insert(pointPos.end(), {p.x, p.y, p.z});
      pointColor.insert(pointColor.end(), {c.r * k, c.g * k, c.b * k});
      pointRange.push_back(l->range);
    }
  }
  // Uniforms keep their values from frame to frame, so a sun that has gone must be blacked out;
  // its direction then no longer matters.
  if (!sun) glUniform3f(s.sunColor, 0, 0, 0);
  const auto points = static_cast<GLsizei>(pointRange.size());
  glUniform1i(s.pointCount, points);
  if (points > 0) {
    glUniform3fv(s.pointPos, points, pointPos.data());
    glUniform3fv(s.pointColor, points, pointColor.data());
    glUniform1fv(s.pointRange, points, pointRange.data());
  }
  // After the 22 values of camera and background come 6 for a sun and 7 for each point light, so
  // adding or removing a light changes the length too.
  shared.insert(shared.end(), pointPos.begin(), pointPos.end());
  shared.insert(shared.end(), pointColor.begin(), pointColor.end());
  shared.insert(shared.end(), pointRange.begin(), pointRange.end());

  // Solid meshes first, the depth buffer sorting them; the rest over them.
  using Item = GL::Item;
  g.items.clear();
  g.solids.clear();
  g.solidKeys.clear();
  auto later = [&](const Component& c, Item::Kind kind, int order, Vec3 at) {
    // The distance is measured along the view direction, not straight from the eye: with the eye
    // at (0, 0, -10) looking along +z, a part at (5, 0, 0) is 10 away.
    g.items.push_back({kind, order, Vec3::dot(at - eye, f), c.sceneOrder(), &c});
  };
  for (const MeshRenderer* m : runtime_.liveComponents<MeshRenderer>()) {
    // A picture with see-through parts goes with the see-through pass too:
    // drawn among the solids it would hide what lies behind those parts.
    const auto picture = g.textures->picture(m->texture);
    if ((m->color.a < 1.f || picture.seeThrough) && !m->behindEverything) {
      later(*m, Item::kMesh, m->sortingOrder, m->gameObject().transform().position());
      continue;
    }
    const GL::Solid& solid = g.solids.emplace_back(GL::Solid{m, modelOf(m->gameObject().transform()), picture});
    // Repeats each input drawMesh takes from the mesh, its matrix and its picture. If drawMesh
    // comes to read something more, the key needs it too, or a change to it would go unnoticed.
    SolidDrawKey& key = g.solidKeys.emplace_back();
    std::copy_n(glm::value_ptr(solid.model), 16, key.model.begin());
    key.color = {m->color.r, m->color.g, m->color.b, m->color.a};
    key.texture = solid.picture.texture;
    key.mesh = static_cast<uint32_t>(m->mesh);
    key.lit = !m->unlit;
  }
  // Gives the number of leading solids that need no drawing; if the fifth of ten has moved, that
  // is four at most. paint() binds no framebuffer itself, so the clear and the draws below count
  // on this call to leave the target bound.
  const std::size_t restored = g.prefix->begin(g.framebuffer, g.width, g.height, shared, g.solidKeys);
  keptDraws_ = restored;
  // With solids restored, a clear would wipe out their colour and depth.
  if (restored == 0) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (std::size_t i = restored; i < g.solids.size(); ++i) {
    // Called before solid i is drawn, when the target holds exactly the i solids ahead of it.
    g.prefix->reached(i);
    g.drawMesh(*g.solids[i].mesh, g.solids[i].model, g.solids[i].picture);
  }
  // Has to come before the see-through pass, while the target holds the solids and nothing else.
  g.prefix->reached(g.solids.size());

  for (const TextMesh* t : runtime_.liveComponents<TextMesh>())
    if (!t->text.empty()) later(*t, Item::kText, 0, t->gameObject().transform().position());
  for (const SpriteRenderer* sp : runtime_.liveComponents<SpriteRenderer>())
    if (sp->sprite) later(*sp, Item::kSprite, sp->sortingOrder, sp->gameObject().transform().position());
  for (const LineRenderer* l : runtime_.liveComponents<LineRenderer>())
    if (l->positionCount() > 1) later(*l, Item::kLine, l->sortingOrder, l->gameObject().transform().position());
  for (const TrailRenderer* t : runtime_.liveComponents<TrailRenderer>())
    later(*t, Item::kTrail, t->sortingOrder, t->gameObject().transform().position());
  for (const ParticleSystem* p : runtime_.liveComponents<ParticleSystem>())
    if (!p->particles().empty()) later(*p, Item::kParticles, p->sortingOrder, p->gameObject().transform().position());
  // Lower orders first, then far before near: order 0 at distances 5 and 9 and order 1 at 20 draw
  // as 9, 5, 20. Scene order settles ties, since std::sort alone could swap equal items between
  // frames.
  std::sort(g.items.begin(), g.items.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.at < b.at;
  });
  // See-through parts are still hidden by solids in front of them but leave no depth, so they
  // cannot hide one another and the sorting decides.
  glDepthMask(GL_FALSE);
  // drawParts does not set blending itself. It stays on through the loop, because the meshes that
  // reach this pass are see-through and drawMesh turns it on for them.
  glEnable(GL_BLEND);
  const double now = runtime_.time().time;
  for (const Item& item : g.items) {
    switch (item.kind) {
      case Item::kMesh: g.drawMesh(static_cast<const MeshRenderer&>(*item.what)); break;
      case Item::kText: g.drawText(static_cast<const TextMesh&>(*item.what)); break;
      case Item::kSprite: g.drawSprite(static_cast<const SpriteRenderer&>(*item.what)); break;
      case Item::kLine: g.drawLine(static_cast<const LineRenderer&>(*item.what), eye); break;
      case Item::kTrail: g.drawTrail(static_cast<const TrailRenderer&>(*item.what), eye, now); break;
      case Item::kParticles: g.drawParticles(static_cast<const ParticleSystem&>(*item.what), r, u); break;
    }
  }
  glDepthMask(GL_TRUE);
  g.textures->endFrame();

  // The picture becomes the 2D renderer's world layer, read back straight
  // into its texture in the byte order of the frame it is copied to, so
  // that neither GL nor SDL converts a pixel on the way where they can help it.
  SDL_Renderer* sdl = renderer_.sdl();
  const Readback how = readbackFor(renderer_.pixelFormat(), g.readsBgra);
  // A change in the frame's format needs a new texture, as the format of an SDL texture is fixed
  // when it is made.
  if (picture_ && pictureFormat_ != how.sdlFormat) {
    SDL_DestroyTexture(picture_);
    picture_ = nullptr;
  }
  if (!picture_) {
    picture_ = SDL_CreateTexture(sdl, how.sdlFormat, SDL_TEXTUREACCESS_STREAMING, g.width, g.height);
    pictureFormat_ = how.sdlFormat;
    // The picture replaces what is in the frame instead of mixing with it.
    if (picture_) SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
  }
  void* dst = nullptr;
  int pitch = 0;
  const bool locked = picture_ && SDL_LockTexture(picture_, nullptr, &dst, &pitch) == 0;
  if (locked) {
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // SDL's rows may be longer than the picture, and GL wants their length in pixels: a pitch of
    // 1280 bytes is 320. It goes back to 0 afterwards so that other reads are packed as usual.
    glPixelStorei(GL_PACK_ROW_LENGTH, pitch / 4);
    glReadPixels(0, 0, g.width, g.height, how.glFormat, GL_UNSIGNED_BYTE, dst);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  }
  // The context is released before SDL is used again, as its renderer may have a GL context of its
  // own. This comes ahead of the early return so that a failed lock does not leave ours current.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  g.context->release();
  if (!locked) return false;
  SDL_UnlockTexture(picture_);
  return SDL_RenderCopy(sdl, picture_, nullptr, nullptr) == 0;
}

}  // namespace ps
