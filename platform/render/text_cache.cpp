/*
 * Turns label text into white SDL textures and keeps them under a key of text, font, sizes, wrap
 * width and alignment. A new label collects its font and the fallbacks, is laid out in lines of
 * single-font pieces, drawn onto one surface and uploaded. Measuring runs the same layout without
 * drawing, so both break lines alike. Failed attempts are remembered too. The end-of-frame call
 * must come once a frame, since it advances the count that ages the textures and restarts the time
 * budget.
 */
#include "platform/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/engine/runtime.h"

namespace ps {
namespace {

// A texture not drawn for this many frames goes; a label that changes every
// frame (a count-down) thus keeps only its recent texts.
constexpr long kKeepFrames = 120;

// Decodes UTF-8; a broken byte reads as U+FFFD and the rest still shows.
std::vector<char32_t> codepoints(const std::string& s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // `n` is how many continuation bytes the lead byte announces, -1 for a byte that cannot lead.
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Catches a sequence cut off by the end of the string, which keeps the reads below in bounds.
    // For `n` 0 the added 1 means the test cannot hold.
    if (n < 0 || i + static_cast<std::size_t>(n) >= s.size() + (n == 0 ? 1 : 0)) {
      out.push_back(0xFFFD), ++i;
      continue;
    }
    // Masks the length bits off the lead byte: for C3 A9 the mask is 0x1F, leaving 3, and the loop
    // makes 3 << 6 | 0x29 = 0xE9.
    char32_t cp = n == 0 ? c : c & (0x3F >> n);
    bool ok = true;
    for (int k = 1; k <= n; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      ok &= (d >> 6) == 2;
      cp = (cp << 6) | (d & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a bad continuation byte only the lead is skipped, so a good letter right behind it is
    // still read.
    i += ok ? static_cast<std::size_t>(n) + 1 : 1;
  }
  return out;
}

std::string utf8(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6)), out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12)), out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18)), out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F)), out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Ideographs break anywhere; other scripts between words.
bool breaksAnywhere(char32_t c) { return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF); }

// A stretch of one line in one font.
struct Piece {
  std::u32string text;
  // Index into the font list given to layoutLines(); the outline fonts keep the same order, so one
  // index serves both.
  int font;
  int x = 0, width = 0;
};
struct Line {
  std::vector<Piece> pieces;
  int width = 0;
  int trailing = 0;  // width of the spaces that end it
  std::vector<int> fonts;  // the fonts its pieces use
};

