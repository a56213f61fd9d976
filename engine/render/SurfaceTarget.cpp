/*
 * Pairs a memory surface with a software renderer that draws into it, and saves surfaces as PNG.
 * Saving converts to a fixed byte order first, so the source's pixel format does not matter to the
 * writer.
 */
#include "engine/render/SurfaceTarget.h"

#include <vector>

#include <stb/stb_image_write.h>
#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace engine {

// Each side is at least 1, so a size of 0 x 50 becomes 1 x 50.
SurfaceTarget::SurfaceTarget(glm::ivec2 size) : size_(glm::max(size, glm::ivec2(1))) {
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, size_.x, size_.y, 32, SDL_PIXELFORMAT_ARGB8888));
  if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!IsValid()) Log::Error(std::string("render: cannot create a software surface: ") + SDL_GetError());
}

bool SurfaceTarget::WritePng(const std::string& path) const { return WriteSurfacePng(surface_.get(), path); }

bool WriteSurfacePng(SDL_Surface* surface, const std::string& path) {
  if (!surface) return false;
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0));  // bytes R, G, B, A in memory
  if (!rgba) {
    Log::Error(std::string("render: cannot convert the picture for ") + path + ": " + SDL_GetError());
    return false;
  }
  SDL_LockSurface(rgba.get());
  // The pitch is passed because surface rows may be padded beyond width * 4.
  int ok = stbi_write_png(path.c_str(), rgba->w, rgba->h, 4, rgba->pixels, rgba->pitch);
  SDL_UnlockSurface(rgba.get());
  if (!ok) Log::Error("render: cannot write " + path);
  return ok != 0;
}

}  // namespace engine
