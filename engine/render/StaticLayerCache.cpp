/*
 * Saves redrawing the part of the scene's back that stands still. Each frame Draw digests the
 * items from `first` on and counts how many leading ones match the frame before. When that count
 * repeats, Keep has the caller draw them into a texture, which later frames copy while the kept
 * digests still lead the list. The result is the index of the first item left to draw, or nothing
 * when no picture was used.
 */
#include "engine/render/StaticLayerCache.h"

#include <algorithm>
#include <cstring>
#include <SDL2/SDL.h>

namespace engine {

namespace {

// FNV-1a over raw bytes: quick, and a change anywhere in an item changes its digest.
class Digest {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 1099511628211ull;
  }
  // Digests the raw bytes, so T must have no padding. 0.f and -0.f count as different, which costs
  // only a redraw.
  template <typename T>
  void Add(const T& v) {
    Bytes(&v, sizeof v);
  }
  template <typename T>
  void AddAll(const std::vector<T>& values) {
    // The count keeps neighbouring lists apart: without it, one point and no indices could digest
    // like no points and two indices, both being 8 bytes.
    Add(values.size());
    if (!values.empty()) Bytes(values.data(), values.size() * sizeof(T));
  }
  std::uint64_t Get() const { return value_; }

 private:
  std::uint64_t value_ = 14695981039346656037ull;
};

void AddColor(Digest& d, const Color& c) {
  d.Add(c.r);
  d.Add(c.g);
  d.Add(c.b);
  d.Add(c.a);
}

}  // namespace

StaticLayerCache::StaticLayerCache(SDL_Renderer* renderer) : renderer_(renderer) {
  isSupported_ = renderer_ && SDL_RenderTargetSupported(renderer_);
}

// Every field that affects the look must be added here; a change in one left out would go on
// showing the old picture. The item's shape must not be null.
std::uint64_t StaticLayerCache::Signature(const DrawItem& item) {
  Digest d;
  const Shape& s = *item.shape;
  d.Add(static_cast<int>(s.kind));
  d.Add(s.offset);
  d.Add(s.rotation);
  d.Add(s.size);
  d.Add(s.radius);
  d.Add(s.height);
  d.AddAll(s.points);
  d.AddAll(s.indices);
  d.Add(s.colors.size());
  for (const Color& c : s.colors) AddColor(d, c);
  d.Add(s.width);
  d.Add(s.isClosed);
  AddColor(d, s.fill);
  d.Add(s.hasGradient);
  AddColor(d, s.gradientBottom);
  AddColor(d, s.outline);
  d.Add(s.outlineWidth);
  d.Add(s.sprite.size());
  d.Bytes(s.sprite.data(), s.sprite.size());
  d.Add(s.z);
  d.Add(item.placement.position);
  d.Add(item.placement.rotation);
  d.Add(item.placement.scale);
  d.Add(item.alpha);
  AddColor(d, item.tint);
  d.Add(item.z);
  return d.Get();
}

std::optional<std::size_t> StaticLayerCache::Draw(const std::vector<DrawItem>& items, std::size_t first,
                                                  std::uint64_t setting, glm::ivec2 output, const DrawBack& drawBack) {
  if (!isSupported_ || first > items.size()) return std::nullopt;
  current_.clear();
  for (std::size_t i = first; i < items.size(); ++i) current_.push_back(Signature(items[i]));
  // How far the frame is the same as the last one.
  std::size_t stable = 0;
  if (setting == lastSetting_) {
    const std::size_t n = std::min(current_.size(), last_.size());
    while (stable < n && current_[stable] == last_[stable]) ++stable;
  }
  std::optional<std::size_t> result;
  // Only the setting is compared, not `output`, so the caller's setting has to change with the
  // output size.
  const bool keptHolds = !kept_.empty() && setting == keptSetting_ && kept_.size() <= current_.size() &&
                         std::equal(kept_.begin(), kept_.end(), current_.begin());
  // With items A, B and a moving C, frame 2 finds 2 stable, frame 3 finds 2 again and keeps A and
  // B, and frame 4 copies them. The kept part does not grow while it holds, even if C stops.
  if (keptHolds) {
    Copy(output);
    result = first + kept_.size();
  } else if (stable > 0 && stable == lastStable_ && Keep(stable, output, items, first, drawBack)) {
    keptSetting_ = setting;
    result = first + stable;
  } else if (!keptHolds) {
    kept_.clear();
  }
  lastStable_ = stable;
  lastSetting_ = setting;
  // Comes last because Keep reads current_; the swap also lets both buffers keep their memory.
  std::swap(last_, current_);
  return result;
}

bool StaticLayerCache::Keep(std::size_t count, glm::ivec2 output, const std::vector<DrawItem>& items,
                            std::size_t first, const DrawBack& drawBack) {
  if (!texture_ || textureSize_ != output) {
    // The output's own format, so the copy back is a plain copy of rows.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    Uint32 format = window ? SDL_GetWindowPixelFormat(window) : SDL_PIXELFORMAT_ARGB8888;
    if (format == SDL_PIXELFORMAT_UNKNOWN) format = SDL_PIXELFORMAT_ARGB8888;
    texture_.reset(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, output.x, output.y));
    textureSize_ = output;
    if (!texture_) {
      // A failure turns the cache off for good: later calls to Draw return at once and the caller
      // draws everything.
      isSupported_ = false;
      return false;
    }
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
  }
  // The frame may itself be going to a texture, so its target is put back before Copy draws into
  // it.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, texture_.get()) != 0) {
    isSupported_ = false;
    return false;
  }
  // Nothing here clears the texture, and a reused one still holds the former picture, so drawBack
  // has to cover all of it.
  drawBack(first + count);
  SDL_SetRenderTarget(renderer_, previous);
  kept_.assign(current_.begin(), current_.begin() + static_cast<std::ptrdiff_t>(count));
  Copy(output);
  return true;
}

void StaticLayerCache::Copy(glm::ivec2 output) {
  const SDL_Rect whole{0, 0, output.x, output.y};
  SDL_RenderCopy(renderer_, texture_.get(), nullptr, &whole);
}

}  // namespace engine
