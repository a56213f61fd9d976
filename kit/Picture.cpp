/*
 * Turns an encoded image into a picture that owns its pixels, checking the header's size before
 * decoding.
 */
#include "kit/Picture.h"

#include <stb/stb_image.h>

#include <memory>

namespace Mossgate {

// The sides are tested first, so a negative one is never cast; widening before multiplying keeps a
// large product from overflowing int.
bool Picture::IsValid() const {
  return width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

std::optional<Picture> Picture::Decode(const std::vector<std::uint8_t>& encoded) {
  if (encoded.empty() || encoded.size() > static_cast<size_t>(INT32_MAX)) return std::nullopt;
  int width = 0, height = 0, channels = 0;
  // The header first: a few bytes may claim a picture of gigabytes, which is refused before any decoding.
  if (!stbi_info_from_memory(encoded.data(), static_cast<int>(encoded.size()), &width, &height, &channels) ||
      width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels)
    return std::nullopt;
  // The final 4 makes stb_image deliver RGBA whatever the file holds. The pointer frees its buffer
  // on each return, so the pixels are copied out.
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &width, &height, &channels, 4),
      stbi_image_free);
  if (!pixels || width <= 0 || height <= 0) return std::nullopt;
  Picture picture{width, height, {}};
  picture.rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  return picture;
}

}  // namespace Mossgate
