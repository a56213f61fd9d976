/*
 * Turns a scene object's position and the camera's settings into a Camera2D, which does the actual
 * screen and world maths. The view is built anew on each call, so it follows the object without
 * cached state.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

void Camera::SetOrthographicSize(float size) {
  orthographicSize_ = size > Camera2D::MinOrthographicSize ? size : Camera2D::MinOrthographicSize;
}

void Camera::SetPixelSize(glm::ivec2 size) { pixelSize_ = glm::max(size, glm::ivec2(1)); }

float Camera::GetShownOrthographicSize() const {
  const float aspect = GetAspect();
  // Width is kept by growing height: size 5 and min aspect 2 on a square output give 5 * 2 / 1 =
  // 10, so half the width is still 10.
  return minAspect_ > 0.f && aspect < minAspect_ ? orthographicSize_ * minAspect_ / aspect : orthographicSize_;
}

Camera2D Camera::GetView() const {
  glm::vec3 p = GetTransform().GetPosition();
  return Camera2D({p.x, p.y}, GetShownOrthographicSize(), pixelSize_);
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  glm::vec2 world = GetView().ScreenToWorld({screen.x, screen.y});
  return {world.x, world.y, GetTransform().GetPosition().z + screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  glm::vec2 screen = GetView().WorldToScreen({world.x, world.y});
  return {screen.x, screen.y, world.z - GetTransform().GetPosition().z};
}

Camera* Camera::GetMain(const Scene& scene) {
  std::vector<Camera*> cameras = scene.FindObjectsOfType<Camera>();
  for (Camera* c : cameras) {
    if (c->GetGameObject().CompareTag(MainCameraTag)) return c;
  }
  // No camera has the tag, so the first one found serves.
  return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace engine
