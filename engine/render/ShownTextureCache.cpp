#include "engine/render/ShownTextureCache.h"

#include <algorithm>

#include <SDL2/SDL.h>

namespace engine {

namespace {

long TextureBytes(SDL_Texture* texture) {
  int w = 0, h = 0;
  if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return 0;
  return 4L * w * h;
}

}  // namespace

SDL_Texture* ShownTextureCache::Find(const std::string& key) {
  Kept* found = textures_.Find(key);
  return found ? Show(*found) : nullptr;
}

SDL_Texture* ShownTextureCache::Insert(const std::string& key, TexturePtr texture) {
  const long bytes = TextureBytes(texture.get());
  // What the cache's own count limit would drop is taken here, so the sum of bytes stays true.
  if (textures_.GetSize() == textures_.GetCapacity()) {
    if (auto oldest = textures_.TakeOldest()) {
      bytes_ -= oldest->bytes;
      if (oldest->shownIn == frame_) shownBytes_ -= oldest->bytes;
    }
  }
  bytes_ += bytes;
  SDL_Texture* result = Show(textures_.Insert(key, Kept{std::move(texture), bytes, -1}));
  Trim();
  return result;
}

void ShownTextureCache::BeginFrame() {
  Trim();
  ++frame_;
  shownBytes_ = 0;
}

SDL_Texture* ShownTextureCache::Show(Kept& kept) {
  if (kept.shownIn != frame_) {
    kept.shownIn = frame_;
    shownBytes_ += kept.bytes;
  }
  return kept.texture.get();
}

void ShownTextureCache::Trim() {
  // Least recently used first: once the oldest is one this frame shows, so are all the others.
  while (bytes_ > std::max(budget_, shownBytes_ + spare_)) {
    const Kept* oldest = textures_.PeekOldest();
    if (!oldest || oldest->shownIn == frame_) break;
    if (auto taken = textures_.TakeOldest()) bytes_ -= taken->bytes;
  }
}

}  // namespace engine
