#pragma once
// Pictures of data/art and rendered texts as OpenGL textures, each made on
// first use. Pictures stay until the store goes; a text's texture goes once it
// has not been drawn for a while.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/render3d/gl_api.h"

#include "platform/engine/assets.h"

typedef struct _TTF_Font TTF_Font;

namespace ps {

class Runtime;

class GLTextures {
 public:
  struct Text {
    GLuint texture = 0;
    int width = 0, height = 0;  // pixels; the letters are white
    long lastUsed = 0;
  };

  explicit GLTextures(Runtime& runtime);
  ~GLTextures();  // in the context the textures were made in
  GLTextures(const GLTextures&) = delete;
  GLTextures& operator=(const GLTextures&) = delete;

  struct Picture {
    GLuint texture = 0;  // 0 when the picture cannot be read (said once on the log)
    bool seeThrough = false;  // some of it is not fully opaque
  };
  Picture picture(const Sprite& sprite);
  // Null for empty text or a font that cannot be had (said once).
  const Text* text(const std::string& text, const std::string& font, int pixels);
  void endFrame();  // drops texts not drawn for a while

 private:
  TTF_Font* font(const std::string& name, int pixels);

  Runtime& runtime_;
  bool ttf_ = false;
  long frame_ = 0;
  std::map<std::shared_ptr<const SpriteAsset>, Picture> pictures_;
  std::set<const SpriteAsset*> unreadable_;
  std::map<std::string, Text> texts_;
  std::map<std::string, TTF_Font*> fonts_;
  std::set<std::string> unusableFonts_;
};

}  // namespace ps
