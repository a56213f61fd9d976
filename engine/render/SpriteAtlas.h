#pragma once
// Named pictures, drawn in code where the game has no art: each name has a native size and a function that
// paints it through a Painter. A picture is painted on a software surface at exactly the pixel size it is shown
// at and kept as a texture of the output renderer, so it stays sharp at any scale and is copied 1:1 (the
// software renderer's fast path). Textures are cached by name and size, least recently used ones forgotten
// beyond a count or a byte budget (ShownTextureCache: the menu's seven sites at 3840 x 2160 would be 230 MB).
#include <functional>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/SdlHandles.h"
#include "engine/render/ShownTextureCache.h"

namespace engine {

class Painter;
class SpritePictures;

class SpriteAtlas {
 public:
  // Paints the picture into the rectangle (0, 0)..size of the painter, in pixels.
  using PaintFunction = std::function<void(Painter& painter, glm::vec2 size)>;
  static constexpr std::size_t TextureCapacity = 512;
  static constexpr long kBudgetBytes = 32L * 1024 * 1024;
  static constexpr long kSpareBytes = 24L * 1024 * 1024;  // beyond what the frame shows
  static constexpr int MaxPixelSize = 4096;

  explicit SpriteAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}

  void Register(const std::string& name, glm::ivec2 nativeSize, PaintFunction paint);
  bool Has(const std::string& name) const { return entries_.count(name) > 0; }
  // (0, 0) for an unknown name.
  glm::ivec2 GetNativeSize(const std::string& name) const;
  std::size_t GetCount() const { return entries_.size(); }
  // Every picture of the run-time pictures (downloaded ones) becomes a sprite under its own name, now and as they
  // come; each paint looks its picture up, so one the pictures have let go of paints nothing. Null detaches.
  void AttachPictures(SpritePictures* pictures);
  // Paints every picture at its native size now (start-up), so the first frames do not stall.
  void Prepare();

  // The picture at the pixel size; null for an unknown name (logged once) or an empty size.
  SDL_Texture* Get(const std::string& name, glm::ivec2 pixelSize);
  // A new frame begins: what it Gets is what it shows (see ShownTextureCache).
  void BeginFrame() { textures_.BeginFrame(); }
  const ShownTextureCache& GetCache() const { return textures_; }
  // Paints a picture onto a new surface (tools and tests); null for an unknown name.
  SurfacePtr PaintSurface(const std::string& name, glm::ivec2 pixelSize) const;

 private:
  struct Entry {
    glm::ivec2 nativeSize{0};
    PaintFunction paint;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Entry> entries_;
  ShownTextureCache textures_{TextureCapacity, kBudgetBytes, kSpareBytes};
  std::unordered_map<std::string, bool> reported_;
  SpritePictures* pictures_ = nullptr;
};

}  // namespace engine
