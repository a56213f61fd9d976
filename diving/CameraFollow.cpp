#include "diving/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"

void CameraFollow::Awake() {
  cameraMain = GetGameObject().GetComponent<engine::Camera>();
  if (cameraMain) cameraMain->SetMinAspect(kFramedAspect);
  if (GetTransform().GetChildCount() == 0) return;
  if (auto* child = GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::Camera>())
    child->SetMinAspect(kFramedAspect);
}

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
  const glm::vec3 torso = followed->GetPosition();
  const glm::vec3 velocity = TargetVelocity();
  const float deltaTime = GetEngine().GetTime().GetDeltaTime();
  FollowStep(torso, velocity, height, deltaTime);
  if (height > 0.f) KeepInView(torso, velocity, torso.y - height, deltaTime);
}

void CameraFollow::KeepInView(glm::vec3 targetPosition, glm::vec3 targetVelocity, float waterY, float deltaTime) {
  if (!cameraMain) return;
  const glm::vec2 half = cameraMain->GetView().GetWorldBounds().GetSize() / 2.f;
  glm::vec3 eye = GetTransform().GetPosition();
  if (targetVelocity.y < 0.f) {
    const float showWater = waterY - kWaterLead + half.y;  // the camera's Y with the water line kWaterLead up
    if (eye.y > showWater) eye.y += (showWater - eye.y) * (1.f - std::exp(-deltaTime / kLeadSeconds));
  }
  const float side = std::max(half.x - kTorsoMargin, 0.f);
  const float below = std::max(half.y - kTorsoMargin, 0.f);  // how far under the centre the torso may go
  const float above = std::max(half.y - std::max(kTorsoMargin, 2.f * half.y * kTopStripShare), 0.f);
  eye.x = std::clamp(eye.x, targetPosition.x - side, targetPosition.x + side);
  eye.y = std::clamp(eye.y, targetPosition.y - above, targetPosition.y + below);
  GetTransform().SetPosition(eye);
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
