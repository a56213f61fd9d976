/*
 * Folds a frame's inputs into one running 64-bit hash, byte by byte, so the order of the Add calls
 * matters.
 */
#include "engine/render/internal/FrameDigest.h"

#include "engine/render/StaticLayerCache.h"

namespace engine {

void FrameDigest::Add(const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
}

void FrameDigest::Add(const std::string& text) {
  Add(static_cast<std::uint64_t>(text.size()));  // "ab"+"c" and "a"+"bc" differ
  Add(text.data(), text.size());
}

void FrameDigest::AddFloats(std::initializer_list<float> values) {
  // Floats count by their bits, so 0 and -0 differ.
  for (float v : values) Add(&v, sizeof v);
}

void FrameDigest::Add(const std::vector<DrawItem>& items) {
  // The count comes first, keeping the list's end distinct from whatever follows.
  Add(static_cast<std::uint64_t>(items.size()));
  for (const DrawItem& item : items) Add(StaticLayerCache::Signature(item));
}

}  // namespace engine
