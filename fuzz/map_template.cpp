// Map templates (resources/maps/<id>.json): read, and built into a diving site as the round loads one.
#include "app/MapFactory.h"
#include "app/MapTemplate.h"
#include "engine/resources/JsonText.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::Headless headless;
  fuzz::QuietLog quiet;
  const auto json = engine::ParseJsonText(fuzz::Text(data, size));
  if (!json) return 0;
  const auto map = app::MapTemplate::FromJson(*json, "fuzz");
  if (!map) return 0;
  headless.BuildAndClear([&](engine::GameObject& root) { app::MapFactory::Build(*map, root); });
  return 0;
}
