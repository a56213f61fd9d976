#pragma once
// Scrolls the content under a clipping panel: on the object that carries the Panel, whose local position is
// the scroll position. Moving it moves every child (the content), while the panel's clip offset slides the
// other way so the visible window stays where it is on screen.
//
// Fingers that go down on a touch area inside drag the content along the allowed axis once they pass the
// drag threshold; on release the content coasts on with its momentum (decaying, frame-rate independent) and,
// if it was pulled past its ends, springs back inside (a SpringPanel). A spring started by code (scroll to an
// item) is not corrected afterwards.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiBounds.h"

namespace engine {

class Panel;

class ScrollView : public Component {
 public:
  enum class Movement { Horizontal, Vertical, Unrestricted };

  Movement GetMovement() const { return movement_; }
  void SetMovement(Movement m) { movement_ = m; }
  bool CanMoveHorizontally() const { return movement_ != Movement::Vertical; }
  bool CanMoveVertically() const { return movement_ != Movement::Horizontal; }
  float GetDragThreshold() const { return dragThreshold_; }  // canvas units a finger moves before it drags
  void SetDragThreshold(float units) { dragThreshold_ = units; }
  bool GetRestrictWithinPanel() const { return restrict_; }
  void SetRestrictWithinPanel(bool restrict) { restrict_ = restrict; }
  float GetMomentumDamping() const { return damping_; }  // per second: momentum × exp(-damping × dt)
  void SetMomentumDamping(float damping) { damping_ = damping; }

  Panel* GetPanel() const;
  // Moves the content by delta in the parent's units (the object's local position), keeping the clip fixed.
  void MoveRelative(glm::vec3 delta);
  // Back to where the scroll view was laid out (its position when it woke up), springs and momentum stopped.
  void ResetPosition();
  glm::vec3 GetStartPosition() const { return start_; }
  void SetStartPosition(glm::vec3 start) { start_ = start; }

  // The union of the widgets below, in the panel's local units.
  UiBounds GetContentBounds() const;
  // How far (local position units) the content must move to cover the clip; zero when inside.
  glm::vec2 GetConstrainOffset() const;
  // Springs (or, instantly, jumps) back inside; returns whether it had to move.
  bool RestrictWithinBounds(bool instant);

  // Drag routing, called by the canvas.
  void BeginDrag();
  void Drag(glm::vec2 canvasDelta);
  void EndDrag();
  bool IsDragging() const { return dragging_; }
  glm::vec2 GetMomentum() const { return momentum_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  glm::vec2 AllowedAxes() const;
  float DeltaTime() const;

  Movement movement_ = Movement::Vertical;
  float dragThreshold_ = 10.f;
  bool restrict_ = true;
  float damping_ = 6.f;
  glm::vec3 start_{0.f};
  glm::vec2 startClipOffset_{0.f};
  bool dragging_ = false;
  glm::vec2 momentum_{0.f};  // local units per second
  glm::vec2 dragVelocity_{0.f};
  glm::vec2 pendingDrag_{0.f};
};

}  // namespace engine
