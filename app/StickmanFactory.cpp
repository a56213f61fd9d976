/*
 * Turns a checked template into a live diver in a scene. A template is loaded by id and moved into
 * a prefab, whose builder keeps it and runs Build for each instance. Build creates the parts in
 * file order and records each object and body by name, so that later parts, hinges and the held
 * item can find what they attach to. The Stickman component is added after all of these and
 * receives pointers to them.
 */
#include "app/StickmanFactory.h"

#include <map>

#include "app/looks/LookData.h"
#include "diving/Stickman.h"
#include "diving/StickmanPart.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"

namespace app {
namespace {

// An absent look is read as an empty object, so both null and {} mean that nothing is drawn here
// and the object gets no LookData.
void AddLook(engine::GameObject& object, const nlohmann::json& look) {
  if (look.is_null() || (look.is_object() && look.empty())) return;
  object.AddComponent<LookData>().look = look;
}

// Only the fields that belong to the shape are passed on; the others still hold their template
// defaults. A new shape needs a case here as well as a branch in ReadCollider.
void AddCollider(engine::GameObject& object, const ColliderTemplate& c) {
  switch (c.shape) {
    case ColliderTemplate::Capsule: {
      auto& capsule = object.AddComponent<engine::CapsuleCollider>();
      capsule.SetRadius(c.radius);
      capsule.SetHeight(c.height);
      // The number is cast unchanged, so the engine's enum must keep the file's order: 0 X, 1 Y, 2
      // Z. ReadCollider has already refused other values.
      capsule.SetDirection(static_cast<engine::CapsuleDirection>(c.direction));
      capsule.SetCenter(c.center);
      break;
    }
    case ColliderTemplate::Sphere: {
      auto& sphere = object.AddComponent<engine::SphereCollider>();
      sphere.SetRadius(c.radius);
      sphere.SetCenter(c.center);
      break;
    }
    case ColliderTemplate::Box: {
      auto& box = object.AddComponent<engine::BoxCollider>();
      box.SetSize(c.size);
      box.SetCenter(c.center);
      break;
    }
  }
}

// The parts and the held item all get their body here, which puts them in the same collision
// group. The reference is returned so that Build can connect later joints to it.
engine::Rigidbody& AddBody(engine::GameObject& object, float mass, float drag, float angularDrag) {
  auto& body = object.AddComponent<engine::Rigidbody>();
  body.SetMass(mass);
  body.SetDrag(drag);
  body.SetAngularDrag(angularDrag);
  body.SetCollisionGroup(StickmanFactory::kDiverCollisionGroup);
  body.SetCollidesWithOtherGroups(false);
  return body;
}

// The joint sits on the child and connects to the parent's body, which must exist already. The
// spring and damper come from the whole template, so a diver's hinges all start equally stiff.
void AddHinge(engine::GameObject& object, const HingeTemplate& h, engine::Rigidbody& parent,
              const StickmanTemplate& t) {
  auto& hinge = object.AddComponent<engine::HingeJoint>();
  hinge.SetConnectedBody(&parent);
  hinge.SetAnchor(h.anchor);
  hinge.SetAxis(h.axis);
  hinge.SetUsingLimits(h.useLimits);
  hinge.SetLimits({h.minLimit, h.maxLimit});
  // The drive is on from the start; until the diver's first pose it holds the rest pose.
  hinge.SetUsingSpring(true);
  // The last value is the target angle: 0 is the rest pose.
  hinge.SetSpring({t.partSpring, t.partDamper, 0.f});
}

// Returns a reference to the pointer field itself, so the caller can assign through it. An unknown
// name makes at() throw; CheckParts has limited the names to the twelve known ones.
StickmanPart*& PartField(Stickman& diver, const std::string& name) {
  static const std::map<std::string, StickmanPart* Stickman::*> fields = {
      {"Body", &Stickman::Body},   {"Head", &Stickman::Head},   {"ArmRU", &Stickman::ArmRU},
      {"ArmRL", &Stickman::ArmRL}, {"ArmLU", &Stickman::ArmLU}, {"ArmLL", &Stickman::ArmLL},
      {"LegRU", &Stickman::LegRU}, {"LegRL", &Stickman::LegRL}, {"FootR", &Stickman::FootR},
      {"LegLU", &Stickman::LegLU}, {"LegLL", &Stickman::LegLL}, {"FootL", &Stickman::FootL}};
  return diver.*fields.at(name);
}

}  // namespace

std::optional<StickmanTemplate> StickmanFactory::LoadTemplate(const engine::Resources& resources, int stickid) {
  // Id 3 gives "stickmen/3", which serves both as the resource to load and as the source named in
  // error lines.
  const std::string name = "stickmen/" + std::to_string(stickid);
  auto json = resources.LoadJson(name);  // logs a missing or malformed file
  if (!json) return std::nullopt;
  return StickmanTemplate::FromJson(*json, name);
}

std::optional<engine::Prefab> StickmanFactory::Load(const engine::Resources& resources, int stickid) {
  auto stickmanTemplate = LoadTemplate(resources, stickid);
  if (!stickmanTemplate) return std::nullopt;
  return MakePrefab(std::move(*stickmanTemplate));
}

std::vector<engine::Prefab> StickmanFactory::LoadAll(const engine::Resources& resources) {
  std::vector<engine::Prefab> prefabs(kStickmanCount);
  for (int id = 0; id < kStickmanCount; ++id)
    if (auto prefab = Load(resources, id)) prefabs[id] = std::move(*prefab);
  // Runs after all loads, as it needs the final state of entry 0. If 4 failed and 0 loaded, entry
  // 4 becomes a copy of entry 0, and its divers carry template 0's stickid and ratings. If 0
  // failed too, entry 4 stays without a builder and Spawn returns null for it.
  for (int id = 1; id < kStickmanCount; ++id) {
    if (prefabs[id].build || !prefabs[0].build) continue;
    engine::Log::Warning("stickman " + std::to_string(id) + " uses the simple stickman's template instead");
    prefabs[id] = prefabs[0];
  }
  return prefabs;
}

engine::Prefab StickmanFactory::MakePrefab(StickmanTemplate stickmanTemplate) {
  // Must be read before the template is moved into the lambda below, which would leave the name
  // unspecified.
  const std::string name = stickmanTemplate.name + " Stickman";
  return {name, [t = std::move(stickmanTemplate)](engine::GameObject& root) { Build(t, root); }};
}

void StickmanFactory::Build(const StickmanTemplate& t, engine::GameObject& root) {
  engine::Scene& scene = root.GetScene();
  AddLook(root, t.look);
  std::map<std::string, engine::GameObject*> objects;
  std::map<std::string, engine::Rigidbody*> bodies;
  std::map<std::string, StickmanPart*> parts;
  for (const PartTemplate& p : t.parts) {
    // CheckParts guarantees that a named parent comes earlier in the list, so at() finds it.
    // Sorting or filtering the parts before this loop would break that.
    engine::Transform* parent = p.parent.empty() ? &root.GetTransform() : &objects.at(p.parent)->GetTransform();
    engine::GameObject& object = scene.CreateObject(p.name, parent);
    object.GetTransform().SetLocalPosition(p.position);
    engine::Rigidbody& body = AddBody(object, p.mass, p.drag, p.angularDrag);
    AddCollider(object, p.collider);
    if (p.hinge) AddHinge(object, *p.hinge, *bodies.at(p.parent), t);
    parts[p.name] = &object.AddComponent<StickmanPart>();
    AddLook(object, p.look);
    objects[p.name] = &object;
    bodies[p.name] = &body;
  }

  engine::GameObject& arrowStart = scene.CreateObject("ArrowStart", &root.GetTransform());
  arrowStart.GetTransform().SetLocalPosition(t.arrowStart);
  AddLook(arrowStart, t.arrowLook);
  engine::GameObject& arrowEnd = scene.CreateObject("ArrowEnd", &arrowStart.GetTransform());
  arrowEnd.GetTransform().SetLocalPosition(t.arrowEnd);
  arrowStart.SetActive(false);  // shown only while the diver crouches

  engine::FixedJoint* holding = nullptr;
  if (t.item) {
    engine::GameObject& item = scene.CreateObject(t.item->name, &objects.at(t.item->part)->GetTransform());
    item.GetTransform().SetLocalPosition(t.item->position);
    // The template has no drags for an item, so they are fixed here: no linear drag, and the same
    // angular drag a part has by default.
    AddBody(item, t.item->mass, 0.f, 0.05f);
    AddCollider(item, t.item->collider);
    // The item is fixed to the body of the part that holds it. Without an item the pointer stays
    // null, and so does the diver's ItemHolding.
    holding = &item.AddComponent<engine::FixedJoint>();
    holding->SetConnectedBody(bodies.at(t.item->part));
    AddLook(item, t.item->look);
  }

  // Last, so that every field is in place when the diver wakes up.
  auto& diver = root.AddComponent<Stickman>();
  diver.stickid = t.stickid;
  diver.mass = t.mass;
  diver.acceleration = t.acceleration;
  diver.difficulty = t.difficulty;
  diver.pitch = t.pitch;
  diver.partSpring = t.partSpring;
  diver.partDamper = t.partDamper;
  // The part names are unique and complete after CheckParts, so this fills all twelve fields.
  for (const auto& [name, part] : parts) PartField(diver, name) = part;
  diver.arrowStart = &arrowStart.GetTransform();
  diver.arrowEnd = &arrowEnd.GetTransform();
  diver.ItemHolding = holding;
}

Stickman* StickmanFactory::Spawn(engine::Scene& scene, const engine::Prefab& prefab, glm::vec3 position) {
  if (!prefab.build) return nullptr;
  // glm's quaternion takes w first, so this is no rotation.
  engine::GameObject& root = scene.Instantiate(prefab, position, glm::quat(1.f, 0.f, 0.f, 0.f));
  return root.GetComponent<Stickman>();
}

}  // namespace app
