// Picture bytes handed to the picture files (PNG, JPEG, BMP, ... through stb_image): undecodable bytes are
// refused, a decoded picture has exactly the pixels its size says.
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "kit/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  if (const auto picture = Mossgate::Picture::Decode(bytes)) {
    if (!picture->IsValid()) __builtin_trap();
  }
  return 0;
}
