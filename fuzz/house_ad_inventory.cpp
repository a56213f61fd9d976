// A house-ad inventory as an ad server or a damaged bundle may hold it: any bytes. Whatever was read, every
// creative kept has bounded, printable texts, at least one format, sane seconds and colours, a unique id, and
// the inventory never holds more than its limit; a pick always gives one of its own creatives or none.
#include <cmath>
#include <set>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "monetization/HouseAdInventory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog quiet;
  const HouseAdInventory inventory = HouseAdInventory::Parse(fuzz::Text(data, size));
  if (inventory.Creatives().size() > HouseAdInventory::kMaxCreatives) __builtin_trap();
  std::set<std::string> ids;
  for (const HouseAdCreative& c : inventory.Creatives()) {
    if (c.id.empty() || c.title.empty() || !ids.insert(c.id).second) __builtin_trap();
    for (const std::string* text : {&c.id, &c.title, &c.line, &c.sprite, &c.target, &c.mode})
      if (text->size() > HouseAdInventory::kMaxText) __builtin_trap();
    if (c.formats == 0 || !std::isfinite(c.seconds) || c.seconds < 1.f || c.seconds > HouseAdInventory::kMaxSeconds)
      __builtin_trap();
    for (float h : c.hue)
      if (!(h >= 0.f && h <= 1.f)) __builtin_trap();
  }
  for (int f = 0; f < 4; ++f) {
    const HouseAdCreative* pick = inventory.Pick(static_cast<AdFormat>(f), static_cast<int>(size % 12) - 1,
                                                 size % 2 ? "1p" : "", size);
    if (pick && (pick < inventory.Creatives().data() || pick >= inventory.Creatives().data() + inventory.Creatives().size()))
      __builtin_trap();
    if (pick && !pick->Serves(static_cast<AdFormat>(f))) __builtin_trap();
  }
  return 0;
}
