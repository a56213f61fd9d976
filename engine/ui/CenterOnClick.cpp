#include "engine/ui/CenterOnClick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UiPose.h"

namespace engine {

ScrollView* CenterOnClick::FindScrollView() const {
  for (const Transform* t = GetTransform().GetParent(); t; t = t->GetParent())
    if (ScrollView* s = t->GetGameObject().GetComponent<ScrollView>()) return s;
  return nullptr;
}

void CenterOnClick::CenterOn() {
  ScrollView* scroll = FindScrollView();
  if (!scroll) return;
  const Panel* panel = scroll->GetPanel();
  GameObject& view = scroll->GetGameObject();
  const glm::vec2 row = UiPose::Of(GetGameObject()).position;
  const glm::vec2 centre = panel ? panel->GetOwnCanvasClip().GetCenter() : UiPose::Of(view).position;
  // Moving the view by d (in its parent's units) moves the row by d times the parent's scale on the canvas.
  glm::vec2 delta = (centre - row) / UiPose::OfParent(view).SafeScale();
  if (!scroll->CanMoveHorizontally()) delta.x = 0.f;
  if (!scroll->CanMoveVertically()) delta.y = 0.f;
  const glm::vec3 from = view.GetTransform().GetLocalPosition();
  SpringPanel::Begin(view, from + glm::vec3(delta, 0.f), strength_);
  onCenter_.Invoke();
}

}  // namespace engine
