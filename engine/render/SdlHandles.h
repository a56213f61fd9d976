/*
 * Each deleter pairs one SDL type with its matching free call, and the unique_ptr aliases built on
 * them can be moved but not copied and skip the call when empty.
 */
#pragma once
// Owning handles for SDL and SDL_ttf objects, so every exit path frees them.
#include <memory>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

namespace engine {

struct SdlSurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct SdlTextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
// Destroying a renderer also frees its textures, so a TexturePtr must be released before its
// renderer.
struct SdlRendererDeleter {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
// Fonts have to be closed before TTF_Quit.
struct TtfFontDeleter {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, TtfFontDeleter>;

}  // namespace engine
