#include "diving/CameraFollow.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/SmoothDamp.h"
#include "engine/tween/TweenRunner.h"

void CameraFollow::Awake() { cameraMain = GetGameObject().GetComponent<engine::Camera>(); }

void CameraFollow::Start() { _isFollowTarget = false; }

void CameraFollow::CameraTo(glm::vec2 position, float orthoSize) {
  auto* tweens = GetEngine().GetService<engine::TweenRunner>();
  if (!tweens) {
    // Without a tween runner (bare tools) the camera jumps straight to the view.
    GetTransform().SetPosition({position.x, position.y, GetTransform().GetPosition().z});
    OnCameraMoving(orthoSize);
    return;
  }
  engine::GameObject& go = GetGameObject();
  tweens->Move(go, {position.x, position.y, GetTransform().GetPosition().z}, kMoveSeconds);
  tweens->Value(go, GetOrthographicSize(), orthoSize, kZoomSeconds, [this](float v) { OnCameraMoving(v); })
      .SetEase(engine::Ease::InOutQuad);
}

void CameraFollow::OnCameraMoving(float value) { SetOrthographicSize(value); }

float CameraFollow::GetOrthographicSize() const { return cameraMain ? cameraMain->GetOrthographicSize() : 0.f; }

void CameraFollow::SetOrthographicSize(float size) {
  if (cameraMain) cameraMain->SetOrthographicSize(size);
  if (GetTransform().GetChildCount() == 0) return;
  if (auto* child = GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::Camera>())
    child->SetOrthographicSize(size);
}

float CameraFollow::ZoomTarget(float jumpHeight, float currentSize) {
  if (jumpHeight <= kZoomHeight) return currentSize;
  return jumpHeight + 5.f < currentSize ? jumpHeight + 5.f : currentSize;  // only ever zooms in
}

void CameraFollow::LateUpdate() {
  engine::Transform* followed = target.Get();
  if (!followed || !_isFollowTarget) return;
  float height = 0.f;
  if (heightOverWater) height = heightOverWater();
  else if (engine::Transform* line = waterLine.Get()) height = followed->GetPosition().y - line->GetPosition().y;
  FollowStep(followed->GetPosition(), TargetVelocity(), height, GetEngine().GetTime().GetDeltaTime());
}

void CameraFollow::FollowStep(glm::vec3 targetPosition, glm::vec3 targetVelocity, float jumpHeight,
                              float deltaTime) {
  const float size = GetOrthographicSize();
  if (jumpHeight <= 0.f) return;  // the torso is in the water: the camera stays where it is
  const glm::vec3 eye = GetTransform().GetPosition();
  if (std::abs(targetPosition.x - eye.x) < size / 4.f) {
    multiSpeed = 0.5f;
  } else {
    // The factor's size grows toward 2 and the side gives its sign. Growing the signed value instead would
    // start from last frame's negated factor while the diver is behind: it settles near -0.1 and the camera
    // creeps at a tenth of the diver's speed until the diver leaves the view.
    const float magnitude = std::abs(multiSpeed) + (2.f - std::abs(multiSpeed)) * 0.1f;
    multiSpeed = targetPosition.x > eye.x ? magnitude : -magnitude;
  }
  const float x = eye.x + targetVelocity.x * deltaTime * multiSpeed;
  float y = eye.y;
  if (eye.y > kFloorY) y += targetVelocity.y * deltaTime * std::abs(multiSpeed);
  const float zoomTo = ZoomTarget(jumpHeight, size);
  GetTransform().SetPosition({x, y, eye.z});
  SetOrthographicSize(engine::SmoothDamp(size, zoomTo, _orthoVelocity, _time, deltaTime));
}

glm::vec3 CameraFollow::TargetVelocity() const {
  engine::Transform* followed = target.Get();
  if (!followed) return glm::vec3(0.f);
  auto* body = followed->GetGameObject().GetComponent<engine::Rigidbody>();
  return body ? body->GetVelocity() : glm::vec3(0.f);
}
