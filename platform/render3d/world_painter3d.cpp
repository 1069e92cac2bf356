#include "platform/render3d/world_painter3d.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include "platform/render3d/gl_api.h"
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/camera.h"
#include "platform/engine/runtime.h"
#include "platform/render/drawn_kinds.h"
#include "platform/render/renderer.h"
#include "platform/render3d/gl_painter.h"
#include "platform/render3d/light.h"

namespace ps {
namespace {

// The light every lit face gets whatever the lights, so that faces turned
// away from them are not black.
constexpr float kAmbient = 0.35f;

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
  tried_ = true;
  auto gl = std::make_unique<GLPainter>();
  gl->context = GLContext::make(window_, why_);
  if (gl->context) {
    gl->shader = std::make_unique<MeshShader>();
    if (!gl->shader->ok()) {
      why_ = std::string("the 3D shader does not build: ") + gl->shader->error();
    } else if (gl->makeTarget(renderer_.width(), renderer_.height(), why_)) {
      gl->textures = std::make_unique<GLTextures>(runtime_);
      gl->prefix = std::make_unique<DrawPrefixCache>();
#ifdef __EMSCRIPTEN__
      gl->readsBgra = false;  // WebGL 2 reads back RGBA only
#else
      gl->readsBgra = epoxy_has_gl_extension("GL_EXT_read_format_bgra");
#endif
      gl->makeMeshes();
      gl->context->release();
      gl_ = std::move(gl);
      return true;
    }
  }
  runtime_.log().info("no 3D drawing: " + why_ + "; a perspective camera shows its background colour");
  return false;
}

// --- the frame, step by step -------------------------------------------------

bool WorldPainter3D::paint(const Camera& cam) {
  if (!gl_ && (tried_ || !start())) return false;
  if (!gl_->context->makeCurrent()) return false;
  setCamera(cam);
  setLights();
  drawSolids();
  drawSeeThrough();
  return handOver();
}

void WorldPainter3D::setCamera(const Camera& cam) {
  GLPainter& g = *gl_;
  glViewport(0, 0, g.width, g.height);
  const Color bg = cam.backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1.f);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);  // open boxes and quads show both sides
  // The picture stays opaque: what it covers is the 2D renderer's clear.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);

  const Vec3 eye = cam.gameObject().transform().position();
  const Vec3 f = cam.forward(), u = cam.up(), r = cam.right();
  g.eye = eye, g.forward = f, g.up = u, g.right = r;
  g.now = runtime_.time().time;
  glm::mat4 view(1.f);
  const Vec3 rows[3] = {r, u, f};
  for (int i = 0; i < 3; ++i) {
    view[0][i] = rows[i].x, view[1][i] = rows[i].y, view[2][i] = rows[i].z;
    view[3][i] = -Vec3::dot(rows[i], eye);
  }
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
  std::vector<float>& shared = g.shared;
  shared.assign(glm::value_ptr(viewProj), glm::value_ptr(viewProj) + 16);
  shared.insert(shared.end(), {eye.x, eye.y, eye.z, bg.r, bg.g, bg.b});
}

void WorldPainter3D::setLights() {
  GLPainter& g = *gl_;
  MeshShader& s = *g.shader;
  std::vector<float>& shared = g.shared;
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
  if (!sun) glUniform3f(s.sunColor, 0, 0, 0);
  const auto points = static_cast<GLsizei>(pointRange.size());
  glUniform1i(s.pointCount, points);
  if (points > 0) {
    glUniform3fv(s.pointPos, points, pointPos.data());
    glUniform3fv(s.pointColor, points, pointColor.data());
    glUniform1fv(s.pointRange, points, pointRange.data());
  }
  shared.insert(shared.end(), pointPos.begin(), pointPos.end());
  shared.insert(shared.end(), pointColor.begin(), pointColor.end());
  shared.insert(shared.end(), pointRange.begin(), pointRange.end());
}

