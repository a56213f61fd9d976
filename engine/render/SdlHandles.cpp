#include "engine/render/SdlHandles.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

namespace engine {

void SdlSurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
void SdlTextureDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
void SdlRendererDeleter::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
void TtfFontDeleter::operator()(TTF_Font* font) const { TTF_CloseFont(font); }

}  // namespace engine
