#pragma once
// The gameplay camera's follower. Minimal for now: the follow switch and the target the diver and the round
// controllers use; the camera issue completes it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class CameraFollow : public engine::Component {
 public:
  engine::Transform* target = nullptr;  // the diver's torso while a diver exists
  bool _isFollowTarget = false;

  bool GetIsFollowTarget() const { return _isFollowTarget; }
  void SetIsFollowTarget(bool follow) { _isFollowTarget = follow; }
};
