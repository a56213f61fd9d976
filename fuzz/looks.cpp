// Looks: the "look" of a template object turned into shapes, for each kind of collider a look can belong to.
#include "app/looks/LookShapes.h"
#include "engine/resources/JsonText.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog quiet;
  const auto look = engine::ParseJsonText(fuzz::Text(data, size));
  if (!look) return 0;
  app::LookContext context;
  context.palette = app::LookPalette::FromLook(*look);
  context.source = "fuzz";
  (void)app::IsStickmanLook(*look);
  const app::LookGeometry geometries[] = {
      {},
      {app::LookGeometry::Capsule, {0.f, 0.1f}, 0.2f, 1.f, {}},
      {app::LookGeometry::Sphere, {0.f, 0.f}, 0.3f, 0.f, {}},
      {app::LookGeometry::Box, {0.1f, 0.f}, 0.f, 0.f, {0.5f, 1.5f}},
  };
  for (const auto& geometry : geometries) {
    context.geometry = geometry;
    (void)app::BuildLookShapes(*look, context);
  }
  return 0;
}
