/*
 * Scrolls by moving its own transform while shifting the panel's clip offset the other way.
 * Between BeginDrag and EndDrag, Drag moves the content and Update turns the distance gathered
 * into a smoothed velocity, which EndDrag hands over as momentum for later Updates to use up. With
 * restrict_ set, GetConstrainOffset tells how far the content is out of place, and a spring brings
 * it back after a drag or when momentum carries it past an end.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

constexpr float kInside = 0.01f;          // constrain offsets below this count as inside
constexpr float kStopSpeed = 1.f;         // units per second below which momentum ends
constexpr float kVelocitySmoothing = 20.f;  // per second, for the finger's velocity estimate
constexpr float kRubberBand = 0.5f;       // share of a drag that moves content already past its end
constexpr float kRestoreStrength = 13.f;

// Takes the enabled widgets below t, not those on t itself, and skips the whole branch under an
// inactive or dying object.
void CollectWidgets(const Transform& t, std::vector<const Widget*>& out) {
  for (const Transform* child : t.GetChildren()) {
    const GameObject& go = child->GetGameObject();
    if (!go.IsActiveSelf() || go.IsDestroying()) continue;
    for (const Widget* w : go.GetComponents<Widget>())
      if (w->IsEnabled()) out.push_back(w);
    CollectWidgets(*child, out);
  }
}

}  // namespace

Panel* ScrollView::GetPanel() const { return GetGameObject().GetComponent<Panel>(); }

void ScrollView::Awake() {
  // Position and clip offset are stored as a pair, because ResetPosition has to restore both for
  // the window to return to its place.
  start_ = GetTransform().GetLocalPosition();
  if (const Panel* panel = GetPanel()) startClipOffset_ = panel->GetClipOffset();
}

// Unscaled time keeps scrolling independent of the game's time scale.
float ScrollView::DeltaTime() const { return GetEngine().GetTime().GetUnscaledDeltaTime(); }

glm::vec2 ScrollView::AllowedAxes() const {
  return {CanMoveHorizontally() ? 1.f : 0.f, CanMoveVertically() ? 1.f : 0.f};
}

void ScrollView::MoveRelative(glm::vec3 delta) {
  Transform& t = GetTransform();
  t.SetLocalPosition(t.GetLocalPosition() + delta);
  if (Panel* panel = GetPanel()) {
    const glm::vec3 s = t.GetLocalScale();
    // The delta is in the parent's units and the clip offset in the panel's own, hence the
    // division: at scale 2 a move of 10 changes the offset by -5. A scale of 0 counts as 1 to
    // avoid dividing by zero.
    const glm::vec2 scale{s.x == 0.f ? 1.f : s.x, s.y == 0.f ? 1.f : s.y};
    panel->SetClipOffset(panel->GetClipOffset() - glm::vec2(delta) / scale);
  }
}

void ScrollView::ResetPosition() {
  if (auto* spring = GetGameObject().GetComponent<SpringPanel>()) spring->SetEnabled(false);
  momentum_ = dragVelocity_ = pendingDrag_ = glm::vec2(0.f);
  GetTransform().SetLocalPosition(start_);
  if (Panel* panel = GetPanel()) panel->SetClipOffset(startClipOffset_);
}

UiBounds ScrollView::GetContentBounds() const {
  std::vector<const Widget*> widgets;
  CollectWidgets(GetTransform(), widgets);
  const UiPose pose = UiPose::Of(GetGameObject());
  bool any = false;
  UiBounds content;
  for (const Widget* w : widgets) {
    const UiBounds b = w->GetBounds();
    const glm::vec2 a = pose.ToLocal(b.min), c = pose.ToLocal(b.max);
    const UiBounds local{glm::min(a, c), glm::max(a, c)};
    // The first box replaces the default one, which is not content and must not widen the union.
    content = any ? content.Union(local) : local;
    any = true;
  }
  return content;
}

glm::vec2 ScrollView::GetConstrainOffset() const {
  const Panel* panel = GetPanel();
  if (!panel) return glm::vec2(0.f);
  const UiBounds content = GetContentBounds();
  const UiBounds clip = panel->GetLocalClip();
  // Example for x with a window of 0..100: content at 20..220 gives -20, at -150..50 gives 50, and
  // at -30..170 gives 0. Narrow content at 30..80 gives -30.
  glm::vec2 offset{0.f};
  // Horizontal: content narrower than the window sits at its left edge; else no gap at either side.
  if (content.GetSize().x <= clip.GetSize().x) offset.x = clip.min.x - content.min.x;
  else if (content.min.x > clip.min.x) offset.x = clip.min.x - content.min.x;
  else if (content.max.x < clip.max.x) offset.x = clip.max.x - content.max.x;
  // Vertical: content shorter than the window sits at its top edge.
  if (content.GetSize().y <= clip.GetSize().y) offset.y = clip.max.y - content.max.y;
  else if (content.max.y < clip.max.y) offset.y = clip.max.y - content.max.y;
  else if (content.min.y > clip.min.y) offset.y = clip.min.y - content.min.y;
  // The comparison was in local units; the scale converts the result to the parent's units, in
  // which the local position is moved.
  const glm::vec3 s = GetTransform().GetLocalScale();
  return offset * glm::vec2(s.x, s.y) * AllowedAxes();
}

bool ScrollView::RestrictWithinBounds(bool instant) {
  const glm::vec2 offset = GetConstrainOffset();
  // Returning false tells EndDrag that nothing needed correcting, so it may keep its momentum.
  if (glm::length(offset) < kInside) return false;
  const glm::vec3 delta{offset, 0.f};
  if (instant) MoveRelative(delta);
  else SpringPanel::Begin(GetGameObject(), GetTransform().GetLocalPosition() + delta, kRestoreStrength);
  return true;
}

void ScrollView::BeginDrag() {
  dragging_ = true;
  momentum_ = dragVelocity_ = pendingDrag_ = glm::vec2(0.f);
  if (auto* spring = GetGameObject().GetComponent<SpringPanel>()) spring->SetEnabled(false);
}

void ScrollView::Drag(glm::vec2 canvasDelta) {
  if (!dragging_) return;
  const UiPose parent = UiPose::OfParent(GetGameObject());
  glm::vec2 delta = canvasDelta / parent.SafeScale() * AllowedAxes();
  if (restrict_) {
    // Past an end, the content follows the finger only part of the way, so it feels pulled.
    const glm::vec2 constrain = GetConstrainOffset();
    // The offset points back inside, so a drag of the other sign pulls further out and is halved:
    // with an offset of -20, a drag of 10 moves 5, while a drag of -10 counts in full.
    for (int axis = 0; axis < 2; ++axis)
      if (constrain[axis] != 0.f && (constrain[axis] > 0.f) != (delta[axis] > 0.f)) delta[axis] *= kRubberBand;
  }
  // Summed because several drags may arrive before the next Update, which clears the sum.
  pendingDrag_ += delta;
  MoveRelative({delta, 0.f});
}

void ScrollView::EndDrag() {
  if (!dragging_) return;
  dragging_ = false;
  momentum_ = dragVelocity_;
  if (restrict_ && RestrictWithinBounds(false)) momentum_ = glm::vec2(0.f);
}

void ScrollView::Update() {
  const float dt = DeltaTime();
  if (dt <= 0.f) return;
  if (dragging_) {
    const glm::vec2 instant = pendingDrag_ / dt;
    // The exponential makes the smoothing independent of the frame rate; at 60 frames per second
    // each step covers about 0.28 of the difference. A finger held still feeds in zeros, so the
    // velocity fades before release.
    dragVelocity_ += (instant - dragVelocity_) * (1.f - std::exp(-kVelocitySmoothing * dt));
    pendingDrag_ = glm::vec2(0.f);
    return;
  }
  if (momentum_ == glm::vec2(0.f)) return;
  MoveRelative({momentum_ * dt, 0.f});
  momentum_ *= std::exp(-damping_ * dt);
  const bool slow = glm::length(momentum_) < kStopSpeed;
  // Tested before the speed, so content that slows to a stop past its end is still sprung back.
  // Momentum is cleared first, or it would keep moving the view against the spring.
  if (restrict_ && glm::length(GetConstrainOffset()) >= kInside) {
    momentum_ = glm::vec2(0.f);
    RestrictWithinBounds(false);
  } else if (slow) {
    momentum_ = glm::vec2(0.f);
  }
}

// Ends the drag without springing back; a later EndDrag finds dragging_ false and does nothing.
void ScrollView::OnDisable() {
  dragging_ = false;
  momentum_ = dragVelocity_ = pendingDrag_ = glm::vec2(0.f);
}

}  // namespace engine
