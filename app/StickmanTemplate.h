#pragma once
// A stickman template as data (resources/stickmen/<id>.json), checked and ready to build: the twelve parts
// with their shapes, masses and hinges, the aiming arrow, an optional held prop, the ratings and the look.
//
// File layout (lengths in world units, angles in degrees, masses in kg):
//   {"stickid", "name", "mass", "acceleration", "difficulty", "pitch", "partSpring", "partDamper", "look",
//    "parts": [{"name", "parent" (null for Body), "position" (local, in the parent), "mass", "drag",
//               "angularDrag", "collider": {"shape": "capsule"|"sphere"|"box", "center", "radius", "height",
//               "direction" (0 X, 1 Y, 2 Z), "size"}, "hinge": {"anchor", "axis", "useLimits", "limits"},
//               "look"}, ...],
//    "arrow": {"start" (local, in the root), "end" (local, in the start), "look"},
//    "itemHolding": {"name", "part", "position" (local, in the part), "collider", "mass", "look"}  (optional)}
// Each part is placed in its parent, so a parent comes before its children. The rest pose (all hinge angles 0)
// is the diver standing straight, arms hanging, toes toward +X.
#include <array>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ColliderTemplate {
  enum Shape { Capsule, Sphere, Box };
  Shape shape = Capsule;
  glm::vec3 center{0.f};
  float radius = 0.5f;
  float height = 1.f;
  int direction = 1;
  glm::vec3 size{1.f};
};

struct HingeTemplate {
  glm::vec3 anchor{0.f};
  glm::vec3 axis{0.f, 0.f, 1.f};
  bool useLimits = false;
  float minLimit = -180.f;
  float maxLimit = 180.f;
};

struct PartTemplate {
  std::string name;
  std::string parent;  // empty for the torso
  glm::vec3 position{0.f};
  float mass = 1.f;
  float drag = 0.f;
  float angularDrag = 0.05f;
  ColliderTemplate collider;
  std::optional<HingeTemplate> hinge;  // every part but the torso
  nlohmann::json look;
};

struct ItemTemplate {
  std::string name;
  std::string part;  // the part that holds it
  glm::vec3 position{0.f};
  ColliderTemplate collider;
  float mass = 1.f;
  nlohmann::json look;
};

struct StickmanTemplate {
  int stickid = 0;
  std::string name;
  int mass = 5;
  int acceleration = 5;
  int difficulty = 0;
  float pitch = 1.f;
  float partSpring = 5000.f;
  float partDamper = 250.f;
  nlohmann::json look;
  std::vector<PartTemplate> parts;  // as in the file: parents first
  glm::vec3 arrowStart{0.f};
  glm::vec3 arrowEnd{1.f, 0.f, 0.f};
  nlohmann::json arrowLook;
  std::optional<ItemTemplate> item;

  // Checks and reads a template; a damaged one gives nullopt and one log line naming `source` and the fault.
  static std::optional<StickmanTemplate> FromJson(const nlohmann::json& json, const std::string& source);
  const PartTemplate* FindPart(const std::string& partName) const;
  float GetTotalMass() const;
};

}  // namespace app
