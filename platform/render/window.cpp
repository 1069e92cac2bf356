/*
 * Opens the SDL window and turns SDL's events into key and pointer calls on the game's input. A
 * window comes only from the opening function, which reports failure as text, and it holds one
 * start of SDL's video and events subsystems until it is destroyed. Each pump empties SDL's queue;
 * mouse and touch end up as one pointer in the game's coordinates, with a single finger driving it
 * at a time. A close request is remembered, so later pumps report it too.
 */
#include "platform/render/window.h"

#include <cstdlib>

#include <SDL.h>

#include "platform/engine/input.h"
#include "platform/render/picture_file.h"

namespace ps {
namespace {

// Leaves `out` unset for a key that is not listed, so callers may read it only after true.
bool keyOf(SDL_Keycode code, Key& out) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: out = Key::Escape; return true;
    case SDLK_d: out = Key::D; return true;
    case SDLK_g: out = Key::G; return true;
    case SDLK_SPACE: out = Key::Space; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: out = Key::Return; return true;
    case SDLK_LEFT: out = Key::Left; return true;
    case SDLK_RIGHT: out = Key::Right; return true;
    case SDLK_UP: out = Key::Up; return true;
    case SDLK_DOWN: out = Key::Down; return true;
    default: return false;
  }
}

#if defined(__linux__) && !defined(__ANDROID__)
// A variable that is set but empty counts as unset.
bool set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}
#endif

}  // namespace

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height, std::string& error) {
#if defined(__linux__) && !defined(__ANDROID__)
  // Without either variable SDL would go on to try the console's graphics
  // devices, which can take long or take over the screen; say so at once.
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
    error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set; use --headless";
    return nullptr;
  }
#endif
  // SDL counts these starts, so a successful one needs one matching quit: below when no window can
  // be made, otherwise in the destructor.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display: ") + SDL_GetError() + "; use --headless";
    return nullptr;
  }
  SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (!w) {
    // The error is read before the subsystems are quit, while it still tells why the window
    // failed.
    error = std::string("no display: cannot open a window: ") + SDL_GetError() + "; use --headless";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // The constructor is private, which std::make_unique could not reach.
  return std::unique_ptr<Window>(new Window(w, width, height));
}

Window::~Window() {
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::setIcon(const std::filesystem::path& png, std::string* why) {
  std::string error;
  SDL_Surface* icon = loadPicture(png, error);
  if (!icon) {
    if (why) *why = error;
    return false;
  }
  SDL_SetWindowIcon(window_, icon);  // SDL keeps a copy
  SDL_FreeSurface(icon);
  return true;
}

bool Window::pumpEvents(Input& input) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, input);
  return !closed_;
}

void Window::handle(const SDL_Event& e, Input& input) {
  // Mouse y runs down from the top; the game's screen y runs up from the
  // bottom. Touches come in 0..1 of the drawn area.
  auto mouse = [this](int x, int y) { return Vec2{static_cast<float>(x), static_cast<float>(height_ - y)}; };
  // With a width of 800 and a height of 600, a touch at (0.25, 0.25) becomes (200, 450).
  auto touch = [this](float x, float y) { return Vec2{x * width_, (1.f - y) * height_}; };
  switch (e.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_MOUSEBUTTONDOWN:
      // Touches arrive twice, as touches and as made-up mouse clicks; only
      // the touches count.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input.pointerDown(mouse(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) input.pointerMove(mouse(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input.pointerUp(mouse(e.button.x, e.button.y));
      break;
    case SDL_FINGERDOWN:
      // SDL can also make up touches from the mouse; those are dropped, as the mouse events
      // already count. A second finger is ignored while the first is down.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || fingerDown_) break;
      fingerDown_ = true;
      finger_ = e.tfinger.fingerId;
      input.pointerDown(touch(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (fingerDown_ && e.tfinger.fingerId == finger_) input.pointerMove(touch(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      // Only the driving finger ends the press. Another finger still resting on the screen does
      // not take over; it has to be lifted and put down again.
      if (fingerDown_ && e.tfinger.fingerId == finger_) {
        fingerDown_ = false;
        input.pointerUp(touch(e.tfinger.x, e.tfinger.y));
      }
      break;
    case SDL_KEYDOWN: {
      // Repeats of a held key are dropped, so holding it gives a single keyDown.
      Key k;
      if (!e.key.repeat && keyOf(e.key.keysym.sym, k)) input.keyDown(k);
      break;
    }
    case SDL_KEYUP: {
      Key k;
      if (keyOf(e.key.keysym.sym, k)) input.keyUp(k);
      break;
    }
    default: break;
  }
}

}  // namespace ps
