/*
 * Holds the GLSL sources of the 3D program and builds it once, in the MeshShader constructor. The
 * vertex stage turns the lights into a colour per vertex, and the fragment stage multiplies that
 * by the part's colour and, if textured, its picture. The attribute locations and the limit of 8
 * point lights are written out in the GLSL as well as in the header's constants, so a change to
 * one needs the other. The constructor and the destructor both need the GL context to be current.
 */
#include "platform/render3d/gl_shader.h"

#include <cstdio>
#include <string>

namespace ps {
namespace {

// Lighting is worked out at the vertices: the software rasteriser that draws
// the headless frames spends its time per pixel, and Lambert light on flat
// faces and small spheres loses nothing by it.
const char* kVertex = R"(#version 300 es
const int kMaxPoints = 8;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform bool uLit;
uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uPointCount;
uniform vec3 uPointPos[kMaxPoints];
uniform vec3 uPointColor[kMaxPoints];
uniform float uPointRange[kMaxPoints];
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 light = vec3(1.0);
  if (uLit) {
    vec3 n = normalize(uNormalMatrix * aNormal);
    // Faces are lit on the side the camera sees: an open box shows its inside.
    if (dot(n, uCameraPos - world.xyz) < 0.0) n = -n;
    light = uAmbient + uSunColor * max(dot(n, -uSunDir), 0.0);
    for (int i = 0; i < kMaxPoints; ++i) {
      if (i >= uPointCount) break;
      vec3 d = uPointPos[i] - world.xyz;
      float dist = length(d);
      float fade = clamp(1.0 - dist / uPointRange[i], 0.0, 1.0);
      light += uPointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * fade * fade;
    }
  }
  vUv = aUv;
  vColor = aColor * vec4(min(light, vec3(1.0)), 1.0);
  gl_Position = uViewProj * world;
}
)";

// The light arrives already multiplied into vColor, capped at 1 per channel, so it can darken a
// picture but not brighten it. Alpha is left out of the lighting.
const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uPicture;
uniform bool uTextured;
uniform vec4 uColor;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec4 c = uColor * vColor;
  // Pictures are stored top row first; v runs up.
  if (uTextured) c *= texture(uPicture, vec2(vUv.x, 1.0 - vUv.y));
  fragColor = c;
}
)";

// Returns 0 on failure, with the compiler's log in `error`, cut to fit errorSize; the failed
// shader is deleted here.
GLuint compile(GLenum kind, const char* source, char* error, std::size_t errorSize) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint done = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &done);
  if (!done) {
    glGetShaderInfoLog(s, static_cast<GLsizei>(errorSize), nullptr, error);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

MeshShader::MeshShader() {
  GLuint vs = compile(GL_VERTEX_SHADER, kVertex, error_, sizeof error_);
  // Skipped when the vertex stage failed, so that error_ keeps that stage's log.
  GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, kFragment, error_, sizeof error_) : 0;
  if (!fs) {
    if (vs) glDeleteShader(vs);
    return;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // A shader that is still attached is only marked for deletion; GL frees it together with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &linked);
  if (!linked) {
    glGetProgramInfoLog(p, sizeof error_, nullptr, error_);
    glDeleteProgram(p);
    return;
  }
  // Set only after a successful link, since ok() tests nothing else. On the earlier returns the
  // locations stay -1, which glUniform calls ignore.
  program_ = p;
  auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
  model = at("uModel");
  viewProj = at("uViewProj");
  normalMatrix = at("uNormalMatrix");
  color = at("uColor");
  textured = at("uTextured");
  lit = at("uLit");
  cameraPos = at("uCameraPos");
  ambient = at("uAmbient");
  sunDir = at("uSunDir");
  sunColor = at("uSunColor");
  pointCount = at("uPointCount");
  pointPos = at("uPointPos");
  pointColor = at("uPointColor");
  // The range divides the distance: at range 10, a surface 5 away gets (1 - 0.5) squared, a
  // quarter of the light.
  pointRange = at("uPointRange");
  picture = at("uPicture");
  // glUniform sets values in the program in use, hence this call first. The sampler reads texture
  // unit 0, so pictures must be bound there, and the program stays in use afterwards.
  glUseProgram(p);
  glUniform1i(picture, 0);
}

MeshShader::~MeshShader() {
  if (program_) glDeleteProgram(program_);
}

}  // namespace ps
