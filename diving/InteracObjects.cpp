#include "diving/InteracObjects.h"

#include "engine/core/Transform.h"

void InteracObjects::Awake() { originalPos = GetTransform().GetPosition(); }

void InteracObjects::Reset() {
  GetTransform().SetPosition(originalPos);
  GetTransform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
}
