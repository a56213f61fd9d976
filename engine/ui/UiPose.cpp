/*
 * Folds the local positions and scales from the root down to one object into a single canvas pose.
 */
#include "engine/ui/UiPose.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

UiPose Compose(const Transform* leaf) {
  std::vector<const Transform*> chain;
  for (const Transform* t = leaf; t; t = t->GetParent()) chain.push_back(t);
  UiPose pose;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Transform& t = **it;
    const glm::vec3 p = t.GetLocalPosition();
    const glm::vec3 s = t.GetLocalScale();
    // Uses the ancestors' scale only, so an object's own scale and feedback leave its origin in
    // place: a parent at 100 with scale 2 puts a child at 10 on 120.
    pose.position += pose.scale * glm::vec2(p.x, p.y);
    float feedback = 1.f;
    if (const Widget* w = t.GetGameObject().GetComponent<Widget>()) feedback = w->GetFeedbackScale();
    pose.scale *= glm::vec2(s.x, s.y) * feedback;
  }
  return pose;
}

}  // namespace

UiPose UiPose::Of(const GameObject& object) { return Compose(&object.GetTransform()); }

UiPose UiPose::OfParent(const GameObject& object) { return Compose(object.GetTransform().GetParent()); }

}  // namespace engine
