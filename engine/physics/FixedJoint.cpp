/*
 * Supplies the constraint that welds two bodies together; both frames arrive ready in each body's
 * own space, and the caller takes ownership of the result.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/physics/internal/BulletMath.h"

namespace engine {

std::unique_ptr<btTypedConstraint> FixedJoint::CreateConstraint(btRigidBody& own, btRigidBody& connected,
                                                                const btTransform& ownFrame,
                                                                const btTransform& connectedFrame) {
  return std::make_unique<btFixedConstraint>(own, connected, ownFrame, connectedFrame);
}

}  // namespace engine
