/*
 * When a diver's part leaves the chair after a flat enough take-off, the kinematic chair becomes a
 * dynamic body and takes an impulse; Reset makes it kinematic again before the base class moves it
 * back.
 */
#include "diving/Chair.h"

#include "diving/Stickman.h"
#include "diving/StickmanPart.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

void Chair::Reset() {
  if (auto* body = GetGameObject().GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
  InteracObjects::Reset();
}

void Chair::OnCollisionExit(const engine::Collision& collision) {
  ::Stickman* diver = DiverOf(collision);
  if (!diver || !IsKickedBy(*diver)) return;
  engine::Log::Info("hey?");
  auto* body = GetGameObject().GetComponent<engine::Rigidbody>();
  if (!body) return;
  // Forces do not move a kinematic body, so this switch comes before the impulse.
  body->SetKinematic(false);
  body->AddForceAtPosition(kKickImpulse, collision.other->GetTransform().GetPosition(), engine::ForceMode::Impulse);
}
