#include "modes/GhostFigure.h"

#include "diving/Stickman.h"

void GhostFigure::Follow(Stickman& diver, GhostDive ghost) {
  diver_ = &diver;
  ghost_ = std::move(ghost);
  listener_ = diver.onStateChanged.Add([this](StickmanState, StickmanState next) {
    if (next == PREPARE) {
      isDiving_ = !ghost_.frames.empty();
      steps_ = 0;
    } else if (next == FREE) {
      isDiving_ = false;
    }
  });
}

void GhostFigure::OnDestroy() {
  if (Stickman* diver = diver_.Get()) diver->onStateChanged.Remove(listener_);
}

void GhostFigure::FixedUpdate() {
  if (!isDiving_) return;
  ++steps_;
  // Gone once its jump is over: a ghost floating in the water would only hide the live diver's end.
  if (steps_ > ghost_.GetStepCount()) isDiving_ = false;
}

std::optional<GhostDive::Part> GhostFigure::PartAt(std::size_t part, float share) const {
  if (!isDiving_) return std::nullopt;
  return ghost_.PartAt(static_cast<double>(steps_) + static_cast<double>(share), part);
}