// The label's lines: words (or single ideographs) laid greedily into lines
// no wider than `wrapPixels` (0: no wrapping), each piece in the first font
// of `fonts` that has its letters.
std::vector<Line> layoutLines(const std::string& text, const std::vector<TTF_Font*>& fonts, int wrapPixels) {
  auto fontFor = [&](char32_t c) {
    for (std::size_t i = 0; i < fonts.size(); ++i)
      if (TTF_GlyphIsProvided32(fonts[i], static_cast<Uint32>(c))) return static_cast<int>(i);
    return 0;  // nobody has it: the label's own font shows its missing-letter box
  };
  auto measure = [&](const std::u32string& s, int f) {
    int w = 0, h = 0;
    TTF_SizeUTF8(fonts[static_cast<std::size_t>(f)], utf8(s).c_str(), &w, &h);
    return w;
  };
  // Words (or single ideographs) with the spaces after them, split by font.
  struct Word {
    std::vector<Piece> pieces;
    int width = 0, trailing = 0;  // trailing: width of the spaces at its end
    bool newline = false;         // a line break follows
  };
  std::vector<Word> words;
  {
    const std::vector<char32_t> cps = codepoints(text);
    Word w;
    auto add = [&](char32_t c) {
      int f = fontFor(c);
      // A change of font starts a new piece, not a new word, so a word of mixed fonts still wraps
      // whole.
      if (w.pieces.empty() || w.pieces.back().font != f) w.pieces.push_back({{}, f});
      w.pieces.back().text += c;
    };
    auto finish = [&](bool newline) {
      int trailingSpaces = 0;
      for (Piece& p : w.pieces) {
        p.width = measure(p.text, p.font);
        w.width += p.width;
      }
      if (!w.pieces.empty()) {
        const Piece& last = w.pieces.back();
        // A word of spaces alone, as between two ideographs, finds nothing to keep: all of it
        // counts as trailing.
        std::size_t keep = last.text.find_last_not_of(U' ');
        std::u32string spaces = last.text.substr(keep == std::u32string::npos ? 0 : keep + 1);
        trailingSpaces = spaces.empty() ? 0 : measure(spaces, last.font);
      }
      w.trailing = trailingSpaces;
      w.newline = newline;
      // A word without pieces is kept only for its line break, which is how blank lines survive.
      if (!w.pieces.empty() || newline) words.push_back(std::move(w));
      w = Word{};
    };
    for (std::size_t i = 0; i < cps.size(); ++i) {
      char32_t c = cps[i];
      if (c == U'\n') {
        finish(true);
        continue;
      }
      if (c == U'\r') continue;
      if (breaksAnywhere(c) && !w.pieces.empty()) finish(false);
      add(c);
      // Only the last space of a run ends the word, so the whole run stays with the word before
      // it.
      const bool spaceEnds = c == U' ' && i + 1 < cps.size() && cps[i + 1] != U' ';
      if (spaceEnds || breaksAnywhere(c)) finish(false);
    }
    finish(false);
  }
  // Greedy lines; a line's trailing spaces do not count against the width.
  std::vector<Line> lines(1);
  for (Word& w : words) {
    Line& l = lines.back();
    if (wrapPixels > 0 && !l.pieces.empty() && l.width + w.width - w.trailing > wrapPixels) lines.emplace_back();
    // Taken afresh because emplace_back() may have moved the lines, leaving `l` dangling.
    Line& cur = lines.back();
    for (Piece& p : w.pieces) {
      p.x = cur.width;
      cur.width += p.width;
      if (std::find(cur.fonts.begin(), cur.fonts.end(), p.font) == cur.fonts.end()) cur.fonts.push_back(p.font);
      cur.pieces.push_back(std::move(p));
    }
    // In "a " before a line break, the break arrives as a word without pieces; the line must keep
    // the trailing width that "a " gave it.
    if (!w.pieces.empty()) cur.trailing = w.trailing;
    if (w.newline) lines.emplace_back();
  }
  return lines;
}

}  // namespace

TextCache::TextCache(Runtime& runtime, SDL_Renderer* sdl) : runtime_(runtime), sdl_(sdl) {
  ttf_ = TTF_Init() == 0;
  if (!ttf_) runtime_.log().error(std::string("text cannot be drawn: ") + TTF_GetError());
}

// Must run while the SDL renderer still exists, since the textures belong to it. Fonts are closed
// before TTF_Quit(), which only matches an init that succeeded.
TextCache::~TextCache() {
  for (auto& [key, e] : entries_) {
    if (e.fill) SDL_DestroyTexture(e.fill);
    if (e.outline) SDL_DestroyTexture(e.outline);
  }
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttf_) TTF_Quit();
}

const std::vector<std::filesystem::path>& TextCache::systemFontDirs() {
  static const std::vector<std::filesystem::path> dirs{"/usr/share/fonts/truetype/droid", "/usr/share/fonts/truetype/dejavu",
                                                       "/usr/share/fonts/truetype/noto"};
  return dirs;
}

const std::vector<std::string>& TextCache::fallbackFonts() {
  static const std::vector<std::string> names{"DroidSansFallbackFull.ttf", "DejaVuSans.ttf", "NotoSansMono-Regular.ttf"};
  return names;
}

// The game's own folder wins over a system font of the same file name. With the error code, a
// missing folder counts as no match instead of throwing; an empty path means not found.
std::filesystem::path TextCache::findFont(const std::string& name) const {
  std::error_code ec;
  if (std::filesystem::is_regular_file(runtime_.dataDir() / "fonts" / name, ec)) return runtime_.dataDir() / "fonts" / name;
  for (const auto& dir : systemFontDirs())
    if (std::filesystem::is_regular_file(dir / name, ec)) return dir / name;
  return {};
}

