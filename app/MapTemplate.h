#pragma once
// A map template as data (resources/maps/<id>.json), checked and ready to build: the stages, the objects of
// the site (platforms, cliffs, structures, props), the water, the clouds and the backgrounds.
//
// File layout (world units, angles in degrees; X toward the sea, Y up, the water surface at Y -50):
//   {"id", "name",
//    "stages": [{"camera": [x, y, orthographic size], "cone": x, "spawn": [x, y], "on": name}, ...],  4 to 7
//      ("on", optional: the object the diver stands on when it moves, a swinging board: the spawn point rides
//      with it; "spawn" is still given in the map's frame, as the site is built)
//    "water": {"left", "right", "depth", "look"},
//    "objects": [object, ...],
//    "clouds": {"count", "look"}                                         (optional)
//    "backgrounds": {"auto": bool, "pictures": [look, ...]}              (optional)}
// An object: {"name", "tag" (optional, "Ground" for what a diver stands on or can hit), "position" [x, y(, z)],
//   "rotation" (about Z, optional), "collider": {"shape": "box"|"sphere", "size" [w, h, d] | "radius",
//   "center", "trigger"} (optional), "body": {"mass", "kinematic", "drag"} (optional), "prop": the component
//   ("Chair", "MotorBike", "WoodenBox", "BoosterJump", "RotatePingpong", "FloatingObject"; optional),
//   "rotateAmount" (RotatePingpong, optional), "look" (required), "children": [object, ...] (optional)}.
// Positions of objects are in their parent; top-level objects and stage spawns are in the map's frame, which a
// round places at the origin.
#include <array>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "diving/World.h"

namespace app {

struct MapStageTemplate {
  std::array<float, 3> camera{0.f, 0.f, 30.f};  // camera X, camera Y, orthographic size
  float cone = 0.f;                               // the landing cone's X at level 0
  glm::vec2 spawn{0.f};                           // where the diver's root stands
  std::string on;                                 // the moving object the spawn point rides on ("" none)
};

struct MapObjectTemplate {
  enum Shape { None, Box, Sphere };
  std::string name;
  std::string tag;
  glm::vec3 position{0.f};
  float rotation = 0.f;
  Shape shape = None;
  glm::vec3 size{1.f};
  float radius = 0.5f;
  glm::vec3 center{0.f};
  bool trigger = false;
  bool hasBody = false;
  float mass = 1.f;
  bool kinematic = true;
  float drag = 0.f;
  std::string prop;  // empty: no component
  std::optional<float> rotateAmount;
  nlohmann::json look;
  std::vector<MapObjectTemplate> children;
};

// The first object of that name, depth first; null when none.
const MapObjectTemplate* FindObject(const std::vector<MapObjectTemplate>& objects, const std::string& name);

struct MapWaterTemplate {
  float left = -20.f;
  float right = 200.f;
  float depth = 60.f;  // of the "Water" volume below the surface
  nlohmann::json look;  // the sea's body
};

struct MapTemplate {
  static constexpr int kMinStages = 4;
  static constexpr int kMaxStages = 7;
  static constexpr float kWaterSurfaceY = World::WATER_SURFACE_Y;
  // Caps far above any site (the largest has 20 objects, 128 shapes and 3 backgrounds): a template past one is
  // refused before anything of it is built, since each object costs bodies, colliders and drawing every frame.
  static constexpr size_t kMaxObjects = 500;      // children included
  static constexpr size_t kMaxLookShapes = 4000;  // of all its looks together
  static constexpr size_t kMaxBackgrounds = 16;
  static const std::vector<std::string>& PropNames();

  int id = 0;
  std::string name;
  std::vector<MapStageTemplate> stages;
  MapWaterTemplate water;
  std::vector<MapObjectTemplate> objects;
  int cloudCount = 0;
  nlohmann::json cloudLook;
  bool autoBackground = false;
  std::vector<nlohmann::json> backgrounds;

  // Checks and reads a template; a damaged one gives nullopt and one log line naming `source` and the fault.
  static std::optional<MapTemplate> FromJson(const nlohmann::json& json, const std::string& source);
};

}  // namespace app
