#include "diving/StickmanHeadFloat.h"

#include <glm/glm.hpp>

#include "diving/Stickman.h"
#include "diving/StickmanPart.h"
#include "engine/core/Core.h"

namespace {
constexpr int kFloatingContacts = 12;  // the jump is over: more than eleven counted contacts
constexpr float kSubmergedForce = 4000.f;
constexpr float kSurfacedForce = 2000.f;
}  // namespace

void StickmanHeadFloat::Start() { thisStickManPart = GetGameObject().GetComponent<StickmanPart>(); }

void StickmanHeadFloat::OnTriggerStay(const engine::Collision& collision) {
  if (!thisStickManPart || !thisStickManPart->Stickman) return;
  Stickman& diver = *thisStickManPart->Stickman;
  if (diver.stickState != DONEJUMP) force = kSubmergedForce;
  if (!collision.other || !collision.other->CompareTag("Water")) return;
  if (diver.GetOnWaterCount() < kFloatingContacts || !thisStickManPart->RBody) return;
  thisStickManPart->RBody->SetVelocity(glm::vec3(0.f));
  thisStickManPart->RBody->AddForce(glm::vec3(0.f, force, 0.f), engine::ForceMode::Force);
}

void StickmanHeadFloat::OnTriggerExit(const engine::Collision& collision) {
  // Only the water: a head passing through a coin or a launch pad in the air must not stop the flight.
  if (!collision.other || !collision.other->CompareTag("Water")) return;
  if (!thisStickManPart || !thisStickManPart->Stickman) return;
  force = kSurfacedForce;
  thisStickManPart->Stickman->ZeroVelocity();
}
