#pragma once
// Base of the joints: links the Rigidbody on this object to a connected body (or to the world when there is
// none). The joint's frames are taken from the poses at the moment the joint is enabled, or its connected
// body or anchor is set: that relative placement is what the joint holds (and a hinge's angle 0). The frames
// are kept in object space, so a joint survives its bodies being disabled, switched kinematic or reshaped.
// A joint whose connected body is destroyed stays inert. Joints never break. The linked bodies do not
// collide with each other.
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Pose.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Joint : public Component {
 public:
  Joint();
  ~Joint() override;

  Rigidbody* GetConnectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody* body);
  // The joint's point in this object's local space.
  glm::vec3 GetAnchor() const { return anchor_; }
  void SetAnchor(glm::vec3 localAnchor);
  // Kept for the game code that sets it; Bullet has no equivalent of the joint preprocessing of the phone
  // engines (it always solves joints the same way), so the flag changes nothing.
  bool IsPreprocessingEnabled() const { return enablePreprocessing_; }
  void SetEnablePreprocessing(bool enable) { enablePreprocessing_ = enable; }

  bool IsInWorld() const { return world_ != nullptr; }
  // True while the constraint is live in the world (both bodies present).
  bool IsActiveInWorld() const { return constraint_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // The joint frame in this object's frame: the anchor, with the joint's axes.
  virtual Pose GetLocalFrame() const;
  // Rebuilds the joint from the current poses (after the anchor, axis or connected body changed).
  void Recapture();
  btTypedConstraint* GetConstraint() const { return constraint_.get(); }
  // True once the joint has taken its frames (enabled in a world at least once since the last change).
  bool HasFrames() const { return hasFrames_; }
  Rigidbody* GetOwnBody() const;
  // The joint frames in the world, from the objects' current transforms (own, connected).
  Pose GetOwnFrameWorld() const;
  Pose GetConnectedFrameWorld() const;

 private:
  friend class PhysicsWorld;

  virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody& connected,
                                                              const btTransform& ownFrame,
                                                              const btTransform& connectedFrame) = 0;
  // Called in the world's pre-tick, once per physics step, while the constraint is live.
  virtual void PreStep(float dt) {}
  // Called after the constraint has been created (apply limits, motors).
  virtual void OnConstraintCreated() {}
  void CaptureFrames();
  bool ReferencesBody(const Rigidbody& body) const;
  bool IsConnectedBodyLost() const { return hasConnectedBody_ && !connectedBody_; }

  Ref<Rigidbody> connectedBody_;
  bool hasConnectedBody_ = false;
  glm::vec3 anchor_{0.f};
  bool enablePreprocessing_ = true;

  // World bookkeeping.
  PhysicsWorld* world_ = nullptr;
  bool hasFrames_ = false;
  Pose ownFrame_;        // in this object's frame
  Pose connectedFrame_;  // in the connected object's frame, or in the world
  std::unique_ptr<btTypedConstraint> constraint_;
  Rigidbody* linkedOwn_ = nullptr;        // the bodies the live constraint links (connected null: the world)
  Rigidbody* linkedConnected_ = nullptr;
};

}  // namespace engine
