// Stickman templates (resources/stickmen/<id>.json): read, and built into a ragdoll as the round builds a diver.
#include "app/StickmanFactory.h"
#include "app/StickmanTemplate.h"
#include "engine/resources/JsonText.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::Headless headless;
  fuzz::QuietLog quiet;
  const auto json = engine::ParseJsonText(fuzz::Text(data, size));
  if (!json) return 0;
  const auto stickman = app::StickmanTemplate::FromJson(*json, "fuzz");
  if (!stickman) return 0;
  headless.BuildAndClear([&](engine::GameObject& root) { app::StickmanFactory::Build(*stickman, root); });
  return 0;
}
