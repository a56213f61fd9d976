/*
 * Turns registered paint functions into textures at the pixel size asked for. Get looks in the
 * texture cache and, on a miss, has PaintSurface run the paint function on a software surface,
 * then uploads the result to the output renderer. PaintSurface uses neither the cache nor that
 * renderer, so it also works without one. Run-time pictures join the same table through a callback
 * that registers a paint function for each.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/render/Painter.h"
#include "engine/ui/SpritePictures.h"

namespace engine {

namespace {

// The size is part of the key, so "coin" at 32 x 32 and at 64 x 64 are two textures, "coin@32x32"
// and "coin@64x64".
std::string CacheKey(const std::string& name, glm::ivec2 size) {
  return name + "@" + std::to_string(size.x) + "x" + std::to_string(size.y);
}

// Blending onto transparent black leaves a lone layer's edge pixels holding colour times coverage; the
// texture is drawn with straight alpha, so those would show as a dark fringe. Divide the coverage back out.
void Unpremultiply(SDL_Surface& surface) {
  SDL_LockSurface(&surface);
  for (int y = 0; y < surface.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
    for (int x = 0; x < surface.w; ++x) {
      const Uint32 p = row[x];
      const Uint32 a = p >> 24;
      // Alpha 0 would divide by zero, and at 255 the division changes nothing.
      if (a == 0 || a == 255) continue;
      // Rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. A channel slightly
      // above its alpha would pass 255 and spill into the next channel's bits, hence the cap.
      auto channel = [a](Uint32 c) { return std::min<Uint32>(255u, (c * 255u + a / 2) / a); };
      row[x] = (a << 24) | (channel((p >> 16) & 255u) << 16) | (channel((p >> 8) & 255u) << 8) | channel(p & 255u);
    }
  }
  SDL_UnlockSurface(&surface);
}

}  // namespace

void SpriteAtlas::Register(const std::string& name, glm::ivec2 nativeSize, PaintFunction paint) {
  // At least 1 pixel each way, so Prepare never asks Get for an empty size.
  entries_[name] = {glm::max(nativeSize, glm::ivec2(1)), std::move(paint)};
}

glm::ivec2 SpriteAtlas::GetNativeSize(const std::string& name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? glm::ivec2(0) : it->second.nativeSize;
}

void SpriteAtlas::AttachPictures(SpritePictures* pictures) {
  // The former source must still be alive here; clearing its callback stops it from registering
  // into this atlas.
  if (pictures_) pictures_->SetOnAdded({});
  pictures_ = pictures;
  if (!pictures) return;
  pictures->SetOnAdded([this](const std::string& name, const SpritePictures::Picture& picture) {
    Register(name, {picture.width, picture.height}, [this, name](Painter& painter, glm::vec2 size) {
      const SpritePictures::Picture* held = pictures_ ? pictures_->Find(name) : nullptr;
      if (!held) return;
      // The picture stretched over the painter's size, through a texture of the painter's own renderer.
      SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(held->rgba.data()), held->width,
                                                            held->height, 32, held->width * 4, SDL_PIXELFORMAT_RGBA32));
      if (!surface) return;
      TexturePtr texture(SDL_CreateTextureFromSurface(painter.GetRenderer(), surface.get()));
      if (!texture) return;
      painter.DrawTexture(texture.get(), nullptr, SDL_FRect{0.f, 0.f, size.x, size.y});
      // The texture is freed when this function returns, so its draw has to leave the painter's
      // batch before that.
      painter.Flush();
    });
  });
}

void SpriteAtlas::Prepare() {
  for (const auto& [name, entry] : entries_) Get(name, entry.nativeSize);
}

SurfacePtr SpriteAtlas::PaintSurface(const std::string& name, glm::ivec2 pixelSize) const {
  auto it = entries_.find(name);
  if (it == entries_.end() || pixelSize.x <= 0 || pixelSize.y <= 0) return nullptr;
  // Each side is capped separately: 5000 x 100 is painted at 4096 x 100.
  pixelSize = glm::min(pixelSize, glm::ivec2(MaxPixelSize));
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, pixelSize.x, pixelSize.y, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return nullptr;
  RendererPtr software(SDL_CreateSoftwareRenderer(surface.get()));
  if (!software) return nullptr;
  {
    Painter painter(software.get());
    // A picture is painted once and kept: its edges as triangles, whose blending onto the clear picture the
    // un-premultiplying below was written for.
    painter.SetAxisBandsAsRects(false);
    painter.Clear(Color::Clear());
    it->second.paint(painter, glm::vec2(pixelSize));
    painter.Flush();
  }
  // Needs the finished pixels, so it follows the last flush, and it may run only once: a second
  // pass would take the 128 above to 255.
  Unpremultiply(*surface);
  return surface;
}

SDL_Texture* SpriteAtlas::Get(const std::string& name, glm::ivec2 pixelSize) {
  if (!entries_.count(name)) {
    if (!reported_[name]) Log::Warning("render: no sprite named \"" + name + "\"");
    reported_[name] = true;
    return nullptr;
  }
  if (pixelSize.x <= 0 || pixelSize.y <= 0 || !renderer_) return nullptr;
  std::string key = CacheKey(name, pixelSize);
  // A hit also marks the texture as shown in this frame, which keeps Trim from dropping it.
  if (SDL_Texture* found = textures_.Find(key)) return found;
  SurfacePtr surface = PaintSurface(name, pixelSize);
  if (!surface) return nullptr;
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  // The cache owns the texture and may forget it later, so callers ask again each frame instead of
  // holding the pointer.
  return textures_.Insert(key, std::move(texture));
}

}  // namespace engine
