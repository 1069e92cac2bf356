#pragma once
// The one program every 3D part is drawn with: a colour, times a picture
// when there is one, times the light (Lambert from one directional light and
// a few point lights, over an ambient share) unless unlit.
#include "platform/render3d/gl_api.h"

namespace ps {

class MeshShader {
 public:
  static constexpr int kMaxPointLights = 8;
  // Attribute slots.
  static constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kColor = 3;

  // Compiles and links in the current context; ok() says whether it worked,
  // error() why not.
  MeshShader();
  ~MeshShader();
  MeshShader(const MeshShader&) = delete;
  MeshShader& operator=(const MeshShader&) = delete;
  bool ok() const { return program_ != 0; }
  const char* error() const { return error_; }
  void use() const { glUseProgram(program_); }

  GLint model = -1, viewProj = -1, normalMatrix = -1, color = -1, textured = -1, lit = -1, cameraPos = -1,
        ambient = -1, sunDir = -1, sunColor = -1, pointCount = -1, pointPos = -1, pointColor = -1,
        pointRange = -1, picture = -1;

 private:
  GLuint program_ = 0;
  char error_[512] = {};
};

}  // namespace ps
