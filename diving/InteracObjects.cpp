/*
 * Awake records the world position that Reset restores, and the two helpers let derived props find
 * the diver behind a contact and decide whether its take-off moves them.
 */
#include "diving/InteracObjects.h"

#include "diving/Stickman.h"
#include "diving/StickmanPart.h"
#include "engine/core/Core.h"

void InteracObjects::Awake() { originalPos = GetTransform().GetPosition(); }

void InteracObjects::Reset() {
  GetTransform().SetPosition(originalPos);
  // Only the position is remembered; the rotation returns to identity.
  GetTransform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
}

::Stickman* InteracObjects::DiverOf(const engine::Collision& collision) {
  if (!collision.other) return nullptr;
  auto* part = collision.other->GetComponent<StickmanPart>();
  return part ? part->Stickman : nullptr;
}

// The comparison is strict: at the default 40, an angle of exactly 40 does not kick.
bool InteracObjects::IsKickedBy(const ::Stickman& diver) const { return diver.StartJumpZAngle > interactForce; }
