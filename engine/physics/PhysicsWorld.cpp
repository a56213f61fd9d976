/*
 * Owns the Bullet world and keeps it in line with the components registered here. Solid colliders
 * are merged into the shape of their nearest body, while triggers and colliders without a body get
 * collision objects of their own, so a collider change usually means rebuilding a body and the
 * joints that link it. FixedStep copies moved transforms in, runs the substeps with drag and joint
 * drives ahead of the solver, writes the poses back, and calls the contact callbacks last, from a
 * list gathered beforehand.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/CollisionObjects.h"

namespace engine {

using bullet::ToBt;
using bullet::ToGlm;
using bullet::ToPose;

namespace {

Pose ObjectPose(const GameObject& object) {
  return {object.GetTransform().GetPosition(), object.GetTransform().GetRotation()};
}

// The collider's shape frame in the world: its centre (scaled with the object) and the object's rotation.
Pose ColliderPose(const Collider& collider) {
  const Transform& t = collider.GetTransform();
  return {t.TransformPoint(collider.GetCenter()), t.GetRotation()};
}

bool SamePose(const Pose& a, const Pose& b) {
  constexpr float kPositionTolerance = 1e-5f;
  constexpr float kRotationTolerance = 1e-6f;
  const glm::vec3 d = a.position - b.position;
  // Squared lengths are compared to spare the root: a move of 0.00002 gives 4e-10, above 1e-10,
  // and counts as a change.
  if (glm::dot(d, d) > kPositionTolerance * kPositionTolerance) return false;
  // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
  // half the angle between them, so the tolerance treats turns below roughly 0.16 degrees as
  // equal.
  return 1.f - std::abs(glm::dot(a.rotation, b.rotation)) <= kRotationTolerance;
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

int Depth(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.GetParent(); p; p = p->GetParent()) ++depth;
  return depth;
}

// Rotates a diagonal inertia by r and keeps the diagonal of the result (an approximation for compounds).
glm::vec3 RotatedDiagonal(glm::vec3 inertia, glm::quat r) {
  const glm::mat3 m = glm::mat3_cast(r);
  glm::vec3 out(0.f);
  // glm stores columns first, so m[k][i] is row i, column k. A quarter turn about Z turns an
  // inertia of (1, 2, 3) into (2, 1, 3).
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) out[i] += m[k][i] * m[k][i] * inertia[k];
  return out;
}

// Bullet's world with a step of exactly n equal substeps: its own fixed-step mode counts substeps from an
// accumulated float time, which can give n - 1 or n + 1 of them for a step of n substeps.
class SubsteppedWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  // Needs at least one substep, as the count is a divisor. A dt of 0.02 with 4 substeps runs four
  // ticks of 0.005.
  void StepExactly(btScalar dt, int substeps) {
    const btScalar substep = dt / static_cast<btScalar>(substeps);
    saveKinematicState(dt);  // kinematic bodies move over the whole step
    // Added once, before the loop: Bullet keeps accumulated forces until clearForces, so adding
    // gravity in each substep would pile it up.
    applyGravity();
    for (int i = 0; i < substeps; ++i) {
      internalSingleStepSimulation(substep);
      synchronizeMotionStates();
    }
    clearForces();  // force-mode forces and torques act over every substep of the step
  }
};

}  // namespace

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<SubsteppedWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                               configuration_.get())),
      filter_(std::make_unique<CollisionFilter>()) {
  world_->setGravity(ToBt(gravity_));
  // A ragdoll's take-off puts a 450 impulse on a 5 kg head that eleven joints must pass on within one step:
  // with Bullet's 10 iterations and its gentle joint correction (0.2 of the error a step) the neck and the
  // arms open by a third of a unit. These keep every joint within 0.3 over thousands of random jumps.
  world_->getSolverInfo().m_numIterations = kSolverIterations;
  world_->getSolverInfo().m_erp = kJointErrorReduction;
  // Bodies and colliders are added with the same group and an all-inclusive mask, so this callback
  // decides which pairs may collide.
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // The last argument asks for the callback before each substep is solved, and `this` is what
  // PreTick reads back as the world's user info.
  world_->setInternalTickCallback(&PhysicsWorld::PreTick, this, true);
  // Bullet would recompute every object's bounding box each step; a scene's many statics never move by
  // themselves, so they sleep and get a new box only when code moves them (UpdateFollowers).
  world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::PhysicsWorld(Engine& engine) : PhysicsWorld() { Attach(engine); }

PhysicsWorld::~PhysicsWorld() {
  Detach();
  // Let go of every component still here; they stay inert.
  for (Joint* joint : std::vector<Joint*>(joints_)) {
    DestroyJoint(*joint);
    joint->world_ = nullptr;
  }
  for (Rigidbody* body : std::vector<Rigidbody*>(bodies_)) {
    ExtractBody(*body);
    // The velocities move into the component, from where RebuildBody takes them if the body joins
    // a world again.
    body->pendingVelocity_ = body->GetVelocity();
    body->pendingAngularVelocity_ = body->GetAngularVelocity();
    body->body_.reset();
    body->shape_.reset();
    body->childShapes_.clear();
    body->world_ = nullptr;
  }
  for (Collider* collider : std::vector<Collider*>(colliders_)) {
    if (collider->ownObject_) world_->removeCollisionObject(collider->ownObject_.get());
    collider->ownObject_.reset();
    collider->ownShape_.reset();
    collider->attachedBody_ = nullptr;
    collider->world_ = nullptr;
  }
  // Released in the reverse of the construction order: the world uses the solver, broadphase and
  // dispatcher, and the dispatcher uses the configuration.
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  configuration_.reset();
}

void PhysicsWorld::Attach(Engine& engine) {
  Detach();
  engine_ = &engine;
  engine.AddSystem(*this);
  engine.SetService<PhysicsWorld>(this);
}

void PhysicsWorld::Detach() {
  if (!engine_) return;
  engine_->RemoveSystem(*this);
  // The service is cleared only while it still names this world, so another world registered in
  // the meantime keeps its place.
  if (engine_->GetService<PhysicsWorld>() == this) engine_->SetService<PhysicsWorld>(nullptr);
  engine_ = nullptr;
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBt(gravity));
  // Bullet stores gravity in each body as well, and setGravity can overwrite that copy, so the
  // per-body setting has to be applied again.
  for (Rigidbody* body : bodies_)
    if (body->body_) body->ApplyGravityFlag();
}

int PhysicsWorld::GetSolverIterations() const { return world_->getSolverInfo().m_numIterations; }
void PhysicsWorld::SetSolverIterations(int iterations) { world_->getSolverInfo().m_numIterations = std::max(1, iterations); }

size_t PhysicsWorld::GetActiveJointCount() const {
  return static_cast<size_t>(std::count_if(joints_.begin(), joints_.end(), [](Joint* j) { return j->constraint_ != nullptr; }));
}

// ---- Bodies -------------------------------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody& body) {
  if (body.world_) return;
  // Must be set before the scan below, since FindOwningBody accepts only bodies registered in this
  // world.
  body.world_ = this;
  bodies_.push_back(&body);
  writeOrderDirty_ = true;
  // Colliders already here that now belong to this body (on its object, or below it without a nearer body).
  std::vector<Rigidbody*> formerOwners;
  for (Collider* collider : colliders_) {
    if (FindOwningBody(*collider) != &body) continue;
    // Read before DetachCollider clears it. If a head collider was part of a torso's shape and the
    // head now gets its own body, the torso is the former owner and has to be rebuilt without it.
    Rigidbody* former = collider->attachedBody_;
    const bool wasSolid = former && !collider->IsTrigger();
    DetachCollider(*collider);
    if (wasSolid && std::find(formerOwners.begin(), formerOwners.end(), former) == formerOwners.end())
      formerOwners.push_back(former);
    collider->attachedBody_ = &body;
    if (collider->IsTrigger()) PlaceStandalone(*collider);
  }
  // Runs after the scan, because the shape is made from the colliders whose attachedBody_ already
  // points here. The former owners follow, once each, however many colliders they lost.
  RebuildBody(body);
  for (Rigidbody* former : formerOwners) RebuildBody(*former);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  if (body.world_ != this) return;
  ExtractBody(body);
  if (body.body_) {
    // Kept for the next AddBody, so a body that is disabled and enabled again resumes with the
    // velocity it had.
    body.pendingVelocity_ = ToGlm(body.body_->getLinearVelocity());
    body.pendingAngularVelocity_ = ToGlm(body.body_->getAngularVelocity());
  }
  body.body_.reset();
  body.shape_.reset();
  body.childShapes_.clear();
  body.solidColliders_.clear();
  body.hasSolidShape_ = false;
  Erase(bodies_, &body);
  Erase(writeOrder_, &body);
  // Cleared before the colliders look for a new owner; otherwise FindOwningBody would hand them
  // straight back to this body.
  body.world_ = nullptr;
  writeOrderDirty_ = true;
  // Its colliders fall to the next body up, or become static.
  std::vector<Rigidbody*> newOwners;
  for (Collider* collider : colliders_) {
    if (collider->attachedBody_ != &body) continue;
    DetachCollider(*collider);
    AttachCollider(*collider);
    Rigidbody* owner = collider->attachedBody_;
    if (owner && !collider->IsTrigger() && std::find(newOwners.begin(), newOwners.end(), owner) == newOwners.end())
      newOwners.push_back(owner);
  }
  for (Rigidbody* owner : newOwners) RebuildBody(*owner);
}

// Takes the existing Bullet body out and puts it back with new mass properties, without remaking
// its shape. Bullet sorts bodies into static and moving ones on insertion, so such a change needs
// the round trip. ExtractBody drops the joints, which is why they are created again at the end.
void PhysicsWorld::ReAddBody(Rigidbody& body) {
  if (body.world_ != this || !body.body_) return;
  ExtractBody(body);
  body.ApplyMassProperties();
  InsertBody(body);
  CreateJointsOf(body);
}

// Climbs from the collider's own object toward the root and stops at the first body registered
// here. A body that is not in this world is passed over, so its colliders go to the next one up;
// null means the collider stands alone.
Rigidbody* PhysicsWorld::FindOwningBody(const Collider& collider) const {
  for (const Transform* t = &collider.GetTransform(); t; t = t->GetParent()) {
    Rigidbody* body = t->GetGameObject().GetComponent<Rigidbody>();
    if (body && body->world_ == this) return body;
  }
  return nullptr;
}

void PhysicsWorld::RebuildBody(Rigidbody& body) {
  // The first build starts from the stored velocities; a later one carries over those of the live
  // Bullet body, so changing a collider in flight does not stop the motion.
  glm::vec3 velocity = body.pendingVelocity_, angular = body.pendingAngularVelocity_;
  if (body.body_) {
    velocity = ToGlm(body.body_->getLinearVelocity());
    angular = ToGlm(body.body_->getAngularVelocity());
    ExtractBody(body);
  }
  BuildBodyShape(body);
  const Pose object = ObjectPose(body.GetGameObject());
  // Bullet places a body by its centre of mass, not by its object's origin. An unrotated object at
  // y = 5 whose centre of mass lies 1 above it starts at y = 6.
  const btTransform start = ToBt(object * body.centerOfMass_);
  // Mass starts at zero and is set by ApplyMassProperties below. There is no motion state, so
  // poses are exchanged by SyncTransformsIn and WriteBack.
  btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, body.shape_.get());
  info.m_startWorldTransform = start;
  info.m_linearDamping = 0.f;
  info.m_angularDamping = 0.f;
  body.body_ = std::make_unique<btRigidBody>(info);
  Tag(*body.body_, body);
  // Stops Bullet from putting a resting body to sleep, which would leave it out of the simulation
  // until something woke it.
  body.body_->setActivationState(DISABLE_DEACTIVATION);
  body.body_->setInterpolationWorldTransform(start);
  body.ApplyMassProperties();
  body.ApplyFactors();
  // The factors must be applied first: multiplying by them removes any velocity along a frozen
  // axis.
  body.body_->setLinearVelocity(ToBt(velocity) * body.body_->getLinearFactor());
  body.body_->setAngularVelocity(ToBt(angular) * body.body_->getAngularFactor());
  // Recorded as if written by the physics, so the next SyncTransformsIn does not mistake the pose
  // for a move made by code.
  body.writtenPosition_ = object.position;
  body.writtenRotation_ = object.rotation;
  // Equal poses keep the interpolation from sliding the body in from an older place.
  body.previousPose_ = body.currentPose_ = object;
  InsertBody(body);
  CreateJointsOf(body);
}

void PhysicsWorld::BuildBodyShape(Rigidbody& body) {
  body.solidColliders_.clear();
  for (Collider* collider : colliders_)
    if (collider->attachedBody_ == &body && !collider->IsTrigger()) body.solidColliders_.push_back(collider);
  // The Bullet body still points at the old shape, so it must have left the world before this;
  // ExtractBody sees to that in RebuildBody.
  body.childShapes_.clear();
  body.shape_.reset();
  body.hasSolidShape_ = !body.solidColliders_.empty();
  const Pose objectInverse = ObjectPose(body.GetGameObject()).Inverse();

  if (body.solidColliders_.empty()) {
    // A placeholder that the filter keeps away from everything; a small sphere's inertia.
    body.shape_ = std::make_unique<btSphereShape>(0.05f);
    body.centerOfMass_ = Pose{};
    body.localInertia_ = glm::vec3(0.1f);
    return;
  }
  if (body.solidColliders_.size() == 1) {
    Collider& only = *body.solidColliders_.front();
    body.shape_ = only.CreateShape(only.GetTransform().GetLossyScale());
    // The body frame takes the collider's rotation as well as its centre, so the shape needs no
    // offset and its inertia is diagonal in that frame.
    body.centerOfMass_ = objectInverse * ColliderPose(only);
    btVector3 inertia;
    // Computed for a mass of 1, like the compound's below, where the shares add up to 1.
    body.shape_->calculateLocalInertia(1.f, inertia);
    body.localInertia_ = ToGlm(inertia);
    return;
  }
  // Several colliders: a compound around the volume-weighted centre, axes of the object.
  struct Part {
    Pose frame;  // in the body object's frame
    float volume;
  };
  std::vector<Part> parts;
  float totalVolume = 0.f;
  glm::vec3 center(0.f);
  for (Collider* collider : body.solidColliders_) {
    const glm::vec3 scale = collider->GetTransform().GetLossyScale();
    // The floor keeps a collider without volume from making the total zero and the division below
    // invalid.
    const float volume = std::max(collider->GetVolume(scale), 1e-9f);
    parts.push_back({objectInverse * ColliderPose(*collider), volume});
    totalVolume += volume;
    center += parts.back().frame.position * volume;
  }
  // A volume of 1 at x = 0 and one of 3 at x = 4 put the centre at 12 / 4 = 3.
  center /= totalVolume;
  body.centerOfMass_ = Pose{center, glm::quat(1.f, 0.f, 0.f, 0.f)};
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
  glm::vec3 inertia(0.f);
  for (size_t i = 0; i < parts.size(); ++i) {
    Collider& collider = *body.solidColliders_[i];
    auto child = collider.CreateShape(collider.GetTransform().GetLossyScale());
    const Pose local{parts[i].frame.position - center, parts[i].frame.rotation};
    // The part's fraction of a unit mass, which assumes the same density throughout.
    const float share = parts[i].volume / totalVolume;
    btVector3 childInertia;
    child->calculateLocalInertia(share, childInertia);
    const glm::vec3 d = local.position;
    // Parallel axis rule: each part adds its own inertia plus its share times the squared distance
    // from the axis. In the example above the parts lie at x = -3 and x = 1 with shares 0.25 and
    // 0.75, which adds 2.25 + 0.75 = 3 about Y and Z and nothing about X.
    inertia += RotatedDiagonal(ToGlm(childInertia), local.rotation) +
               share * glm::vec3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y);
    compound->addChildShape(ToBt(local), child.get());
    // A compound does not own its children, so they are kept here for as long as it lives. Child i
    // belongs to solidColliders_[i], and that order must hold for a contact's child index to lead
    // back to its collider.
    body.childShapes_.push_back(std::move(child));
  }
  body.localInertia_ = inertia;
  body.shape_ = std::move(compound);
}

void PhysicsWorld::InsertBody(Rigidbody& body) {
  world_->addRigidBody(body.body_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  body.body_->setActivationState(DISABLE_DEACTIVATION);
  // Has to follow addRigidBody, which can replace the body's gravity with the world's.
  body.ApplyGravityFlag();
}

// Takes the body out of the simulation but keeps the Bullet object, so callers can still read its
// velocities. Joints are dropped first because their constraints refer to it. A body that was
// never built, or is already out, is accepted.
void PhysicsWorld::ExtractBody(Rigidbody& body) {
  if (!body.body_) return;
  DestroyJointsOf(body);
  if (body.body_->isInWorld()) world_->removeRigidBody(body.body_.get());
}

// ---- Colliders ----------------------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.world_) return;
  collider.world_ = this;
  colliders_.push_back(&collider);
  // Ownership is settled first, since the rebuild picks its colliders by attachedBody_.
  AttachCollider(collider);
  if (collider.attachedBody_ && !collider.IsTrigger()) RebuildBody(*collider.attachedBody_);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  if (collider.world_ != this) return;
  Rigidbody* body = collider.attachedBody_;
  // Remembered before DetachCollider forgets the owner. A trigger is no part of the body's shape,
  // so removing one needs no rebuild.
  const bool wasSolid = body && !collider.IsTrigger();
  DetachCollider(collider);
  Erase(colliders_, &collider);
  collider.world_ = nullptr;
  if (wasSolid && body->world_ == this) RebuildBody(*body);
  // Comes last because it runs game callbacks, which then find the lists and the body's shape
  // already updated.
  SendExits(collider);
}

void PhysicsWorld::OnColliderChanged(Collider& collider) {
  // The former owner is rebuilt whether or not the collider is a trigger now, since its current
  // kind does not tell whether it was in the shape before.
  Rigidbody* before = collider.attachedBody_;
  DetachCollider(collider);
  AttachCollider(collider);
  Rigidbody* after = collider.attachedBody_;
  // Kind or size changed: rebuild whichever body had or has it in its shape.
  if (before) RebuildBody(*before);
  if (after && after != before) RebuildBody(*after);
}

// Leaves a collider in one of two states: solid with a body, without a collision object of its
// own, or standalone. In the first case the shape is not touched here, so the caller has to
// rebuild the body.
void PhysicsWorld::AttachCollider(Collider& collider) {
  collider.attachedBody_ = FindOwningBody(collider);
  if (collider.attachedBody_ && !collider.IsTrigger()) return;  // part of the body's shape
  PlaceStandalone(collider);
}

// Undoes AttachCollider. The collision object leaves the world before it is freed, and a body's
// shape that contains the collider stays as it is until the caller rebuilds it.
void PhysicsWorld::DetachCollider(Collider& collider) {
  if (collider.ownObject_) world_->removeCollisionObject(collider.ownObject_.get());
  collider.ownObject_.reset();
  collider.ownShape_.reset();
  collider.attachedBody_ = nullptr;
}

void PhysicsWorld::PlaceStandalone(Collider& collider) {
  collider.ownShape_ = collider.CreateShape(collider.GetTransform().GetLossyScale());
  collider.ownObject_ = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *collider.ownObject_;
  object.setCollisionShape(collider.ownShape_.get());
  Tag(object, collider);
  // Contacts are still found and reported with this flag, but the solver pushes nothing apart.
  if (collider.IsTrigger()) object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
  const Pose pose = ColliderPose(collider);
  collider.lastPose_ = pose;
  collider.lastWorldChange_ = collider.GetTransform().GetWorldChangeCount();
  // A trigger on a body remembers its place relative to the body's object, and UpdateFollowers
  // uses that offset to carry it along.
  if (Rigidbody* body = collider.attachedBody_)
    collider.offsetInBody_ = ObjectPose(body->GetGameObject()).Inverse() * pose;
  else
    object.setActivationState(ISLAND_SLEEPING);  // Bullet then leaves its bounding box alone
  object.setWorldTransform(ToBt(pose));
  world_->addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

// ---- Joints -------------------------------------------------------------------------------------------------

void PhysicsWorld::AddJoint(Joint& joint) {
  if (joint.world_) return;
  joint.world_ = this;
  joints_.push_back(&joint);
  // Frames from an earlier enabling are kept, so a joint that was switched off while its parts
  // moved pulls them back to the original placement.
  if (!joint.hasFrames_) joint.CaptureFrames();
  // May achieve nothing if a body is not ready yet; the joint stays listed, and CreateJointsOf
  // tries again when that body is built.
  TryCreateJoint(joint);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
  if (joint.world_ != this) return;
  DestroyJoint(joint);
  Erase(joints_, &joint);
  joint.world_ = nullptr;
}

// Captures the current poses as the new rest placement, even if the constraint cannot be created
// right now.
void PhysicsWorld::RebuildJoint(Joint& joint) {
  DestroyJoint(joint);
  joint.CaptureFrames();
  TryCreateJoint(joint);
}

void PhysicsWorld::CreateJointsOf(const Rigidbody& body) {
  for (Joint* joint : joints_)
    if (!joint->constraint_ && joint->ReferencesBody(body)) TryCreateJoint(*joint);
}

void PhysicsWorld::DestroyJointsOf(const Rigidbody& body) {
  for (Joint* joint : joints_)
    if (joint->constraint_ && joint->ReferencesBody(body)) DestroyJoint(*joint);
}

void PhysicsWorld::TryCreateJoint(Joint& joint) {
  // A lost connected body must not pass for the null that means the world, or the part would be
  // pinned in mid-air.
  if (joint.constraint_ || joint.IsConnectedBodyLost()) return;
  Rigidbody* own = joint.GetOwnBody();
  if (!own || own->world_ != this || !own->body_ || !own->body_->isInWorld()) return;
  Rigidbody* connected = joint.connectedBody_.Get();
  if (connected == own) return;
  if (connected && (connected->world_ != this || !connected->body_ || !connected->body_->isInWorld())) return;
  // The joint keeps its frames relative to the objects, while Bullet wants them relative to the
  // centre of mass. An anchor at the object's origin with the centre of mass 1 above it becomes y
  // = -1. Without a connected body, the second frame is already in world space.
  const btTransform ownFrame = ToBt(own->centerOfMass_.Inverse() * joint.ownFrame_);
  const btTransform connectedFrame =
      connected ? ToBt(connected->centerOfMass_.Inverse() * joint.connectedFrame_) : ToBt(joint.connectedFrame_);
  // Bullet's shared fixed body has no mass and sits at the origin, so a world-space frame fits it
  // unchanged.
  btRigidBody& other = connected ? *connected->body_ : btTypedConstraint::getFixedBody();
  joint.constraint_ = joint.CreateConstraint(*own->body_, other, ownFrame, connectedFrame);
  joint.linkedOwn_ = own;
  joint.linkedConnected_ = connected;
  // The flag switches off collisions between the two linked bodies, which often overlap at the
  // joint.
  world_->addConstraint(joint.constraint_.get(), true);
  // Called once the constraint is stored, because the joint's override reaches it through
  // GetConstraint.
  joint.OnConstraintCreated();
}

void PhysicsWorld::DestroyJoint(Joint& joint) {
  if (!joint.constraint_) return;
  world_->removeConstraint(joint.constraint_.get());
  joint.constraint_.reset();
  joint.linkedOwn_ = nullptr;
  joint.linkedConnected_ = nullptr;
}

// ---- Stepping -----------------------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
  // Ignores a call made from within a running step, and a dt of zero or less, which would give no
  // usable substep.
  if (isStepping_ || dt <= 0.f) return;
  isStepping_ = true;
  SyncTransformsIn();
  for (Rigidbody* body : bodies_) {
    // Contacts report the speeds from before the solver acted: a body landing at 10 units per
    // second may already be at rest once the step is over.
    body->preStepVelocity_ = ToGlm(body->body_->getLinearVelocity());
    body->preStepAngularVelocity_ = ToGlm(body->body_->getAngularVelocity());
  }
  static_cast<SubsteppedWorld&>(*world_).StepExactly(dt, substeps_);
  for (Rigidbody* body : bodies_) body->pendingAngularAcceleration_ = glm::vec3(0.f);
  WriteBack();
  ++stepCount_;
  isStepping_ = false;
  // All contacts are collected before the first callback runs, so a callback that removes or
  // rebuilds a body cannot upset the loop over Bullet's manifolds.
  GatherContacts();
  Deliver(contacts_.EndStep());
}

void PhysicsWorld::SyncTransformsIn() {
  for (Rigidbody* body : bodies_) {
    btRigidBody& rb = *body->body_;
    const Pose object = ObjectPose(body->GetGameObject());
    if (body->isKinematic_) {
      const btTransform target = ToBt(object * body->centerOfMass_);
      // A sweep sets the world transform alone and leaves the old interpolation transform as the
      // starting point. Moving from x = 0 to 0.1 in a step of 0.02 s gives a velocity of 5.
      if (body->sweepPending_) {
        // Bullet derives the kinematic velocity from the last pose to this one, so it pushes what it meets.
        rb.setWorldTransform(target);
      } else if (!SamePose(object, body->GetBodyPose())) {
        rb.setWorldTransform(target);
        // With both transforms equal Bullet derives no velocity, so the body appears at its new
        // place without pushing anything.
        rb.setInterpolationWorldTransform(target);
        body->previousPose_ = body->currentPose_ = object;
      }
      body->sweepPending_ = false;
      continue;
    }
    const Pose written{body->writtenPosition_, body->writtenRotation_};
    if (!SamePose(object, written)) {  // code moved it: teleport, keeping the velocities
      const btTransform target = ToBt(object * body->centerOfMass_);
      rb.setWorldTransform(target);
      rb.setInterpolationWorldTransform(target);
      body->writtenPosition_ = object.position;
      body->writtenRotation_ = object.rotation;
      body->previousPose_ = body->currentPose_ = object;
    }
  }
  // Follows the loop above because triggers on bodies are placed from the poses just set.
  UpdateFollowers();
}

void PhysicsWorld::UpdateFollowers() {
  for (Collider* collider : colliders_) {
    btCollisionObject* object = collider->ownObject_.get();
    if (!object) continue;
    if (Rigidbody* body = collider->attachedBody_) {
      // Taken from the physics pose, so the trigger matches the body and not a transform that may
      // differ slightly.
      const Pose pose = body->GetBodyPose() * collider->offsetInBody_;
      collider->lastPose_ = pose;
      object->setWorldTransform(ToBt(pose));
      continue;
    }
    const std::uint64_t changes = collider->GetTransform().GetWorldChangeCount();
    // Comparing a counter is much cheaper than computing the pose, which matters with many static
    // colliders.
    if (changes == collider->lastWorldChange_) continue;  // not moved since it was last placed
    collider->lastWorldChange_ = changes;
    const Pose pose = ColliderPose(*collider);
    if (SamePose(pose, collider->lastPose_)) continue;
    collider->lastPose_ = pose;
    object->setWorldTransform(ToBt(pose));
    // Static colliders sleep, and Bullet skips sleeping objects when it refreshes bounding boxes,
    // so a moved one needs this call to be found at its new place.
    world_->updateSingleAabb(object);
  }
}

void PhysicsWorld::PreTick(btDynamicsWorld* world, float dt) {
  static_cast<PhysicsWorld*>(world->getWorldUserInfo())->PreStep(dt);
}

// Runs before every substep, with dt being the substep's length. Velocities are prepared in a
// fixed order: requested spin, drag, speed cap, frozen axes, and then the joint drives.
void PhysicsWorld::PreStep(float dt) {
  for (Rigidbody* body : bodies_) {
    if (body->isKinematic_) continue;
    btRigidBody& rb = *body->body_;
    // An acceleration-mode torque acts over the whole step, each substep taking its share: given all at once
    // it would meet the cap (and the drag) in the first substep alone. At one substep it is the same thing.
    const btVector3 spun = rb.getAngularVelocity() + ToBt(body->pendingAngularAcceleration_) * dt;
    // Drag as the game was tuned with: v *= 1 / (1 + drag * dt).
    btVector3 velocity = rb.getLinearVelocity() / (1.f + body->drag_ * dt);
    // With a drag of 1 and a dt of 0.02, a spin of 10 drops to about 9.8. The divisor form cannot
    // reverse the spin, however large the drag.
    btVector3 angular = spun / (1.f + body->angularDrag_ * dt);
    const btScalar speed = angular.length();
    // Scales the whole vector, so the axis of the spin is kept: at a cap of 7, a speed of 14 is
    // halved.
    if (speed > body->maxAngularVelocity_) angular *= body->maxAngularVelocity_ / speed;
    rb.setLinearVelocity(velocity * rb.getLinearFactor());
    rb.setAngularVelocity(angular * rb.getAngularFactor());
  }
  // Follows the body loop so that the drives measure velocities after drag and cap.
  for (Joint* joint : joints_)
    if (joint->constraint_) joint->PreStep(dt);
}

void PhysicsWorld::WriteBack() {
  // Parents before children, so a child's world pose is written after its parent moved.
  // Re-parenting is rare, so the order is checked each step and sorted only when it broke.
  if (writeOrderDirty_) writeOrder_ = bodies_;
  writeOrderDirty_ = false;
  // Depth counts the ancestors, so a root has 0 and its child 1. The stable sort leaves bodies of
  // equal depth in their existing order.
  auto shallower = [](const Rigidbody* a, const Rigidbody* b) { return Depth(a->GetTransform()) < Depth(b->GetTransform()); };
  if (!std::is_sorted(writeOrder_.begin(), writeOrder_.end(), shallower))
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(), shallower);
  for (Rigidbody* body : writeOrder_) {
    btRigidBody& rb = *body->body_;
    if (!body->isKinematic_) {
      // The cap also holds after the step's own torques.
      const btVector3 angular = rb.getAngularVelocity();
      const btScalar speed = angular.length();
      if (speed > body->maxAngularVelocity_) rb.setAngularVelocity(angular * (body->maxAngularVelocity_ / speed));
    }
    const Pose pose = body->GetBodyPose();
    // The last two step poses are kept for GetInterpolatedPose.
    body->previousPose_ = body->currentPose_;
    body->currentPose_ = pose;
    // A kinematic body is driven by its transform, so nothing is written back to it.
    if (body->isKinematic_) continue;
    Transform& t = body->GetTransform();
    t.SetPosition(pose.position);
    t.SetRotation(pose.rotation);
    // Read back instead of copied from pose: passing through a parent's transform can round the
    // values, and the next comparison should not take that for a move by code.
    body->writtenPosition_ = t.GetPosition();
    body->writtenRotation_ = t.GetRotation();
  }
}

void PhysicsWorld::GatherContacts() {
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
    const int count = manifold->getNumContacts();
    int deepest = -1;
    // Bullet also keeps points that are close but not touching. Of the distances 0.01, -0.002 and
    // -0.01 the last is chosen; if none is zero or less, the pair does not count as touching.
    for (int p = 0; p < count; ++p)
      if (manifold->getContactPoint(p).getDistance() <= 0.f &&
          (deepest < 0 || manifold->getContactPoint(p).getDistance() < manifold->getContactPoint(deepest).getDistance()))
        deepest = p;
    if (deepest < 0) continue;
    const btManifoldPoint& point = manifold->getContactPoint(deepest);
    const btCollisionObject& objectA = *manifold->getBody0();
    const btCollisionObject& objectB = *manifold->getBody1();
    // The index tells which child of a compound body was hit, so the contact goes to that collider
    // and not just to the body.
    Collider* a = ResolveCollider(objectA, point.m_index0);
    Collider* b = ResolveCollider(objectB, point.m_index1);
    if (!a || !b || a == b || !a->world_ || !b->world_) continue;
    ContactPoint contact;
    contact.point = ToGlm(point.getPositionWorldOnB());
    contact.normal = ToGlm(point.m_normalWorldOnB);  // points from B toward A
    contact.distance = point.getDistance();
    auto velocityAt = [&](const btCollisionObject& object) {
      Rigidbody* body = ResolveBody(object);
      if (!body || !body->body_) return glm::vec3(0.f);
      const glm::vec3 arm = contact.point - ToGlm(body->body_->getCenterOfMassPosition());
      // Velocity of the body's material at the contact point: a spin of 2 about Z with an arm of 1
      // along X adds 2 along Y.
      return body->preStepVelocity_ + glm::cross(body->preStepAngularVelocity_, arm);
    };
    contact.velocityA = velocityAt(objectA);
    contact.velocityB = velocityAt(objectB);
    contacts_.Add(*a, *b, a->IsTrigger() || b->IsTrigger(), contact);
  }
}

void PhysicsWorld::Deliver(const std::vector<ContactEvent>& events) {
  for (const ContactEvent& event : events) {
    // The event holds references, which turn null if an earlier callback destroyed the collider.
    Collider* a = event.pair.a.Get();
    Collider* b = event.pair.b.Get();
    if (!a || !b) continue;
    // A collider that left the world during an earlier callback already sent its exits.
    if (a->world_ != this || b->world_ != this) continue;
    DeliverSide(event, *a, *b, true);
    DeliverSide(event, *b, *a, false);
  }
}

void PhysicsWorld::DeliverSide(const ContactEvent& event, Collider& self, Collider& other, bool selfIsFirst) {
  const ContactPoint& contact = event.pair.contact;
  Collision collision;
  collision.other = &other.GetGameObject();
  collision.otherCollider = &other;
  collision.point = contact.point;
  // Flipped for the second collider, so each side receives a normal that points toward itself.
  collision.normal = selfIsFirst ? contact.normal : -contact.normal;
  // The other's velocity minus one's own: a collider falling at 10 onto a static floor sees the
  // floor coming up at +10.
  collision.relativeVelocity = selfIsFirst ? contact.velocityB - contact.velocityA : contact.velocityA - contact.velocityB;
  const Ref<GameObject> otherObject(&other.GetGameObject());

  // Both the collider's object and its body's object are told; the comparison avoids calling the
  // same object twice.
  std::vector<GameObject*> targets{&self.GetGameObject()};
  if (Rigidbody* body = self.GetAttachedRigidbody(); body && &body->GetGameObject() != targets.front())
    targets.push_back(&body->GetGameObject());
  // Listed as references up front, because a callback may add or destroy components while the loop
  // is running.
  std::vector<Ref<Component>> receivers;
  for (GameObject* target : targets)
    for (const auto& component : target->GetAllComponents()) receivers.emplace_back(component.get());

  for (const Ref<Component>& receiver : receivers) {
    Component* component = receiver.Get();
    // The collision carries plain pointers to the other object, so delivery stops once that object
    // is gone.
    if (!component || !otherObject) continue;
    if (event.pair.isTrigger) {
      switch (event.phase) {
        case ContactPhase::Enter: component->OnTriggerEnter(collision); break;
        case ContactPhase::Stay: component->OnTriggerStay(collision); break;
        case ContactPhase::Exit: component->OnTriggerExit(collision); break;
      }
    } else {
      // A solid contact that merely continues sends nothing; Stay exists for triggers alone.
      if (event.phase == ContactPhase::Enter) component->OnCollisionEnter(collision);
      else if (event.phase == ContactPhase::Exit) component->OnCollisionExit(collision);
    }
  }
}

// Tells the colliders that remain that this one has gone. The leaving side gets no callback.
void PhysicsWorld::SendExits(Collider& collider) {
  for (const ContactEvent& event : contacts_.Remove(collider)) {
    Collider* a = event.pair.a.Get();
    Collider* b = event.pair.b.Get();
    if (!a || !b) continue;
    // The position in the pair is passed on because it sets the sign of the normal and of the
    // relative velocity.
    const bool stayingIsFirst = b == &collider;
    Collider& staying = stayingIsFirst ? *a : *b;
    if (staying.world_ != this) continue;
    DeliverSide(event, staying, collider, stayingIsFirst);
  }
}

// ---- Queries ------------------------------------------------------------------------------------------------

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, TriggerQuery triggers) {
  // A zero or negative radius becomes a tiny sphere, which makes the query practically a point
  // test.
  btSphereShape shape(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  probe.setUserIndex(kUnknownObject);

  struct Collector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    std::vector<Collider*> found;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int firstIndex,
                             const btCollisionObjectWrapper* second, int, int secondIndex) override {
      if (point.getDistance() > 0.f) return 0;
      // Bullet may pass the probe as either object of the pair, so the other one and its child
      // index are picked accordingly.
      const bool firstIsProbe = first->getCollisionObject() == probe;
      const btCollisionObject* other = firstIsProbe ? second->getCollisionObject() : first->getCollisionObject();
      if (Collider* collider = ResolveCollider(*other, firstIsProbe ? secondIndex : firstIndex)) found.push_back(collider);
      return 0;
    }
  } collector;
  collector.probe = &probe;
  world_->updateAabbs();  // bodies moved by the last step, or by code since
  world_->contactTest(&probe, collector);

  std::vector<Collider*> result;
  for (Collider* collider : collector.found) {
    if (triggers == TriggerQuery::Ignore && collider->IsTrigger()) continue;
    // One collider can yield several contact points, but is returned once.
    if (std::find(result.begin(), result.end(), collider) == result.end()) result.push_back(collider);
  }
  // Sorted by id, so the result does not depend on the order in which Bullet finds the pairs.
  std::sort(result.begin(), result.end(),
            [](const Collider* a, const Collider* b) { return a->GetInstanceId() < b->GetInstanceId(); });
  return result;
}

std::vector<PhysicsWorld::RaycastHit> PhysicsWorld::RaycastAll(glm::vec3 from, glm::vec3 to, TriggerQuery triggers) {
  struct Collector : btCollisionWorld::RayResultCallback {
    std::vector<std::pair<Collider*, float>> found;  // collider, share of the segment
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool) override {
      // A compound body's child is named by the triangle index of its local shape info.
      const int child = hit.m_localShapeInfo ? hit.m_localShapeInfo->m_triangleIndex : -1;
      if (Collider* collider = ResolveCollider(*hit.m_collisionObject, child))
        found.emplace_back(collider, static_cast<float>(hit.m_hitFraction));
      return m_closestHitFraction;  // keep the whole segment: every hit is wanted
    }
  } collector;
  world_->updateAabbs();
  world_->rayTest(ToBt(from), ToBt(to), collector);

  // Nearest first, so that the duplicate check below keeps the closest hit of each collider.
  std::sort(collector.found.begin(), collector.found.end(),
            [](const auto& a, const auto& b) { return a.second < b.second; });
  std::vector<RaycastHit> result;
  const float length = glm::length(to - from);
  for (const auto& [collider, share] : collector.found) {
    if (triggers == TriggerQuery::Ignore && collider->IsTrigger()) continue;
    const bool seen = std::any_of(result.begin(), result.end(), [c = collider](const RaycastHit& h) { return h.collider == c; });
    // On a segment from x = 0 to x = 10, a share of 0.25 gives a point at 2.5 and a distance of
    // 2.5.
    if (!seen) result.push_back({collider, from + (to - from) * share, length * share});
  }
  return result;
}

// Blends the last two step poses: alpha 0 gives the earlier one, 1 the latest, and values outside
// that range are clamped. A body that is not in this world returns its transform as it stands.
Pose PhysicsWorld::GetInterpolatedPose(const Rigidbody& body, float alpha) const {
  if (body.world_ != this || !body.body_) return {body.GetTransform().GetPosition(), body.GetTransform().GetRotation()};
  return Pose::Lerp(body.previousPose_, body.currentPose_, std::clamp(alpha, 0.f, 1.f));
}

}  // namespace engine