TTF_Font* TextCache::font(const std::string& name, int pixels, int outlinePixels, bool report) {
  if (!ttf_) return nullptr;
  // The outline is a setting of the open font, so plain and outlined versions are opened
  // separately and the outline width is part of the key.
  const std::string key = name + '\0' + std::to_string(pixels) + '\0' + std::to_string(outlinePixels);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = nullptr;
  const std::filesystem::path file = findFont(name);
  if (!file.empty()) f = TTF_OpenFont(file.string().c_str(), pixels);
  // Only a label's own font is reported; an absent fallback is passed over. The set holds names,
  // so a font that fails at several sizes is reported once.
  if (!f && report && unusable_.insert(name).second) {
    if (file.empty())
      runtime_.log().error("font \"" + name + "\" is in neither " + (runtime_.dataDir() / "fonts").string() +
                           " nor the system's fonts; its labels are not drawn");
    else
      runtime_.log().error("font \"" + file.string() + "\" cannot be read (" + TTF_GetError() +
                           "); its labels are not drawn");
  }
  if (f && outlinePixels > 0) TTF_SetFontOutline(f, outlinePixels);
  // A null is stored as well, so a font that failed is not looked for again at this size.
  fonts_[key] = f;
  return f;
}

// Fill and outline are both laid out with the plain fonts, so their lines and piece positions
// agree; only the font that draws differs. The caller owns the surface, which is null when the
// layout takes no room.
SDL_Surface* TextCache::render(const std::string& text, const std::vector<TTF_Font*>& fonts,
                               const std::vector<TTF_Font*>& outlineFonts, int outline, int wrapPixels,
                               Text::Align align) {
  const std::vector<Line> lines = layoutLines(text, fonts, wrapPixels);
  // The tallest ascent sets the baseline: if it is 20, a piece whose font has 16 is lowered by 4.
  int ascent = 0, skip = 0;
  for (TTF_Font* f : fonts) ascent = std::max(ascent, TTF_FontAscent(f)), skip = std::max(skip, TTF_FontLineSkip(f));
  int width = 0;
  for (const Line& l : lines) width = std::max(width, l.width);
  const int height = skip * static_cast<int>(lines.size());
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width + 2 * outline, height + 2 * outline, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return nullptr;
  // Transparent white, not black: a half-covered white edge blended over black would store a grey
  // near 128 and show as a dark rim once tinted.
  SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
  const std::vector<TTF_Font*>& use = outline > 0 ? outlineFonts : fonts;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    int left = align == Text::Align::Left ? 0 : align == Text::Align::Right ? width - l.width : (width - l.width) / 2;
    for (const Piece& p : l.pieces) {
      TTF_Font* f = use[static_cast<std::size_t>(p.font)];
      SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8(p.text).c_str(), SDL_Color{255, 255, 255, 255});
      if (!s) continue;
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
      // Pieces in different fonts share the line's baseline.
      SDL_Rect at{left + p.x, static_cast<int>(li) * skip + ascent - TTF_FontAscent(fonts[static_cast<std::size_t>(p.font)]), s->w, s->h};
      SDL_BlitSurface(s, nullptr, out, &at);
      SDL_FreeSurface(s);
    }
  }
  return out;
}

