#pragma once
// The game's window and what the player does in it, turned into Input.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace ps {

class Input;

class Window {
 public:
  // Null, with `error` set, when there is no display to open a window on.
  static std::unique_ptr<Window> open(const std::string& title, int width, int height, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }

  // Shows the picture at `png` as the window's icon (title bar, task
  // switcher). False when it cannot be read: the window keeps the desktop's
  // default, which is no reason to stop a game; `why` (when given) says
  // why in one line.
  bool setIcon(const std::filesystem::path& png, std::string* why = nullptr);

  // Feeds the events waiting since the last call into `input` (pointer in
  // screen pixels of the game's `width` x `height`, origin bottom left).
  // False once the player has closed the window.
  bool pumpEvents(Input& input);

 private:
  Window(SDL_Window* w, int width, int height) : window_(w), width_(width), height_(height) {}
  void handle(const SDL_Event& e, Input& input);

  SDL_Window* window_;
  int width_, height_;
  bool closed_ = false;
  bool fingerDown_ = false;
  int64_t finger_ = 0;  // the touch that drives the pointer; others are ignored
};

}  // namespace ps