void WorldPainter3D::drawSolids() {
  // The depth buffer sorts them; the frame starts from the picture kept of
  // its first ones when they are drawn as before.
  GLPainter& g = *gl_;
  g.solids.clear();
  g.solidKeys.clear();
  for (const MeshRenderer* m : runtime_.liveComponents<MeshRenderer>()) {
    const auto picture = g.textures->picture(m->texture);
    if (GLPainter::seeThrough(*m, picture)) continue;  // drawn with the other see-through parts
    const GLPainter::Solid& solid = g.solids.emplace_back(GLPainter::Solid{m, modelOf(m->gameObject().transform()), picture});
    SolidDrawKey& key = g.solidKeys.emplace_back();
    std::copy_n(glm::value_ptr(solid.model), 16, key.model.begin());
    key.color = {m->color.r, m->color.g, m->color.b, m->color.a};
    key.texture = solid.picture.texture;
    key.mesh = static_cast<uint32_t>(m->mesh);
    key.lit = !m->unlit;
  }
  const std::size_t restored = g.prefix->begin(g.framebuffer, g.width, g.height, g.shared, g.solidKeys);
  keptDraws_ = restored;
  if (restored == 0) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (std::size_t i = restored; i < g.solids.size(); ++i) {
    g.prefix->reached(i);
    g.drawMesh(*g.solids[i].mesh, g.solids[i].model, g.solids[i].picture);
  }
  g.prefix->reached(g.solids.size());
}

void WorldPainter3D::drawSeeThrough() {
  // Every drawn kind's parts that the solid pass left, blended over it and
  // behind nearer solid ones: lower sorting order first, then farther first.
  GLPainter& g = *gl_;
  using Item = GLPainter::Item;
  g.items.clear();
  if (!kinds_) kinds_ = DrawnKinds::of(runtime_);
  if (kinds_) {
    for (const DrawnKind& kind : kinds_->all()) {
      if (!kind.draw3D) continue;
      for (const Component* part : runtime_.liveComponents(*kind.type))
        if (!kind.shows3D || kind.shows3D(g, *part))
          g.items.push_back({kind.draw3D, kind.sortingOrder ? kind.sortingOrder(*part) : 0,
                             Vec3::dot(part->gameObject().transform().position() - g.eye, g.forward), part->sceneOrder(),
                             part});
    }
  }
  std::sort(g.items.begin(), g.items.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.at < b.at;
  });
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  for (const Item& item : g.items) item.draw(g, *item.what);
  glDepthMask(GL_TRUE);
  g.textures->endFrame();
}

bool WorldPainter3D::handOver() {
  GLPainter& g = *gl_;
  // The picture becomes the 2D renderer's world layer, read back straight
  // into its texture in the byte order of the frame it is copied to, so
  // that neither GL nor SDL converts a pixel on the way where they can help it.
  SDL_Renderer* sdl = renderer_.sdl();
  const Readback how = readbackFor(renderer_.pixelFormat(), g.readsBgra);
  if (picture_ && pictureFormat_ != how.sdlFormat) {
    SDL_DestroyTexture(picture_);
    picture_ = nullptr;
  }
  if (!picture_) {
    picture_ = SDL_CreateTexture(sdl, how.sdlFormat, SDL_TEXTUREACCESS_STREAMING, g.width, g.height);
    pictureFormat_ = how.sdlFormat;
    if (picture_) SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
  }
  void* dst = nullptr;
  int pitch = 0;
  const bool locked = picture_ && SDL_LockTexture(picture_, nullptr, &dst, &pitch) == 0;
  if (locked) {
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, pitch / 4);
    glReadPixels(0, 0, g.width, g.height, how.glFormat, GL_UNSIGNED_BYTE, dst);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  g.context->release();
  if (!locked) return false;
  SDL_UnlockTexture(picture_);
  return SDL_RenderCopy(sdl, picture_, nullptr, nullptr) == 0;
}

}  // namespace ps
