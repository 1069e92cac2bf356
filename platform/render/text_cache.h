#pragma once
// Text labels as textures, made with SDL_ttf once per distinct text, font,
// size and wrap width and kept while they are drawn, so a label that does
// not change costs one texture copy a frame. A letter the label's font lacks
// is taken from the fallback fonts (the CJK font has no Latin letters, a Latin
// font no CJK ones).
#include <filesystem>
#include <map>
#include <set>
#include <vector>
#include <string>

#include "platform/ui/ui.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace ps {

class Runtime;

class TextCache {
 public:
  // The letters are white; drawing tints them with the label's colour.
  struct Rendered {
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr;  // null without an outline
    int width = 0, height = 0;       // of `fill`, pixels
    int outlinePixels = 0;           // `outline` is this much bigger on every side
    long lastUsed = 0;
  };

  // The size a label's letters take, laid out as they are drawn: the widest
  // line (its closing spaces left out) and the height from the first line's
  // top to the last line's bottom, in pixels. `drawn` is false when
  // nothing would be drawn (empty text, no usable font).
  struct Extent {
    int width = 0, height = 0, lines = 0;
    bool drawn = false;
  };

  // `sdl` null: a cache that only measures (no window needed; get() gives
  // nothing).
  TextCache(Runtime& runtime, SDL_Renderer* sdl);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Null when there is nothing to draw: empty text, or a font that cannot be
  // found or read (said once on the log for each font).
  const Rendered* get(const std::string& text, const std::string& font, int pixels, int outlinePixels, int wrapPixels,
                      Text::Align align);
  // The extent of the texture get() would make, without making it.
  Extent measure(const std::string& text, const std::string& font, int pixels, int wrapPixels);
  // Called once a frame; drops textures that have not been drawn for a while.
  void endFrame();
  // A scene's first frame may show a few hundred labels never drawn before;
  // making all their textures at once is one long frame. With a budget, get()
  // makes new textures in this frame only until `seconds` are spent on them
  // (one at least) and gives null for the rest, which later frames make.
  // 0: no budget. Set for each frame; endFrame() starts the count again.
  void setFrameBudget(double seconds) { budget_ = seconds; }
  // A label was left undrawn in this frame for want of budget.
  bool deferred() const { return deferred_; }
  std::size_t size() const { return entries_.size(); }

  // Where a font file is looked for: the game's data/fonts, then the system's.
  static const std::vector<std::filesystem::path>& systemFontDirs();
  static const std::vector<std::string>& fallbackFonts();
  std::filesystem::path findFont(const std::string& name) const;

 private:
  TTF_Font* font(const std::string& name, int pixels, int outlinePixels, bool report);
  // The label's font and the fallbacks after it (their outline versions into
  // `outlines` when given); empty when the label's own font is unusable.
  std::vector<TTF_Font*> fontsFor(const std::string& fontName, int pixels, int outlinePixels,
                                  std::vector<TTF_Font*>* outlines);
  // The label's lines, each piece in the first font of `fonts` that has its
  // letters; `outline` > 0 draws the outlines of the same layout instead.
  SDL_Surface* render(const std::string& text, const std::vector<TTF_Font*>& fonts,
                      const std::vector<TTF_Font*>& outlineFonts, int outline, int wrapPixels, Text::Align align);

  Runtime& runtime_;
  SDL_Renderer* sdl_;
  bool ttf_ = false;
  long frame_ = 0;
  double budget_ = 0, spent_ = 0;
  bool deferred_ = false;
  std::map<std::string, Rendered> entries_;
  std::map<std::string, TTF_Font*> fonts_;
  std::set<std::string> unusable_;  // fonts already reported
};

}  // namespace ps
