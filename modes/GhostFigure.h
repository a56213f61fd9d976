#pragma once
// The ghost of the best dive, beside the live diver: added to the diver's object with the ghost of its stage
// and stickman, it starts at the diver's crouch and moves on with every physics step, so the two jumps line up
// from their first moment. It only gives placements to draw (translucent, by the looks): it has no body and
// touches nothing of the live jump.
#include <cstdint>
#include <optional>

#include "diving/StickmanState.h"
#include "engine/core/Core.h"
#include "modes/GhostDive.h"

class Stickman;

class GhostFigure : public engine::Component {
 public:
  static constexpr float ALPHA = 0.35f;

  void Follow(Stickman& diver, GhostDive ghost);
  const Stickman* GetDiver() const { return diver_.Get(); }
  // While the ghost dives (from the crouch to its last frame): where a part (Stickman::GetParts' order) is drawn,
  // `share` of the way into the next step.
  std::optional<GhostDive::Part> PartAt(std::size_t part, float share) const;
  bool IsDiving() const { return isDiving_; }
  const GhostDive& GetGhost() const { return ghost_; }

  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  engine::Ref<Stickman> diver_;
  GhostDive ghost_;
  engine::Event<StickmanState, StickmanState>::Id listener_ = 0;
  bool isDiving_ = false;
  std::uint32_t steps_ = 0;
};
