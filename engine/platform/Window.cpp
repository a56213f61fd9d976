#include "engine/platform/Window.h"

#include "engine/core/Log.h"

namespace engine {

bool Window::IsInvisibleDriver(const std::string& driver) {
  return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

Window::~Window() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::Open(const std::string& title, glm::ivec2 size) {
  // Mouse events made up from touches would press twice; touches come as finger events.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");  // sharp on Windows' scaled displays too
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");                      // the pacer, not the display, sets the rate
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  ownsVideo_ = true;
  // Without a display SDL falls back to drivers that draw nowhere: a game nobody can see would run for ever.
  // They are used only when asked for by name (SDL_VIDEODRIVER=dummy measures the pacing headless).
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (IsInvisibleDriver(driver) && !SDL_getenv("SDL_VIDEODRIVER")) {
    error_ = "no display: SDL found only its \"" + driver + "\" video driver";
    return false;
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 480, 270);
  // No vsync: the frame pacer holds the target rate on any refresh.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) {
    Log::Warning(std::string("window: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    isSoftware_ = true;
  }
  if (!renderer_) {
    error_ = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return true;
}

glm::ivec2 Window::GetDrawableSize() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {std::max(w, 1), std::max(h, 1)};
}

glm::vec2 Window::GetPixelScale() const {
  if (!window_) return {1.f, 1.f};
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  glm::ivec2 drawable = GetDrawableSize();
  return {w > 0 ? float(drawable.x) / w : 1.f, h > 0 ? float(drawable.y) / h : 1.f};
}

void Window::ToggleFullscreen() {
  if (!window_) return;
  SDL_SetWindowFullscreen(window_, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::IsFullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::Present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

}  // namespace engine
