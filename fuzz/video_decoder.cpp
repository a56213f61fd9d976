// A video file as a server, a cache or a damaged disk may hold it: any bytes, decoded to the end within small
// limits. Whatever the bytes, decoding ends (no hang, no crash), refuses or reports its fault in words, and what
// it reports stays inside the limits.
#include <string>

#include "engine/video/Video.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog quiet;
  engine::VideoPlayer::Limits limits;
  limits.maxBytes = 1u << 20;
  limits.maxWidth = 256;
  limits.maxHeight = 256;
  limits.maxSeconds = 5.0;
  limits.outWidth = 128;
  limits.outHeight = 128;
  limits.stallSeconds = 1.0;
  const auto report = engine::VideoPlayer::DecodeAll(fuzz::Text(data, size), limits);
  if (report.opened && (report.width <= 0 || report.width > 128 || report.height <= 0 || report.height > 128))
    __builtin_trap();
  if (!report.opened && report.error.empty()) __builtin_trap();
  if (report.frames > 5 * 1000) __builtin_trap();
  return 0;
}
