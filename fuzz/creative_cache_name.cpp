// An ad's creative address as an ad server or a damaged inventory may give it: any bytes. The cached file's
// name is either refused or 32 hex digits, a dot and one of the known endings: never a path, never the
// address's own words.
#include <cctype>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "monetization/CreativeCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto name = CreativeCache::FileNameFor(fuzz::Text(data, size));
  if (!name) return 0;
  if (name->size() < 36 || (*name)[32] != '.') __builtin_trap();
  for (std::size_t i = 0; i < 32; ++i)
    if (!std::isxdigit(static_cast<unsigned char>((*name)[i])) || std::isupper(static_cast<unsigned char>((*name)[i])))
      __builtin_trap();
  const std::string extension = name->substr(33);
  if (extension != "png" && extension != "jpg" && extension != "jpeg" && extension != "mp4" && extension != "webm" &&
      extension != "json")
    __builtin_trap();
  return 0;
}
