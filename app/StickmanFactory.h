#pragma once
// Turns stickman templates (resources/stickmen/<id>.json, see StickmanTemplate.h) into divers: a root object
// with the Stickman, the twelve parts nested as the template places them (each with its rigid body, collider,
// hinge to its parent, StickmanPart and LookData), the aiming arrow and the held prop.
//
// Every part of every diver is in one collision group that touches no other group: a diver passes through
// itself and through other divers, and still lands on the scene (group 0).
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/StickmanTemplate.h"
#include "engine/core/Core.h"

namespace engine {
class Resources;
class Scene;
}  // namespace engine
class Stickman;

namespace app {

class StickmanFactory {
 public:
  static constexpr int kStickmanCount = 12;
  static constexpr int kDiverCollisionGroup = 1;

  // The template of a catalog id; nullopt with one log line when it is missing or damaged.
  static std::optional<StickmanTemplate> LoadTemplate(const engine::Resources& resources, int stickid);
  // The prefab of a catalog id; nullopt with one log line when the template is missing or damaged.
  static std::optional<engine::Prefab> Load(const engine::Resources& resources, int stickid);
  // All twelve prefabs by id. A missing or damaged template is replaced by the simple stickman's (id 0), so a
  // round can always create a diver; an entry stays empty (no builder) only when that one is unusable too.
  static std::vector<engine::Prefab> LoadAll(const engine::Resources& resources);

  static engine::Prefab MakePrefab(StickmanTemplate stickmanTemplate);
  // Builds the diver into root (the prefab's builder).
  static void Build(const StickmanTemplate& stickmanTemplate, engine::GameObject& root);
  // Creates a diver with its root at the world position; null when the prefab has no builder.
  static Stickman* Spawn(engine::Scene& scene, const engine::Prefab& prefab, glm::vec3 position);
};

}  // namespace app
