// Stored colon lists ("0:1:3") and date-count texts ("19:5:2017:0") as the preference store hands them back,
// however a player or a damaged file left them; parsed, written back and parsed again.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "progress/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog quiet;
  const std::string text(fuzz::Text(data, size));
  const std::vector<int> list = GameData::StringToArray(text);
  const std::vector<int> again = GameData::StringToArray(GameData::ArrayToString(list));
  if (again != list) __builtin_trap();  // what is written must read back the same
  (void)GameData::extendArray(list.empty() ? 0 : list.back(), list);
  if (const auto date = GameData::ParseDateCount(text)) (void)GameData::ParseDateCount(GameData::FormatDateCount(*date));
  return 0;
}
