#include "engine/platform/Window.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include <SDL2/SDL.h>
#ifdef __linux__
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "engine/core/Log.h"
#include "engine/platform/HeapPolicy.h"

namespace engine {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// The OpenGL renderer string of the context SDL's renderer made current; empty when it is not OpenGL.
std::string CurrentGlRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
  const std::string name = info.name;
  if (name.rfind("opengl", 0) != 0) return {};  // "opengl", "opengles2", "opengles"
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return {};
  const unsigned char* text = getString(kGlRenderer);
  return text ? reinterpret_cast<const char*>(text) : std::string();
}

// The first display's usable area (without panels and docks); nullopt when SDL cannot tell.
std::optional<glm::ivec2> UsableDisplayArea() {
  SDL_Rect bounds{};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return std::nullopt;
  return glm::ivec2(bounds.w, bounds.h);
}

glm::ivec2 SizeOnDisplay(glm::ivec2 size, WindowSizing sizing) {
  const auto usable = UsableDisplayArea();
  if (size == glm::ivec2(0)) return usable ? Window::FirstSizeFor(*usable) : Window::kDefaultSize;
  if (sizing == WindowSizing::FitDisplay && usable) return Window::FitInside(size, *usable);
  return glm::max(size, Window::kSmallestSize);
}

#ifdef __linux__
constexpr int kProbeMilliseconds = 5000;  // a driver that takes longer to start is not one to draw with

// In the child: opens its own connection to the display, makes an OpenGL context in a hidden window and writes
// the renderer string to `out`. Never returns; nothing is cleaned up, the process ends.
[[noreturn]] void ProbeInChild(int out) {
  std::string answer;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = context ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    if (text) answer = reinterpret_cast<const char*>(text);
  }
  const char* data = answer.data();
  std::size_t left = answer.size();
  while (left > 0) {
    const ssize_t written = write(out, data, left);
    if (written <= 0) break;
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  _exit(answer.empty() ? 1 : 0);
}
#endif

// The OpenGL renderer string, learnt in a short-lived child process: a driver loaded to be asked its name stays
// mapped for the life of the process that loaded it (Mesa's software rasterizer and libLLVM are about 50 MB),
// so the game itself loads one only to draw with it. Nothing when there is no OpenGL or the probe fails; its
// reason in `why`.
std::optional<std::string> ProbeOpenGl(std::string& why) {
#ifdef __linux__
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    why = "cannot make a pipe";
    return std::nullopt;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    ProbeInChild(fds[1]);
  }
  close(fds[1]);
  if (child < 0) {
    close(fds[0]);
    why = "cannot start a process";
    return std::nullopt;
  }
  std::string answer;
  bool timedOut = false;
  pollfd reader{fds[0], POLLIN, 0};
  for (;;) {
    const int ready = poll(&reader, 1, kProbeMilliseconds);
    if (ready == 0) {
      timedOut = true;
      break;
    }
    if (ready < 0) break;
    char buffer[256];
    const ssize_t got = read(fds[0], buffer, sizeof buffer);
    if (got <= 0 || answer.size() > 4096) break;
    answer.append(buffer, static_cast<std::size_t>(got));
  }
  close(fds[0]);
  if (timedOut) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  if (timedOut) {
    why = "OpenGL did not start within " + std::to_string(kProbeMilliseconds / 1000) + " s";
    return std::nullopt;
  }
  if (answer.empty()) {
    why = "no OpenGL context";
    return std::nullopt;
  }
  return answer;
#else
  why = "not probed";
  return std::string();
#endif
}

}  // namespace

glm::ivec2 Window::FirstSizeFor(glm::ivec2 usable) {
  const int width = std::min(usable.x * 3 / 4, usable.y * 3 / 4 * 16 / 9);
  const glm::ivec2 size{width / 2 * 2, width * 9 / 16 / 2 * 2};
  return glm::clamp(size, kSmallestSize, glm::max(usable, kSmallestSize));
}

glm::ivec2 Window::FitInside(glm::ivec2 size, glm::ivec2 usable) {
  size = glm::max(size, glm::ivec2(1));
  const double scale = std::min({1.0, double(usable.x) / size.x, double(usable.y) / size.y});
  const glm::ivec2 fitted{static_cast<int>(size.x * scale), static_cast<int>(size.y * scale)};
  return glm::max(fitted, kSmallestSize);
}

