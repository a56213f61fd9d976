/*
 * Resolves the widget values that depend on the tree above: bounds, final alpha and owning panel.
 * They are worked out on each call rather than stored, so they follow changes at once.
 */
#include "engine/ui/Widget.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiCanvas.h"

namespace engine {

void Widget::SetSize(glm::vec2 size) {
  size = glm::max(size, glm::vec2(0.f));
  // An anchor that gives the same size again stops here and does not raise OnSizeChanged.
  if (size == size_) return;
  size_ = size;
  OnSizeChanged();
}

UiBounds Widget::GetBounds() const {
  const UiPose pose = GetPose();
  // The feedback scale of this widget applies to its own rectangle as well as to its children.
  return UiBounds::FromPivot(pose.position, size_ * glm::abs(pose.scale), pivot_);
}

float Widget::GetFinalAlpha() const {
  float alpha = color_.a;
  const Transform* t = &GetTransform();
  // The widget's own alpha is already in, so only a panel on the same object is added before the
  // loop starts at the parent: 0.5 under a widget of 0.8 and a panel of 0.5 gives 0.2.
  if (const Panel* p = GetGameObject().GetComponent<Panel>(); p && p->IsEnabled()) alpha *= p->GetAlpha();
  for (t = t->GetParent(); t && alpha > 0.f; t = t->GetParent()) {
    const GameObject& go = t->GetGameObject();
    if (const Widget* w = go.GetComponent<Widget>(); w && w->IsEnabled()) alpha *= w->GetAlpha();
    if (const Panel* p = go.GetComponent<Panel>(); p && p->IsEnabled()) alpha *= p->GetAlpha();
  }
  return alpha;
}

Panel* Widget::FindPanel() const {
  for (const Transform* t = &GetTransform(); t; t = t->GetParent())
    if (Panel* p = t->GetGameObject().GetComponent<Panel>(); p && p->IsEnabled()) return p;
  return nullptr;
}

UiCanvas* Widget::FindCanvas() const { return GetEngine().GetService<UiCanvas>(); }

}  // namespace engine
