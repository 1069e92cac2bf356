/*
 * Draws meshes and batches of loose triangles with OpenGL ES into an offscreen framebuffer that
 * the painter owns. The target and the vertex buffers are made first, with the context current;
 * each draw then sets the shader's uniforms, picks a picture and binds a vertex array. Mesh
 * geometry is uploaded once and reused, while the batch collected in the shared part list is
 * uploaded anew at each draw and emptied after it. Uniforms go to whichever program is in use, so
 * the mesh shader must be active before anything is drawn.
 */
#include "platform/render3d/gl_painter.h"

#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/game_object.h"
#include "platform/render3d/meshes.h"

namespace ps {
namespace {

glm::vec3 v3(Vec3 v) { return {v.x, v.y, v.z}; }

}  // namespace

// Builds translation times rotation times scale. Only the first three columns are overwritten, so
// the fourth keeps the position. Unturned, at (5, 0, 0) with scale (2, 1, 1), the first column is
// (2, 0, 0, 0) and the local point (1, 0, 0) lands at (7, 0, 0).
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

// GL objects can be deleted only while their context is current, so nothing is deleted when there
// is no context or it cannot be made current.
GLPainter::~GLPainter() {
  if (!context || !context->makeCurrent()) return;
  // These own GL objects too. Left to the members' own destruction, they would go after the
  // release below, with no context current.
  prefix.reset();
  textures.reset();
  shader.reset();
  for (Mesh& m : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  // GL ignores the name 0 in these calls, so a painter whose setup stopped halfway can be
  // destroyed as well.
  glDeleteVertexArrays(1, &partVao_);
  glDeleteBuffers(1, &partVbo_);
  glDeleteBuffers(1, &partIbo_);
  glDeleteRenderbuffers(1, &colour);
  glDeleteRenderbuffers(1, &depth);
  glDeleteFramebuffers(1, &framebuffer);
  context->release();
}

// Leaves the new framebuffer bound. On failure the objects made so far stay in the members for the
// destructor to delete.
bool GLPainter::makeTarget(int w, int h, std::string& why) {
  width = w, height = h;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  // This format and the 24-bit depth below are the ones DrawPrefixCache::begin requires of its
  // target.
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

// A mesh's place in meshes_ is its MeshKind value, which drawMesh uses to look it up.
void GLPainter::makeMeshes() {
  for (std::size_t k = 0; k < kMeshKinds; ++k) {
    const MeshData data = makeMesh(static_cast<MeshKind>(k));
    Mesh& m = meshes_[k];
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.ibo);
    // The vertex array records the index buffer bound while it is bound itself, so drawing later
    // needs only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    // Each attribute pointer remembers the array buffer bound at this moment. The colour attribute
    // stays off for meshes; drawMesh supplies a constant instead.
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
  glGenVertexArrays(1, &partVao_);
  glBindVertexArray(partVao_);
  glGenBuffers(1, &partVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, partVbo_);
  glGenBuffers(1, &partIbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, partIbo_);
  // Parts carry a colour per vertex but no normal, for which drawParts supplies a constant.
  const auto stride = static_cast<GLsizei>(sizeof(PartVertex));
  glEnableVertexAttribArray(MeshShader::kPosition);
  glVertexAttribPointer(MeshShader::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(PartVertex, position)));
  glEnableVertexAttribArray(MeshShader::kUv);
  glVertexAttribPointer(MeshShader::kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PartVertex, uv)));
  glEnableVertexAttribArray(MeshShader::kColor);
  glVertexAttribPointer(MeshShader::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(PartVertex, color)));
  // Unbound so that a later index buffer binding cannot change the parts' vertex array.
  glBindVertexArray(0);
}

// Texture 0 means no picture: the shader is told so, and the texture bound before stays bound.
void GLPainter::setPicture(GLuint texture) {
  glUniform1i(shader->textured, texture != 0);
  if (texture) glBindTexture(GL_TEXTURE_2D, texture);
}

void GLPainter::drawMesh(const MeshRenderer& m) {
  drawMesh(m, modelOf(m.gameObject().transform()), textures->picture(m.texture));
}

void GLPainter::drawMesh(const MeshRenderer& m, const glm::mat4& model, const GLTextures::Picture& picture) {
  const glm::mat3 basis(model);
  // The determinant is the volume scale, and inverting a matrix with none would divide by zero.
  // Scale (1, 0, 1) gives 0 and is skipped; 0.001 on each axis gives 1e-9 and is still drawn.
  if (std::fabs(glm::determinant(basis)) < 1e-12f) return;  // flattened to nothing
  // The inverse transpose keeps normals at right angles to a surface stretched unevenly. Under
  // scale (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), still square to the edge (1, -1, 0),
  // which becomes (2, -1, 0).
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
  const Mesh& mesh = meshes_[static_cast<std::size_t>(m.mesh)];
  glBindVertexArray(mesh.vao);
  glVertexAttrib4f(MeshShader::kColor, 1, 1, 1, 1);
  // The type must match the uint16_t indices uploaded in makeMeshes; parts use 32-bit ones.
  glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_SHORT, nullptr);
}

// In world space, unlit.
void GLPainter::drawParts(Texture texture) {
  // Unlike drawMesh, this leaves blending as it finds it.
  if (!parts.indices.empty()) {
    // The corners have already been through their object's transform, as in TextMesh's draw3D, so
    // another model matrix would move them twice.
    const glm::mat4 identity(1.f);
    const glm::mat3 normals(1.f);
    glUniformMatrix4fv(shader->model, 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix3fv(shader->normalMatrix, 1, GL_FALSE, glm::value_ptr(normals));
    glUniform4f(shader->color, 1, 1, 1, 1);
    glUniform1i(shader->lit, 0);
    setPicture(texture);
    glBindVertexArray(partVao_);
    glVertexAttrib3f(MeshShader::kNormal, 0, 0, -1);
    glBindBuffer(GL_ARRAY_BUFFER, partVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(parts.vertices.size() * sizeof(PartVertex)),
                 parts.vertices.data(), GL_STREAM_DRAW);
    // This binding is stored in the bound vertex array, so partVao_ has to be bound first, or a
    // mesh would lose its own indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, partIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(parts.indices.size() * sizeof(uint32_t)),
                 parts.indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(parts.indices.size()), GL_UNSIGNED_INT, nullptr);
  }
  // Outside the test, so that vertices without indices are dropped too and the next batch starts
  // empty.
  parts.clear();
}

}  // namespace ps
