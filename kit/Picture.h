#pragma once
// A picture in memory: 8-bit RGBA pixels, rows top to bottom. What the kit's picture files are written from.
#include <cstdint>
#include <optional>
#include <vector>

namespace Mossgate {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  // Has pixels, and exactly as many bytes as its size asks.
  bool IsValid() const;
  // Larger pictures are refused (4096 x 4096): far beyond what the game saves, and a damaged header could
  // otherwise ask for gigabytes.
  static constexpr long long kMaxPixels = 4096LL * 4096LL;

  // A PNG, JPEG, BMP, ... file's bytes decoded (stb_image); nullopt when they are no picture or too large.
  static std::optional<Picture> Decode(const std::vector<std::uint8_t>& encoded);
};

}  // namespace Mossgate
