/*
 * Copies RGBA pixels into a streaming texture, which is created on the first upload and reused
 * while renderer and size stay the same.
 */
#include "engine/render/StreamingTexture.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace engine {

bool StreamingTexture::Upload(SDL_Renderer* renderer, int width, int height, const std::uint8_t* rgba) {
  if (!renderer || !rgba || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
  // A texture belongs to the renderer that made it and has a fixed size, so a change in either
  // needs a new one.
  if (!texture_ || renderer != renderer_ || width != width_ || height != height_) {
    texture_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height));
    renderer_ = renderer;
    width_ = texture_ ? width : 0;
    height_ = texture_ ? height : 0;
    if (!texture_) {
      Log::Error(std::string("render: cannot make a streaming texture: ") + SDL_GetError());
      return false;
    }
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
  }
  // The pitch is in bytes: a row 100 pixels wide takes 400.
  if (SDL_UpdateTexture(texture_.get(), nullptr, rgba, width * 4) != 0) {
    Log::Error(std::string("render: cannot fill a streaming texture: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
