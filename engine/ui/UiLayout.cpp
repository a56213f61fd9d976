/*
 * Places anchored widgets on the canvas. Run first repositions the grids, then visits widgets from
 * the root of the tree down, applying each one's anchor and letting it update its own layout. A
 * child therefore measures against a parent already settled in the same pass.
 */
#include "engine/ui/internal/UiLayout.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

int TreeDepth(const Widget& w) {
  int depth = 0;
  for (const Transform* t = w.GetTransform().GetParent(); t; t = t->GetParent()) ++depth;
  return depth;
}

// Only the direct parent counts: an enabled widget there wins over an enabled clipping panel, and
// with neither the visible canvas is used.
UiBounds TargetBounds(const Widget& widget, const UiCanvas& canvas) {
  if (widget.GetAnchor().target == UiAnchor::Target::Parent) {
    if (const Transform* parent = widget.GetTransform().GetParent()) {
      const GameObject& go = parent->GetGameObject();
      if (const Widget* w = go.GetComponent<Widget>(); w && w->IsEnabled()) return w->GetBounds();
      if (const Panel* p = go.GetComponent<Panel>(); p && p->IsEnabled() && p->IsClipping())
        return p->GetOwnCanvasClip();
    }
  }
  return canvas.GetVisibleBounds();
}

}  // namespace

void UiLayout::ApplyAnchor(Widget& widget, const UiCanvas& canvas) {
  const UiAnchor& a = widget.GetAnchor();
  if (!a.IsActive()) return;
  const UiBounds target = TargetBounds(widget, canvas);
  const glm::vec2 tsize = target.GetSize();
  const UiPose parent = UiPose::OfParent(widget.GetGameObject());
  // The object's own scale without its press feedback, so a pressed button does not grow to compensate.
  const glm::vec3 local3 = widget.GetTransform().GetLocalScale();
  // SafeScale replaces 0 by 1e-6 to keep the division below finite, and abs keeps a mirrored
  // widget's size positive.
  const glm::vec2 ownScale = glm::abs(UiPose{{0.f, 0.f}, parent.scale * glm::vec2(local3.x, local3.y)}.SafeScale());
  glm::vec2 size = widget.GetSize();
  glm::vec2 pivotPoint{0.f};
  for (int axis = 0; axis < 2; ++axis) {
    const float lo = target.min[axis] + a.min[axis] * tsize[axis] + a.offsetMin[axis];
    // Equal anchors pin the axis to one point, and offsetMax is then ignored.
    if (a.min[axis] == a.max[axis]) {
      pivotPoint[axis] = lo;  // pinned: the size stays
      continue;
    }
    const float hi = target.min[axis] + a.max[axis] * tsize[axis] + a.offsetMax[axis];
    const float extent = std::max(0.f, hi - lo);
    // Stretching over -640..640 with offsets 20 and -20 gives lo -620, hi 620 and extent 1240; at
    // scale 2 the size becomes 620, and a centred pivot lands at 0.
    size[axis] = extent / ownScale[axis];
    pivotPoint[axis] = lo + widget.GetPivot()[axis] * extent;
  }
  widget.SetSize(size);
  const glm::vec2 local = parent.ToLocal(pivotPoint);
  Transform& t = widget.GetTransform();
  t.SetLocalPosition({local.x, local.y, t.GetLocalPosition().z});
}

void UiLayout::Run(Scene& scene, const UiCanvas& canvas) {
  for (Grid* grid : scene.FindObjectsOfType<Grid>()) grid->RepositionIfChanged();
  std::vector<Widget*> widgets = scene.FindObjectsOfType<Widget>();
  std::vector<std::pair<int, Widget*>> byDepth;
  byDepth.reserve(widgets.size());
  for (Widget* w : widgets) byDepth.emplace_back(TreeDepth(*w), w);
  // Parents must come first because TargetBounds reads their current bounds; the stable sort keeps
  // the scene's order within a level.
  std::stable_sort(byDepth.begin(), byDepth.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [depth, w] : byDepth) {
    ApplyAnchor(*w, canvas);
    w->UpdateLayout();
  }
}

}  // namespace engine
