#pragma once
// Turns map templates (resources/maps/<id>.json, see MapTemplate.h) into diving sites. Instantiating a map
// prefab at the origin builds, under one root object:
//   - the Map component on the root (mapID, CameraLookAt, BallPosition, PlayerSpawnPos: one "Spawn<i>" child
//     per stage where the stage's diver stands);
//   - every object of the template with its tag, collider, kinematic or dynamic body and prop component
//     (Chair, MotorBike, WoodenBox, BoosterJump, RotatePingpong, FloatingObject); platforms, cliffs and props a
//     diver stands on or can hit are tagged "Ground";
//   - the water: an object "Water" tagged "Water" whose trigger box runs from the surface at Y -50 down over
//     the template's water.left..water.right (the judgement and the floating props use it; its look is the
//     sea's body). The rippling surface (the Water component) is the scene's, not the map's: every site's
//     water lies within X 0..120;
//   - "Clouds" (a CloudGene whose children are the clouds) and "Background" (a RandomBG over its pictures).
// Every object the factory creates carries a LookData look; spawn markers and grouping objects carry a
// transparent one.
//
// The round controllers take the prefabs as their PrefabsMap (MapPrefab: mapID and prefab).
#include <optional>
#include <vector>

#include "app/MapTemplate.h"
#include "diving/MapPrefab.h"
#include "engine/audio/Audio.h"
#include "engine/core/Core.h"

namespace engine {
class GameObject;
class Resources;
}  // namespace engine

namespace app {

class MapFactory {
 public:
  static constexpr int kMapCount = 10;
  static constexpr float kWaterVolumeDepthZ = 20.f;  // Z extent of the "Water" volume: wider than any diver
  static constexpr const char* kMotorbikeSound = "sounds/motorbike.wav";

  // The template of a catalog id; nullopt with one log line when it is missing or damaged.
  static std::optional<MapTemplate> LoadTemplate(const engine::Resources& resources, int mapID);
  // The prefab of a catalog id; nullopt with one log line when the template is missing or damaged.
  static std::optional<MapPrefab> Load(const engine::Resources& resources, int mapID);
  // The prefabs of every map whose template loads, by id (a damaged one is left out, with its log line).
  static std::vector<MapPrefab> LoadAll(const engine::Resources& resources);

  // motorbikeSound: the engine loop a motorbike plays while it rides off (silent when empty).
  static MapPrefab MakePrefab(MapTemplate mapTemplate, engine::AudioClip motorbikeSound = {});
  // Builds the site into root (the prefab's builder).
  static void Build(const MapTemplate& mapTemplate, engine::GameObject& root, const engine::AudioClip& motorbikeSound = {});
};

}  // namespace app
