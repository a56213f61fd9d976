/*
 * Each enabled update works from the current local position, so movement made by other code in
 * between is taken up rather than overwritten.
 */
#include "engine/ui/SpringPanel.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {
constexpr float kSnapDistance = 0.01f;
}

SpringPanel& SpringPanel::Begin(GameObject& object, glm::vec3 target, float strength) {
  SpringPanel* spring = object.GetComponent<SpringPanel>();
  if (!spring) spring = &object.AddComponent<SpringPanel>();
  spring->SetTarget(target);
  spring->SetStrength(strength);
  spring->SetEnabled(true);
  return *spring;
}

void SpringPanel::Update() {
  const float dt = GetEngine().GetTime().GetUnscaledDeltaTime();  // menus move while the game is paused
  const glm::vec3 current = GetTransform().GetLocalPosition();
  // With strength 10 and dt 0.1 the factor is exp(-1), about 0.37, so 100 units of distance become
  // about 37.
  glm::vec3 next = target_ + (current - target_) * std::exp(-strength_ * dt);
  const bool done = glm::length(next - target_) < kSnapDistance;
  if (done) next = target_;
  if (ScrollView* scroll = GetGameObject().GetComponent<ScrollView>()) scroll->MoveRelative(next - current);
  else GetTransform().SetLocalPosition(next);
  if (!done) return;
  // Disabled before the event is raised, so a handler that calls Begin again on this object leaves
  // the spring enabled.
  SetEnabled(false);
  onFinished_.Invoke();
}

}  // namespace engine
