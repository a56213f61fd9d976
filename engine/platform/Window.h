#pragma once
// The game's window: resizable, landscape 1280 x 720 by default, sharp on high-density displays (drawing is in
// the drawable's real pixels), F11 toggles full screen on the desktop's resolution. Drawing goes through an SDL
// renderer: the GPU's when there is one; where OpenGL itself runs on the processor (Mesa's llvmpipe, softpipe
// and the like) SDL's software renderer drawing straight into the window's framebuffer, which costs a fifth
// of the processor time and holds the rate where the software OpenGL does not. Frames are paced by the game,
// not by vsync, so the rate holds whatever the display's refresh.
#include <string>

#include <glm/glm.hpp>

// SDL's window, renderer and the icon's surface: handles here, used where SDL is included.
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

enum class RendererChoice { Auto, Gpu, Software };
// How Open takes its size: as asked (benchmarks, the command line), or shrunk to fit the display (a size
// remembered from a larger display).
enum class WindowSizing { AsAsked, FitDisplay };

class Window {
 public:
  static constexpr glm::ivec2 kDefaultSize{1280, 720};

  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // SDL's video drivers that show nothing on a screen.
  static bool IsInvisibleDriver(const std::string& driver);
  // OpenGL renderer strings of implementations that run on the processor.
  static bool IsSoftwareOpenGl(const std::string& glRenderer);
  // "auto", "gpu", "software"; anything else reads as Auto.
  static RendererChoice ParseRendererChoice(const std::string& name);

  // The first window on a display whose usable area is `usable`: 16:9, three quarters of the area's width or
  // height (whichever is less), even numbers, never under the smallest size nor over the area.
  static glm::ivec2 FirstSizeFor(glm::ivec2 usable);
  // A size asked for (remembered, or from the command line) shrunk to fit the usable area, keeping its shape.
  static glm::ivec2 FitInside(glm::ivec2 size, glm::ivec2 usable);
  static constexpr glm::ivec2 kSmallestSize{480, 270};

  // Opens the window; false with a reason (GetError) when there is no display or SDL cannot start. SDL's
  // invisible drivers count as no display unless SDL_VIDEODRIVER names one. A size of 0 x 0 is FirstSizeFor the
  // display.
  bool Open(const std::string& title, glm::ivec2 size = kDefaultSize, RendererChoice choice = RendererChoice::Auto,
            WindowSizing sizing = WindowSizing::AsAsked);
  bool IsOpen() const { return window_ != nullptr; }
  const std::string& GetError() const { return error_; }

  SDL_Window* GetSdlWindow() const { return window_; }
  SDL_Renderer* GetRenderer() const { return renderer_; }
  bool IsSoftware() const { return isSoftware_; }
  // What was chosen and why, for the log ("software: OpenGL is llvmpipe (...)").
  const std::string& GetRendererReason() const { return rendererReason_; }
  // For the log: "video driver x11, renderer software (software: asked for), 1280x720 pixels".
  std::string Describe() const;
  // Drawable pixels (larger than the window size on high-density displays).
  glm::ivec2 GetDrawableSize() const;
  // Drawable pixels per window coordinate (1 on ordinary displays, 2 on most high-density ones).
  glm::vec2 GetPixelScale() const;

  void ToggleFullscreen();
  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const;
  // The size in window coordinates out of full screen: the current one, or the one before full screen.
  glm::ivec2 GetWindowedSize() const;
  // The icon the desktop shows for the window (the surface is copied).
  void SetIcon(SDL_Surface* icon);
  void Present();

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool isSoftware_ = false;
  bool ownsVideo_ = false;
  glm::ivec2 windowedSize_{kDefaultSize};
  std::string error_;
  std::string rendererReason_;

  bool CreateRenderer(RendererChoice choice);
  bool CreateSoftwareRenderer(const std::string& reason);
};

}  // namespace engine
