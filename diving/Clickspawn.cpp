/*
 * Polls the mouse every frame and, on a press, turns the pointer position into a world point,
 * clones the template there and gives the copy its size, mass and delayed destruction.
 */
#include "diving/Clickspawn.h"

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"

void Clickspawn::Update() {
  if (!Brick.build || !GetEngine().GetInput().GetMouseButtonDown(0)) return;
  engine::Scene& scene = GetGameObject().GetScene();
  engine::Camera* camera = engine::Camera::GetMain(scene);
  if (!camera) return;
  const glm::vec2 mouse = GetEngine().GetInput().GetMousePosition();
  const glm::vec3 at = camera->ScreenToWorldPoint({mouse.x, mouse.y, kDepth});
  engine::GameObject& brick = scene.Instantiate(Brick);
  brick.GetTransform().SetPosition(at);  // the template's own rotation stays
  const glm::vec3 scale(0.4f * GetEngine().GetRandom().Range(1.f, 2.f), 0.24f, 0.4f);
  brick.GetTransform().SetLocalScale(scale);
  // The mass follows the random length: a draw of 1.5 gives X = 0.6, so 0.6 x 0.24 x 5 = 0.72.
  if (auto* body = brick.GetComponent<engine::Rigidbody>()) body->SetMass(scale.x * scale.y * kMassPerArea);
  scene.Destroy(brick, kLifeSeconds);
}