const TextCache::Rendered* TextCache::get(const std::string& text, const std::string& fontName, int pixels,
                                          int outlinePixels, int wrapPixels, Text::Align align) {
  if (text.empty() || pixels <= 0 || !sdl_) return nullptr;
  std::string key = text;
  key += '\0' + fontName + '\0' + std::to_string(pixels) + '\0' + std::to_string(outlinePixels) + '\0' +
         std::to_string(wrapPixels) + '\0' + std::to_string(static_cast<int>(align));
  // Looked up before the budget is checked, so labels already made still show in a frame that has
  // run out of time.
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.fill ? &it->second : nullptr;
  }
  // Nothing is stored here, so the same request is tried again in a later frame. `spent_` starts
  // each frame at 0, which lets one new label through whatever it costs.
  if (budget_ > 0 && spent_ >= budget_) {
    deferred_ = true;
    return nullptr;
  }
  const Uint64 began = budget_ > 0 ? SDL_GetPerformanceCounter() : 0;
  Rendered r;
  r.lastUsed = frame_;
  std::vector<TTF_Font*> outlines;
  const std::vector<TTF_Font*> fonts = fontsFor(fontName, pixels, outlinePixels, &outlines);
  auto texture = [this](SDL_Surface* s, int& w, int& h) -> SDL_Texture* {
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(sdl_, s);
    w = s->w, h = s->h;
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
  };
  if (!fonts.empty()) {
    r.fill = texture(render(text, fonts, outlines, 0, wrapPixels, align), r.width, r.height);
    // A font that opened plain may fail to open for its outline; the whole outline is then left
    // out, since a piece could need the null entry.
    if (outlinePixels > 0 && std::find(outlines.begin(), outlines.end(), nullptr) == outlines.end()) {
      int ow = 0, oh = 0;
      r.outline = texture(render(text, fonts, outlines, outlinePixels, wrapPixels, align), ow, oh);
      r.outlinePixels = outlinePixels;
    }
  }
  if (budget_ > 0)
    spent_ += static_cast<double>(SDL_GetPerformanceCounter() - began) / static_cast<double>(SDL_GetPerformanceFrequency());
  // Kept even when empty, so a text that cannot be drawn is not tried every frame.
  Rendered& kept = entries_[key] = r;
  // Map entries do not move when others are added, so the pointer holds until endFrame() drops
  // this entry.
  return kept.fill ? &kept : nullptr;
}

std::vector<TTF_Font*> TextCache::fontsFor(const std::string& fontName, int pixels, int outlinePixels,
                                           std::vector<TTF_Font*>* outlines) {
  std::vector<TTF_Font*> fonts;
  TTF_Font* own = font(fontName, pixels, 0, true);
  if (!own) return fonts;
  fonts.push_back(own);
  // Pushed even when null, to keep `outlines` in step with `fonts`, index by index.
  if (outlines) outlines->push_back(outlinePixels > 0 ? font(fontName, pixels, outlinePixels, false) : nullptr);
  for (const std::string& name : fallbackFonts()) {
    if (name == fontName) continue;
    if (TTF_Font* f = font(name, pixels, 0, false)) {
      fonts.push_back(f);
      if (outlines) outlines->push_back(outlinePixels > 0 ? font(name, pixels, outlinePixels, false) : nullptr);
    }
  }
  return fonts;
}

TextCache::Extent TextCache::measure(const std::string& text, const std::string& fontName, int pixels,
                                     int wrapPixels) {
  Extent e;
  if (text.empty() || pixels <= 0) return e;
  const std::vector<TTF_Font*> fonts = fontsFor(fontName, pixels, 0, nullptr);
  if (fonts.empty()) return e;
  const std::vector<Line> lines = layoutLines(text, fonts, wrapPixels);
  // Lines stand a line skip apart, as drawn; a line's letters reach from
  // the ascent to the descent of the fonts it uses, so the box must hold
  // those, not the gap a further line would leave under the last.
  int skip = 0;
  for (TTF_Font* f : fonts) skip = std::max(skip, TTF_FontLineSkip(f));
  int last = 0;
  for (const Line& l : lines) {
    e.width = std::max(e.width, l.width - l.trailing);
    last = 0;
    for (int f : l.fonts) last = std::max(last, TTF_FontHeight(fonts[static_cast<std::size_t>(f)]));
  }
  e.lines = static_cast<int>(lines.size());
  e.height = skip * (e.lines - 1) + last;
  e.drawn = e.width > 0;
  return e;
}

void TextCache::endFrame() {
  ++frame_;
  spent_ = 0;
  // Cleared for the next frame, so deferred() has to be read before endFrame().
  deferred_ = false;
  // Sweeping once in 120 frames means an unused texture goes 121 to 240 frames after its last use.
  // Open fonts are not swept; they stay until the cache goes.
  if (frame_ % kKeepFrames != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.fill) SDL_DestroyTexture(it->second.fill);
      if (it->second.outline) SDL_DestroyTexture(it->second.outline);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace ps
