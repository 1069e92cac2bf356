/*
 * Turns sprites and strings into OpenGL textures by way of SDL surfaces, and caches the results.
 * picture() and text() both end in upload(), which works on the current GL context, so they need
 * it current too. text() gets its fonts from font(), which keeps one entry for each name and size.
 * Failures to load a picture or open a font are cached as well, so a broken file is not tried
 * again every frame. endFrame() advances the counter that the age of each text is measured by.
 */
#include "platform/render3d/gl_textures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/engine/runtime.h"
#include "platform/render/picture_file.h"
#include "platform/render/text_cache.h"

namespace ps {
namespace {

// Texts unused for this many frames give their textures back.
constexpr long kTextFrames = 120;

// Gives 0 when the conversion fails. The caller still owns `any` and frees it; only the converted
// copy is freed here.
GLuint upload(SDL_Surface* any, bool* seeThrough = nullptr) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(any, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return 0;
  if (seeThrough) {
    *seeThrough = false;
    for (int y = 0; y < rgba->h && !*seeThrough; ++y) {
      // Rows are stepped by pitch, as SDL may pad them. RGBA32 is R, G, B, A in byte order on
      // every platform, so byte 3 is alpha.
      const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
      for (int x = 0; x < rgba->w; ++x)
        if (row[4 * x + 3] != 255) {
          *seeThrough = true;
          break;
        }
    }
  }
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // GL counts this in pixels and SDL's pitch is in bytes: a pitch of 400 gives 100. It goes back
  // to 0 below, since it is context state that later uploads would inherit.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // One level of the picture sampled, the nearest in size: big pictures
  // shrunk onto the screen neither shimmer nor cost much per pixel.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Tiled sprites repeat their picture.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  SDL_FreeSurface(rgba);
  return t;
}

// Whether the font draws each letter of the UTF-8 text.
bool hasEvery(TTF_Font* f, const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    // The mask keeps the payload bits of the lead byte. For C3 A9, n is 2: C3 & 1F is 3, then 3 <<
    // 6 | 29 gives E9, the letter é.
    Uint32 c = n == 1 ? b : b & (0x3F >> (n - 1));
    for (int k = 1; k < n && i + static_cast<std::size_t>(k) < text.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
    i += static_cast<std::size_t>(n);
    if (c != '\n' && !TTF_GlyphIsProvided32(f, c)) return false;
  }
  return true;
}

}  // namespace

GLTextures::GLTextures(Runtime& runtime) : runtime_(runtime) {
  ttf_ = TTF_Init() == 0;  // counted: the 2D renderer's labels share it
}

GLTextures::~GLTextures() {
  for (auto& [asset, p] : pictures_) glDeleteTextures(1, &p.texture);
  for (auto& [key, t] : texts_) glDeleteTextures(1, &t.texture);
  // Fonts must be closed before TTF_Quit; entries are null where opening failed.
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttf_) TTF_Quit();
}

GLTextures::Picture GLTextures::picture(const Sprite& sprite) {
  if (!sprite) return {};
  if (auto it = pictures_.find(sprite.asset); it != pictures_.end()) return it->second;
  if (unreadable_.count(sprite.asset.get())) return {};
  const std::string file = runtime_.assets().artPath(sprite.asset->name).string();
  std::string error;
  SDL_Surface* surface = loadPicture(file, error);
  Picture p;
  if (surface) p.texture = upload(surface, &p.seeThrough);
  if (surface) SDL_FreeSurface(surface);
  // Covers both a file that did not load and a surface that did not upload.
  if (!p.texture) {
    unreadable_.insert(sprite.asset.get());
    runtime_.log().error(surface ? "picture \"" + file + "\" cannot be drawn in 3D: " + SDL_GetError() : error);
    return {};
  }
  pictures_.emplace(sprite.asset, p);
  return p;
}

TTF_Font* GLTextures::font(const std::string& name, int pixels) {
  if (!ttf_) return nullptr;
  // The zero byte keeps name and size apart, so "a1" at 2 and "a" at 12 get different keys.
  const std::string key = name + '\0' + std::to_string(pixels);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  std::filesystem::path file;
  std::error_code ec;
  if (std::filesystem::is_regular_file(runtime_.dataDir() / "fonts" / name, ec))
    file = runtime_.dataDir() / "fonts" / name;
  // data/fonts wins over the system's directories, and among those the first that has the file.
  for (const auto& dir : TextCache::systemFontDirs())
    if (file.empty() && std::filesystem::is_regular_file(dir / name, ec)) file = dir / name;
  TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.string().c_str(), pixels);
  // Logged once per name, though each size makes its own attempt.
  if (!f && unusableFonts_.insert(name).second)
    runtime_.log().error("font \"" + name + "\" cannot be had (" + (file.empty() ? "not found" : TTF_GetError()) +
                         "); its 3D texts are not drawn");
  if (f) TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
  // A null is stored too, which spares the directory search next time.
  fonts_[key] = f;
  return f;
}

const GLTextures::Text* GLTextures::text(const std::string& text, const std::string& fontName, int pixels) {
  if (text.empty() || pixels <= 0) return nullptr;
  const std::string key = fontName + '\0' + std::to_string(pixels) + '\0' + text;
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  // The first of the asked font and the fallbacks that has every letter (the
  // CJK font has no Latin ones); else the asked font, with gaps.
  TTF_Font* f = font(fontName, pixels);
  if (!f || !hasEvery(f, text))
    for (const std::string& other : TextCache::fallbackFonts())
      if (TTF_Font* g = other == fontName ? nullptr : font(other, pixels); g && hasEvery(g, text)) {
        f = g;
        break;
      }
  // Reached with null when the asked font is missing and no fallback has every letter.
  if (!f) return nullptr;
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, 0);  // lines at \n
  if (!s) return nullptr;
  Text t{upload(s), s->w, s->h, frame_};
  SDL_FreeSurface(s);
  if (!t.texture) return nullptr;
  // Map nodes do not move, so the pointer stays good until endFrame() drops the text.
  return &texts_.emplace(key, t).first->second;
}

void GLTextures::endFrame() {
  ++frame_;
  for (auto it = texts_.begin(); it != texts_.end();) {
    // A text last used in frame 10 goes when the counter reaches 131.
    if (frame_ - it->second.lastUsed > kTextFrames) {
      glDeleteTextures(1, &it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace ps
