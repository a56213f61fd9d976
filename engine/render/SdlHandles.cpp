/*
 * Frees SDL and SDL_ttf objects when their owning handles let go, and copies a caller's RGBA bytes
 * into a surface that owns its pixels.
 */
#include "engine/render/SdlHandles.h"

#include <cstring>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

namespace engine {

void SdlSurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
void SdlTextureDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
void SdlRendererDeleter::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
void TtfFontDeleter::operator()(TTF_Font* font) const { TTF_CloseFont(font); }

SurfacePtr MakeRgbaSurface(int width, int height, const std::uint8_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba) return nullptr;
  // ABGR8888 is the bytes R, G, B, A in memory on every machine.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888));
  if (!surface) return nullptr;
  SDL_LockSurface(surface.get());
  // The input rows follow each other without gaps, while a surface row may be padded up to its
  // pitch, so rows are copied singly: at width 3, row y is 12 bytes from rgba + 12 * y to pixels +
  // pitch * y.
  const auto rowBytes = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                rgba + static_cast<std::size_t>(y) * rowBytes, rowBytes);
  SDL_UnlockSurface(surface.get());
  return surface;
}

}  // namespace engine
