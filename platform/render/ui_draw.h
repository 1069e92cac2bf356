#pragma once

namespace ps {

class Renderer;
class Runtime;
class TextCache;

// Draws every live canvas over what the renderer has drawn so far.
void drawCanvases(Renderer& renderer, const Runtime& runtime, TextCache& text);

}  // namespace ps
