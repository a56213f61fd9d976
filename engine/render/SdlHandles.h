#pragma once
// Owning handles for SDL and SDL_ttf objects, so every exit path frees them. SDL's types are only named here
// (their deleters are defined where SDL is included), so a header that holds a handle does not bring in SDL.
#include <cstdint>
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;  // as SDL_ttf names its font

namespace engine {

struct SdlSurfaceDeleter {
  void operator()(SDL_Surface* surface) const;
};
struct SdlTextureDeleter {
  void operator()(SDL_Texture* texture) const;
};
struct SdlRendererDeleter {
  void operator()(SDL_Renderer* renderer) const;
};
struct TtfFontDeleter {
  void operator()(TTF_Font* font) const;
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, TtfFontDeleter>;

// A surface of its own holding width x height pixels given as the bytes R, G, B, A in rows from the top;
// nullptr when SDL cannot make one.
SurfacePtr MakeRgbaSurface(int width, int height, const std::uint8_t* rgba);

}  // namespace engine
