#pragma once
// Textures a renderer keeps by key (sprites, panels, lines of text), least recently used ones forgotten beyond
// a count or beyond a byte budget, except that every texture the frame being drawn shows stays whatever their
// size, with `spare` bytes of others: at 3840 x 2160 one full-screen picture is 33 MB, and a cap below what a
// frame shows would paint it again every frame. Frames are marked by BeginFrame; without it nothing is
// forgotten by size, only by count.
#include <cstddef>
#include <string>

#include "engine/render/LruCache.h"
#include "engine/render/SdlHandles.h"

namespace engine {

class ShownTextureCache {
 public:
  ShownTextureCache(std::size_t capacity, long budgetBytes, long spareBytes)
      : textures_(capacity), budget_(budgetBytes), spare_(spareBytes) {}

  // The texture under the key, counted as shown in this frame; null when absent.
  SDL_Texture* Find(const std::string& key);
  // Keeps the texture (shown in this frame) and forgets what the budget no longer holds; the key is one that
  // Find has just not found.
  SDL_Texture* Insert(const std::string& key, TexturePtr texture);
  // A new frame: what the last one showed may now go, beyond the budget.
  void BeginFrame();
  // Forgets, least recently used first, what this frame has not shown while over the budget (done by
  // Insert and BeginFrame; at the end of a frame, it lets go of what the frame stopped showing at once).
  void Trim();

  std::size_t GetSize() const { return textures_.GetSize(); }
  long GetBytes() const { return bytes_; }
  long GetShownBytes() const { return shownBytes_; }

 private:
  struct Kept {
    TexturePtr texture;
    long bytes = 0;
    long shownIn = -1;  // the last frame that showed it
  };
  SDL_Texture* Show(Kept& kept);

  LruCache<std::string, Kept> textures_;
  long budget_;
  long spare_;
  long bytes_ = 0;
  long shownBytes_ = 0;
  long frame_ = 0;
};

}  // namespace engine
