#pragma once
// Turns map templates (resources/maps/<id>.json, see MapTemplate.h) into diving sites. Instantiating a map
// prefab at the origin builds, under one root object:
//   - the Map component on the root (mapID, CameraLookAt, BallPosition, PlayerSpawnPos: one "Spawn<i>" child
//     per stage where the stage's diver stands);
//   - every object of the template with its tag, collider, kinematic or dynamic body and prop component
//     (Chair, MotorBike, WoodenBox, BoosterJump, RotatePingpong, FloatingObject); platforms, cliffs and props a
//     diver stands on or can hit are tagged "Ground";
//   - the water: an object "Water" tagged "Water" whose trigger box runs from the surface at Y -50 down (the
//     judgement and the floating props use it), and an object "WaterSurface" with the rippling Water component
//     spanning the same X range at Y -50 (a scene adds no water of its own);
//   - "Clouds" (a CloudGene whose children are the clouds) and "Background" (a RandomBG over its pictures).
// Every object the factory creates carries a LookData look; the water surface pieces carry a look of shape
// "mesh" (draw the piece's MeshFilter triangles in its colours), spawn markers a transparent one.
//
// The round controllers take the prefabs as their PrefabsMap (MapPrefab: mapID and prefab).
#include <optional>
#include <vector>

#include "app/MapTemplate.h"
#include "diving/MapPrefab.h"
#include "engine/core/Prefab.h"

namespace engine {
class GameObject;
class Resources;
}  // namespace engine

namespace app {

class MapFactory {
 public:
  static constexpr int kMapCount = 10;
  static constexpr float kWaterVolumeDepthZ = 20.f;  // Z extent of the "Water" volume: wider than any diver

  // The template of a catalog id; nullopt with one log line when it is missing or damaged.
  static std::optional<MapTemplate> LoadTemplate(const engine::Resources& resources, int mapID);
  // The prefab of a catalog id; nullopt with one log line when the template is missing or damaged.
  static std::optional<MapPrefab> Load(const engine::Resources& resources, int mapID);
  // The prefabs of every map whose template loads, by id (a damaged one is left out, with its log line).
  static std::vector<MapPrefab> LoadAll(const engine::Resources& resources);

  static MapPrefab MakePrefab(MapTemplate mapTemplate);
  // Builds the site into root (the prefab's builder).
  static void Build(const MapTemplate& mapTemplate, engine::GameObject& root);
};

}  // namespace app
