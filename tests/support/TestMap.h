#pragma once
// A small diving site for round tests: per stage a "Ground" platform a little higher and further back than the
// one before, a spawn point on its seaward end, a camera view and a cone X; below them the "Water" volume from
// Y -50 down. Stage s: platform top at -50 + 12 + 8 s, spawn at X -3 s, cone at coneX0 + 10 s.
#include <string>

#include "diving/Map.h"
#include "diving/MapPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"

namespace testmap {

constexpr float kWaterY = -50.f;
inline float PlatformTop(int stage) { return kWaterY + 12.f + 8.f * stage; }
inline float SpawnX(int stage) { return -3.f * stage; }

inline MapPrefab Make(int id, int stages = 3, float coneX0 = 40.f) {
  return {id, {"Map" + std::to_string(id), [=](engine::GameObject& root) {
                 engine::Scene& scene = root.GetScene();
                 auto& map = root.AddComponent<Map>();
                 map.mapID = id;
                 for (int s = 0; s < stages; ++s) {
                   auto& platform = scene.CreateObject("Platform" + std::to_string(s), &root.GetTransform());
                   platform.SetTag("Ground");
                   // 10 long, 2 thick, its seaward edge 0.6 past the spawn point.
                   platform.GetTransform().SetLocalPosition({SpawnX(s) + 0.6f - 5.f, PlatformTop(s) - 1.f, 0.f});
                   platform.AddComponent<engine::BoxCollider>().SetSize({10.f, 2.f, 6.f});
                   auto& spawn = scene.CreateObject("Spawn" + std::to_string(s), &root.GetTransform());
                   spawn.GetTransform().SetLocalPosition({SpawnX(s), PlatformTop(s) + 0.005f, 0.f});
                   map.PlayerSpawnPos.emplace_back(&spawn.GetTransform());
                   map.CameraLookAt.push_back({10.f + 2.f * s, -30.f + 8.f * s, 30.f + 4.f * s});
                   map.BallPosition.push_back(coneX0 + 10.f * s);
                 }
                 auto& water = scene.CreateObject("Water", &root.GetTransform());
                 water.SetTag("Water");
                 water.GetTransform().SetLocalPosition({0.f, kWaterY - 30.f, 0.f});
                 auto& volume = water.AddComponent<engine::BoxCollider>();
                 volume.SetSize({4000.f, 60.f, 6.f});
                 volume.SetTrigger(true);
               }}};
}

}  // namespace testmap
