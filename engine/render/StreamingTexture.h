#pragma once
// A texture whose pixels are replaced often (every frame of a video): made with streaming access, so an upload
// is a copy into memory the renderer already has, and made again only when the picture's size or the renderer
// changes.
#include <cstdint>

#include "engine/render/SdlHandles.h"

namespace engine {

class StreamingTexture {
 public:
  static constexpr int kMaxSide = 4096;

  // Replaces the pixels with width x height RGBA bytes (rows packed); false (and no texture) when the texture
  // cannot be made or filled.
  bool Upload(SDL_Renderer* renderer, int width, int height, const std::uint8_t* rgba);
  SDL_Texture* Get() const { return texture_.get(); }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }

 private:
  TexturePtr texture_;
  SDL_Renderer* renderer_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
