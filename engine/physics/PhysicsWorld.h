#pragma once
// The 3D rigid-body world on Bullet: steps once per fixed step of the frame loop, moves the objects of its
// bodies, and tells components about contacts and triggers after the step.
//
// Wiring: the application owns one world and attaches it to its engine, as a system (stepped after every
// FixedUpdate) and as the service components find it through:
//     engine::PhysicsWorld physics(engine);   // or: physics.Attach(engine); ... physics.Detach();
// Components added to objects find the world when they are enabled; without a world they stay inert.
// Destroying the world first is safe: it lets go of every component still in it.
//
// One fixed step (FixedStep): kinematic bodies take their objects' poses, bodies and colliders that code moved
// are teleported, Bullet runs exactly GetSubsteps() equal substeps of dt (before each, in the pre-tick: the
// step's acceleration-mode torques for that share of dt, drag, frozen axes, the angular speed cap and the
// joint springs), the dynamic bodies' poses are written back to their objects
// (parents before children), then the notifications go out:
// - contacts: OnCollisionEnter when two solid colliders start touching (a manifold point at distance <= 0),
//   OnCollisionExit when they stop;
// - triggers: OnTriggerEnter, then OnTriggerStay every later step while touching, then OnTriggerExit.
// Each goes to every component (enabled or not) of the collider's object, and of its body's object when that is
// another object, carrying the other side. Order: exits, enters, stays, each by the colliders' creation order.
// A collider that leaves the world (disabled, its object deactivated or destroyed) sends its exits at once, to
// the side that stays.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Pose.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btDynamicsWorld;
class btCollisionObject;

namespace engine {

class Engine;
class Collider;
class Rigidbody;
class Joint;
class CollisionFilter;

enum class TriggerQuery { Include, Ignore };

class PhysicsWorld : public System {
 public:
  static constexpr int kSubsteps = 4;                  // Bullet substeps per fixed step
  static constexpr int kSolverIterations = 20;        // per substep; Bullet's default is 10
  static constexpr float kJointErrorReduction = 0.5f;  // share of a joint's drift corrected per step (Bullet: 0.2)

  PhysicsWorld();
  explicit PhysicsWorld(Engine& engine);  // attaches to the engine at once
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Registers as the engine's physics system and service (one engine at a time).
  void Attach(Engine& engine);
  void Detach();

  glm::vec3 GetGravity() const { return gravity_; }
  void SetGravity(glm::vec3 gravity);
  int GetSolverIterations() const;
  void SetSolverIterations(int iterations);
  int GetSubsteps() const { return substeps_; }
  void SetSubsteps(int substeps) { substeps_ = substeps < 1 ? 1 : substeps; }

  // One physics step of dt seconds (the frame loop calls it after every FixedUpdate).
  void FixedStep(float dt) override;

  // Colliders overlapping the sphere (distance <= 0), each once, in the colliders' creation order.
  std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius,
                                       TriggerQuery triggers = TriggerQuery::Include);

  struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.f};
    float distance = 0.f;  // from the ray's start
  };
  // Colliders the segment from `from` to `to` passes through (each once, at its nearest hit), nearest first.
  std::vector<RaycastHit> RaycastAll(glm::vec3 from, glm::vec3 to, TriggerQuery triggers = TriggerQuery::Include);

  // The body's object pose between the last two steps: alpha 0 is the step before, 1 the last one. A renderer
  // running faster than the physics passes the share of a step elapsed since the last one.
  Pose GetInterpolatedPose(const Rigidbody& body, float alpha) const;

  size_t GetBodyCount() const { return bodies_.size(); }
  size_t GetColliderCount() const { return colliders_.size(); }
  size_t GetActiveJointCount() const;
  long GetStepCount() const { return stepCount_; }

 private:
  friend class Rigidbody;
  friend class Collider;
  friend class Joint;

  // Lifecycle of components (called from their OnEnable/OnDisable and setters).
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  // Re-adds a body after a change Bullet reads only on insertion (kinematic flag, group).
  void ReAddBody(Rigidbody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void OnColliderChanged(Collider& collider);
  void AddJoint(Joint& joint);
  void RemoveJoint(Joint& joint);
  void RebuildJoint(Joint& joint);

  // Structure.
  Rigidbody* FindOwningBody(const Collider& collider) const;
  void AttachCollider(Collider& collider);
  void DetachCollider(Collider& collider);
  void RebuildBody(Rigidbody& body);
  void BuildBodyShape(Rigidbody& body);
  void InsertBody(Rigidbody& body);
  void ExtractBody(Rigidbody& body);
  void CreateJointsOf(const Rigidbody& body);
  void DestroyJointsOf(const Rigidbody& body);
  void TryCreateJoint(Joint& joint);
  void DestroyJoint(Joint& joint);
  void PlaceStandalone(Collider& collider);

  // Stepping.
  void SyncTransformsIn();
  static void PreTick(btDynamicsWorld* world, float dt);
  void PreStep(float dt);
  void WriteBack();
  void UpdateFollowers();
  void GatherContacts();
  void Deliver(const std::vector<ContactEvent>& events);
  void DeliverSide(const ContactEvent& event, Collider& self, Collider& other, bool selfIsFirst);
  void SendExits(Collider& collider);

  Engine* engine_ = nullptr;
  glm::vec3 gravity_{0.f, -9.81f, 0.f};
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<CollisionFilter> filter_;
  ContactTracker contacts_;

  std::vector<Rigidbody*> bodies_;    // in the world, in the order they came
  std::vector<Collider*> colliders_;  // in the world, in the order they came
  std::vector<Joint*> joints_;        // enabled joints, live or waiting for their bodies
  std::vector<Rigidbody*> writeOrder_;
  bool writeOrderDirty_ = true;
  bool isStepping_ = false;
  long stepCount_ = 0;
  int substeps_ = kSubsteps;
};

}  // namespace engine
