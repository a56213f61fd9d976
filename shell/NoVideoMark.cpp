/*
 * Swaps a mark with its siblings, taking the mark's own active flag as the state, so a repeated
 * call changes nothing.
 */
#include "shell/NoVideoMark.h"

void NoVideoMark::SetNoVideo(bool noVideo) {
  auto& self = GetGameObject();
  if (self.IsActiveSelf() == noVideo) return;
  self.SetActive(noVideo);
  if (auto* parent = self.GetTransform().GetParent())
    for (auto* child : parent->GetChildren())
      if (&child->GetGameObject() != &self) child->GetGameObject().SetActive(!noVideo);
}
