/*
 * Computes the panel's clip rectangle in local units and on the canvas, where it can also be
 * intersected with the clips of the enabled clipping panels above.
 */
#include "engine/ui/Panel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiPose.h"

namespace engine {

namespace {
constexpr float kUnbounded = 1e9f;
}

UiBounds Panel::GetLocalClip() const {
  return UiBounds::FromPivot(clipCenter_ + clipOffset_, clipSize_, {0.5f, 0.5f});
}

UiBounds Panel::GetOwnCanvasClip() const {
  const UiPose pose = UiPose::Of(GetGameObject());
  const UiBounds local = GetLocalClip();
  const glm::vec2 a = pose.ToCanvas(local.min), b = pose.ToCanvas(local.max);
  // A mirrored pose can swap the corners, so the smaller and larger values are picked again on
  // each axis.
  return {glm::min(a, b), glm::max(a, b)};
}

UiBounds Panel::GetCanvasClip() const {
  UiBounds clip{glm::vec2(-kUnbounded), glm::vec2(kUnbounded)};
  for (const Transform* t = &GetTransform(); t; t = t->GetParent())
    if (const Panel* p = t->GetGameObject().GetComponent<Panel>(); p && p->IsEnabled() && p->IsClipping())
      clip = clip.Intersect(p->GetOwnCanvasClip());
  return clip;
}

}  // namespace engine