bool Window::IsSoftwareOpenGl(const std::string& glRenderer) {
  std::string lower = glRenderer;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* marker : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe", "swiftshader"})
    if (lower.find(marker) != std::string::npos) return true;
  return false;
}

RendererChoice Window::ParseRendererChoice(const std::string& name) {
  if (name == "gpu") return RendererChoice::Gpu;
  if (name == "software") return RendererChoice::Software;
  return RendererChoice::Auto;
}

bool Window::IsInvisibleDriver(const std::string& driver) {
  return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

Window::~Window() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::Open(const std::string& title, glm::ivec2 size, RendererChoice choice, WindowSizing sizing) {
  KeepLargeBuffersOutOfTheHeap();
  // Asked before this process starts its own video: the child needs a connection to the display of its own
  // (one inherited would be shared). With video already running here, the renderer is asked in this process.
  std::optional<std::string> probed;
  std::string probeProblem;
  const bool probes = choice == RendererChoice::Auto && SDL_WasInit(SDL_INIT_VIDEO) == 0;
  if (probes) probed = ProbeOpenGl(probeProblem);
  // Mouse events made up from touches would press twice; touches come as finger events.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");  // sharp on Windows' scaled displays too
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");                      // the pacer, not the display, sets the rate
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");          // the click that focuses the window counts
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
  size = SizeOnDisplay(size, sizing);
  windowedSize_ = size;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kSmallestSize.x, kSmallestSize.y);
  bool drawn = false;
  if (!probes || (probed && !IsSoftwareOpenGl(*probed))) {
    drawn = CreateRenderer(choice);
  } else if (!probed) {
    drawn = CreateSoftwareRenderer("software: " + probeProblem);
  } else {
    drawn = CreateSoftwareRenderer("software: OpenGL runs on the processor (" + *probed + ")");
  }
  if (!drawn) {
    error_ = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return true;
}

// No vsync in either: the frame pacer holds the target rate on any refresh.
bool Window::CreateRenderer(RendererChoice choice) {
  if (choice == RendererChoice::Software) return CreateSoftwareRenderer("software: asked for");
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_)
    return CreateSoftwareRenderer(std::string("software: no accelerated renderer (") + SDL_GetError() + ")");
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  const std::string accelerated = info.name ? info.name : "?";
  const std::string gl = CurrentGlRenderer(renderer_);
  if (choice == RendererChoice::Auto && IsSoftwareOpenGl(gl)) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    return CreateSoftwareRenderer("software: OpenGL runs on the processor (" + gl + ")");
  }
  rendererReason_ = "gpu: " + accelerated + (gl.empty() ? "" : " (" + gl + ")") +
                    (choice == RendererChoice::Gpu ? ", asked for" : "");
  isSoftware_ = false;
  return true;
}

bool Window::CreateSoftwareRenderer(const std::string& reason) {
  // Straight into the window's own framebuffer (X11 shared memory and the like): without this hint SDL would
  // put the software picture through an OpenGL texture, which on a software OpenGL costs more than the drawing.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  isSoftware_ = true;
  rendererReason_ = reason;
  return renderer_ != nullptr;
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

std::string Window::Describe() const {
  SDL_RendererInfo info{};
  if (renderer_) SDL_GetRendererInfo(renderer_, &info);
  const char* driver = SDL_GetCurrentVideoDriver();
  const glm::ivec2 drawable = GetDrawableSize();
  return std::string("video driver ") + (driver ? driver : "?") + ", renderer " + (info.name ? info.name : "?") + " (" +
         rendererReason_ + "), " + std::to_string(drawable.x) + "x" + std::to_string(drawable.y) + " pixels";
}

void Window::ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

void Window::SetFullscreen(bool fullscreen) {
  if (!window_ || fullscreen == IsFullscreen()) return;
  if (fullscreen) windowedSize_ = GetWindowedSize();
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

glm::ivec2 Window::GetWindowedSize() const {
  if (!window_ || IsFullscreen()) return windowedSize_;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w > 0 && h > 0 ? glm::ivec2(w, h) : windowedSize_;
}

void Window::SetIcon(SDL_Surface* icon) {
  if (window_ && icon) SDL_SetWindowIcon(window_, icon);
}

bool Window::IsFullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::Present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

}  // namespace engine
