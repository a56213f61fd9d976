#include "engine/render/SpriteAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Painter.h"

namespace engine {

namespace {

std::string CacheKey(const std::string& name, glm::ivec2 size) {
  return name + "@" + std::to_string(size.x) + "x" + std::to_string(size.y);
}

}  // namespace

void SpriteAtlas::Register(const std::string& name, glm::ivec2 nativeSize, PaintFunction paint) {
  entries_[name] = {glm::max(nativeSize, glm::ivec2(1)), std::move(paint)};
}

glm::ivec2 SpriteAtlas::GetNativeSize(const std::string& name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? glm::ivec2(0) : it->second.nativeSize;
}

void SpriteAtlas::Prepare() {
  for (const auto& [name, entry] : entries_) Get(name, entry.nativeSize);
}

SurfacePtr SpriteAtlas::PaintSurface(const std::string& name, glm::ivec2 pixelSize) const {
  auto it = entries_.find(name);
  if (it == entries_.end() || pixelSize.x <= 0 || pixelSize.y <= 0) return nullptr;
  pixelSize = glm::min(pixelSize, glm::ivec2(MaxPixelSize));
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, pixelSize.x, pixelSize.y, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return nullptr;
  RendererPtr software(SDL_CreateSoftwareRenderer(surface.get()));
  if (!software) return nullptr;
  {
    Painter painter(software.get());
    painter.Clear(Color::Clear());
    it->second.paint(painter, glm::vec2(pixelSize));
    painter.Flush();
  }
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
  if (TexturePtr* found = textures_.Find(key)) return found->get();
  SurfacePtr surface = PaintSurface(name, pixelSize);
  if (!surface) return nullptr;
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return textures_.Insert(key, std::move(texture)).get();
}

}  // namespace engine
