#pragma once
// A twelve-part stickman ragdoll built from engine components, nested like a skeleton (torso at the root),
// each limb hinged about Z to its parent with a spring toward its rest angle. Shared by the ragdoll test and
// the physics step benchmark. Also describes the parts so the benchmark can build the same in bare Bullet.
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

namespace ragdoll {

struct PartPlan {
  const char* name;
  int parent;            // index into the table, -1 for the torso
  glm::vec3 position;    // world, standing at the origin
  glm::vec3 size;        // box
  float mass;
  glm::vec3 anchor;      // hinge point in the part's local space
};

inline const std::vector<PartPlan>& Parts() {
  static const std::vector<PartPlan> parts = {
      {"Body", -1, {0.f, 0.f, 0.f}, {0.3f, 0.6f, 0.2f}, 4.f, {0.f, 0.f, 0.f}},
      {"Head", 0, {0.f, 0.45f, 0.f}, {0.24f, 0.24f, 0.24f}, 1.f, {0.f, -0.12f, 0.f}},
      {"ArmRU", 0, {0.f, 0.12f, 0.12f}, {0.08f, 0.3f, 0.08f}, 0.5f, {0.f, 0.15f, 0.f}},
      {"ArmRL", 2, {0.f, -0.18f, 0.12f}, {0.07f, 0.3f, 0.07f}, 0.4f, {0.f, 0.15f, 0.f}},
      {"ArmLU", 0, {0.f, 0.12f, -0.12f}, {0.08f, 0.3f, 0.08f}, 0.5f, {0.f, 0.15f, 0.f}},
      {"ArmLL", 4, {0.f, -0.18f, -0.12f}, {0.07f, 0.3f, 0.07f}, 0.4f, {0.f, 0.15f, 0.f}},
      {"LegRU", 0, {0.f, -0.5f, 0.06f}, {0.1f, 0.4f, 0.1f}, 1.f, {0.f, 0.2f, 0.f}},
      {"LegRL", 6, {0.f, -0.9f, 0.06f}, {0.09f, 0.4f, 0.09f}, 0.7f, {0.f, 0.2f, 0.f}},
      {"FootR", 7, {0.06f, -1.13f, 0.06f}, {0.2f, 0.06f, 0.09f}, 0.3f, {-0.06f, 0.03f, 0.f}},
      {"LegLU", 0, {0.f, -0.5f, -0.06f}, {0.1f, 0.4f, 0.1f}, 1.f, {0.f, 0.2f, 0.f}},
      {"LegLL", 9, {0.f, -0.9f, -0.06f}, {0.09f, 0.4f, 0.09f}, 0.7f, {0.f, 0.2f, 0.f}},
      {"FootL", 10, {0.06f, -1.13f, -0.06f}, {0.2f, 0.06f, 0.09f}, 0.3f, {-0.06f, 0.03f, 0.f}},
  };
  return parts;
}

constexpr float kSpring = 5000.f;
constexpr float kDamper = 250.f;

struct Ragdoll {
  engine::GameObject* root = nullptr;
  std::vector<engine::Rigidbody*> bodies;
  std::vector<engine::HingeJoint*> hinges;  // hinges[i - 1] belongs to part i
};

// Builds the ragdoll standing with its torso at `at`, all parts in one collision group that meets no other.
inline Ragdoll Build(engine::Scene& scene, glm::vec3 at, int group = 1) {
  Ragdoll doll;
  scene.BeginBuild();
  doll.root = &scene.CreateObject("Stickman");
  std::vector<engine::GameObject*> objects;
  for (const PartPlan& plan : Parts()) {
    engine::Transform* parent = plan.parent < 0 ? &doll.root->GetTransform() : &objects[plan.parent]->GetTransform();
    engine::GameObject& part = scene.CreateObject(plan.name, parent);
    part.GetTransform().SetPosition(at + plan.position);
    part.AddComponent<engine::BoxCollider>().SetSize(plan.size);
    auto& body = part.AddComponent<engine::Rigidbody>();
    body.SetMass(plan.mass);
    body.SetCollisionGroup(group);
    body.SetCollidesWithOtherGroups(false);
    objects.push_back(&part);
    doll.bodies.push_back(&body);
  }
  for (size_t i = 1; i < objects.size(); ++i) {
    auto& hinge = objects[i]->AddComponent<engine::HingeJoint>();
    hinge.SetConnectedBody(doll.bodies[Parts()[i].parent]);
    hinge.SetAnchor(Parts()[i].anchor);
    hinge.SetUsingLimits(true);
    hinge.SetLimits({-160.f, 160.f});
    hinge.SetUsingSpring(true);
    hinge.SetSpring({kSpring, kDamper, 0.f});
    doll.hinges.push_back(&hinge);
  }
  scene.EndBuild();
  return doll;
}

}  // namespace ragdoll
