#pragma once
// Holds this object's body where it is relative to the connected body (which may be kinematic), or to the
// world when there is none.
#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint : public Joint {
 private:
  std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody& connected,
                                                      const btTransform& ownFrame,
                                                      const btTransform& connectedFrame) override;
};

}  // namespace engine
