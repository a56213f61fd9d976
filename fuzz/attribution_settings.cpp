// The attribution settings file (resources/DorvelAdjustSettings.json): any text gives settings whose numbers
// stay in their ranges.
#include "fuzz/FuzzSupport.h"
#include "monetization/DorvelAdjustSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog quiet;
  const DorvelAdjustSettings settings = DorvelAdjustSettings::FromText(fuzz::Text(data, size), "fuzz");
  if (settings.logLevel < 1 || settings.logLevel > 7) __builtin_trap();
  if (settings.environment < 0 || settings.environment > 1) __builtin_trap();
  return 0;
}
