#pragma once

namespace ps {

class Renderer;
class Runtime;
class TextCache;
class Text;
struct UIFrame;

// The pixel sizes a label is drawn with on a canvas of `canvasScale`
// (screen pixels per canvas unit) in the frame `f`: its letters, its
// outline and the width its lines wrap at.
struct LabelPixels {
  int font = 0, outline = 0, wrap = 0;
};
LabelPixels labelPixels(const Text& t, float canvasScale, const UIFrame& f);

// Draws every live canvas over what the renderer has drawn so far.
void drawCanvases(Renderer& renderer, const Runtime& runtime, TextCache& text);

}  // namespace ps
