/*
 * Tries on each frame to write the two colours into the looks of the surface's pieces, and stops
 * once at least one piece has taken them. A malformed value logs one warning and ends the
 * attempts.
 */
#include "app/looks/SeaColour.h"

#include "app/looks/LookData.h"
#include "diving/Water.h"
#include "engine/core/Core.h"

namespace app {

bool SeaColour::IsValid(const nlohmann::json& surface) {
  return surface.is_array() && surface.size() == 2 && surface[0].is_string() && surface[1].is_string();
}

void SeaColour::Update() {
  if (!IsValid(surface)) {
    engine::Log::Warning("sea colours of " + GetGameObject().GetName() + ": \"surface\" is not two colours (" +
                         surface.dump() + "); the surface keeps its own");
    SetEnabled(false);
    return;
  }
  // Stays false while no piece has a look object yet, so the component remains enabled and the
  // next frame tries again.
  bool painted = false;
  for (Water* water : GetGameObject().GetScene().FindObjectsOfType<Water>()) {
    for (const auto& piece : water->meshobjects) {
      if (!piece) continue;
      auto* look = piece->GetComponent<LookData>();
      if (!look || !look->look.is_object()) continue;
      look->look["color"] = surface[0];
      look->look["gradient"] = surface[1];
      painted = true;
    }
  }
  if (painted) SetEnabled(false);  // the pieces live as long as the surface: once is enough
}

}  // namespace app
