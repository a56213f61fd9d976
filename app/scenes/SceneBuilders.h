#pragma once
// One builder per scene, each in its own file, doing what a scene editor would: create the scene's objects and
// set the fields the scene supplies.
#include <vector>

#include "diving/StickmanPrefab.h"

class CameraFollow;
class GameplayController;
class Water;
namespace engine {
class Camera;
class Engine;
class Resources;
class Scene;
class Transform;
}  // namespace engine

namespace app {

void BuildLoadingScene(engine::Engine& engine);
void BuildMenuScene(engine::Engine& engine);
void BuildOnePlayerScene(engine::Engine& engine);
void BuildTwoPlayerScene(engine::Engine& engine);
// A test panel of the UI toolkit's widgets, for screenshots.
void BuildUITestScene(engine::Engine& engine);

// Binds the delay of every panel tween controller in the scene (inactive panels too) to the round: the full
// delay while its isFirstDelayTweenUI is set, and once the round is gone.
void BindPanelDelays(engine::Scene& scene, GameplayController& round);

// The gameplay scenes' parts: the twelve stickmen's templates, the camera with its follower and second layer,
// and the water line carrying the landing cone.
std::vector<StickmanPrefab> StickmanPrefabs(const engine::Resources& resources);
engine::Camera& AddCamera(engine::Scene& scene, CameraFollow*& follow);
engine::Transform& AddWaterLine(engine::Scene& scene, engine::Transform*& cone);

// The one-player scene's rippling surface at the water line, with its look and spray (the simulator adds it too).
Water& AddWaterSurface(engine::Scene& scene);

}  // namespace app
