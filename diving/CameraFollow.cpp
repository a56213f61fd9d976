#include "diving/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"

void CameraFollow::Awake() {
  cameraMain = GetGameObject().GetComponent<engine::Camera>();
  if (cameraMain) cameraMain->SetMinAspect(kFramedAspect);
  if (GetTransform().GetChildCount() == 0) return;
  if (auto* child = GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::Camera>())
    child->SetMinAspect(kFramedAspect);
}

void CameraFollow::Start() { _isFollowTarget = false; }

void CameraFollow::SetIsFollowTarget(bool follow) {
  if (follow && !_isFollowTarget)
    if (auto* tweens = GetEngine().GetService<engine::TweenRunner>()) tweens->StopAll(GetGameObject());
  _isFollowTarget = follow;
}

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
  const glm::vec3 torso = DrawnPosition(*followed);
  const float waterY = followed->GetPosition().y - height;  // the height is measured from the stepped torso
  const glm::vec3 velocity = TargetVelocity();
  const float deltaTime = GetEngine().GetTime().GetDeltaTime();
  sizeFloor_ = height > 0.f ? NeededSize(torso, waterY) : 0.f;
  FollowStep(torso, velocity, height, deltaTime);
  sizeFloor_ = 0.f;
  if (height > 0.f) KeepInView(torso, velocity, waterY, deltaTime);
}

namespace {

constexpr float kReach = CameraFollow::kDiverReach + CameraFollow::kEdgeMargin;

float CanvasScale(glm::vec2 pixels) {
  return std::min(pixels.x / engine::UiCanvas::kReferenceWidth, pixels.y / engine::UiCanvas::kReferenceHeight);
}

}  // namespace

CameraFollow::ViewShare CameraFollow::StripShare(glm::ivec2 pixels) {
  const glm::vec2 size = glm::max(glm::vec2(pixels), glm::vec2(1.f));
  const float scale = CanvasScale(size);
  return {{std::max(0.5f - kStripFromCentre * scale / size.x, 0.f), std::max(1.f - kStripDepth * scale / size.y, 0.f)},
          {1.f, 1.f}};
}

float CameraFollow::NeededSize(glm::vec3 targetPosition, float waterY) const {
  if (!cameraMain) return 0.f;
  const float size = std::max(GetOrthographicSize(), engine::Camera2D::MinOrthographicSize);
  const glm::vec2 perSize = cameraMain->GetView().GetWorldBounds().GetSize() / (2.f * size);  // half extents per size
  const ViewShare strip = StripShare(cameraMain->GetPixelSize());
  const engine::Transform* marker = cone.Get();
  // Sideways: the diver and the cone ahead of it.
  float width = 0.f;
  if (marker) width = marker->GetPosition().x + kConeMargin - (targetPosition.x - kReach);
  // Upward: the diver over the water line and kWaterLead of sea. The diver flies in the open top
  // left corner when the view can hold it there with the cone in view, else under the strip.
  const bool corner = !marker || width <= (1.f - strip.min.x) * 2.f * perSize.x * kMaxSize;
  const float topShare = corner && !clearUnder_ ? 0.f : 1.f - strip.min.y;
  const float height = targetPosition.y + kReach - (waterY - kWaterLead);
  const float vertical = height / (2.f * perSize.y * std::max(1.f - topShare, 0.1f));
  return std::min(kMaxSize, std::max(vertical, width / (2.f * perSize.x)));
}

void CameraFollow::KeepInView(glm::vec3 targetPosition, glm::vec3 targetVelocity, float waterY, float deltaTime) {
  if (!cameraMain) return;
  const glm::vec2 half = cameraMain->GetView().GetWorldBounds().GetSize() / 2.f;
  const glm::vec2 torso(targetPosition);
  glm::vec3 eye = GetTransform().GetPosition();
  const ViewShare strip = StripShare(cameraMain->GetPixelSize());
  // The water line glides up to kWaterLead over the foot (a hard jump from the standing view would jar), and is
  // never let out of the view.
  const float showWater = waterY - kWaterLead + half.y;
  // Coming down it glides there from either side: the velocity rule's catch-up factor lowers the view at up to
  // twice the diver's speed and would leave the picture's lower part to the sea.
  if (eye.y > showWater || targetVelocity.y < 0.f)
    eye.y += (showWater - eye.y) * (1.f - std::exp(-deltaTime / kLeadSeconds));
  eye.y = std::min(eye.y, waterY + half.y - kEdgeMargin);
  // The top strip: a diver reaching into it is kept left of it by leading the view (it came in from the open
  // corner) or under it (it came up from below); whichever way it came it keeps until it is clear, so the view
  // never flips between the two.
  const float leadX = torso.x + kReach + half.x * (1.f - 2.f * strip.min.x);   // least X with the diver left of it
  const float underY = torso.y + kReach + half.y * (1.f - 2.f * strip.min.y);  // least Y with the diver under it
  const bool reaches = eye.x < leadX && eye.y < underY;
  if (!reaches) {
    clearByLead_ = clearUnder_ = false;
  } else if (!clearByLead_ && !clearUnder_) {
    if ((leadX - eye.x) / half.x <= (underY - eye.y) / half.y) clearByLead_ = true;
    else clearUnder_ = true;
  }
  if (clearByLead_) eye.x = std::max(eye.x, leadX);
  if (clearUnder_) eye.y = std::max(eye.y, underY);
  // The cone stays in view.
  if (const engine::Transform* marker = cone.Get())
    eye.x = std::max(eye.x, marker->GetPosition().x + kConeMargin - half.x);
  // Last, and above all, the whole diver inside the view.
  const glm::vec2 room = glm::max(half - kReach, glm::vec2(0.f));
  eye.x = std::clamp(eye.x, torso.x - room.x, torso.x + room.x);
  eye.y = std::clamp(eye.y, torso.y - room.y, torso.y + room.y);
  GetTransform().SetPosition(eye);
}

glm::vec3 CameraFollow::FitStandingView(glm::vec3 view, glm::vec2 torso, float coneX, float waterY) {
  const float aspect = kFramedAspect;
  const float bottom = waterY - kStandingWaterLead;
  const bool shown = view.y - view.z <= bottom && coneX + kConeMargin <= view.x + view.z * aspect;
  if (shown) return view;
  float size = std::max(view.z, (torso.y + kReach - bottom) / 2.f);
  size = std::max(size, (coneX + kConeMargin - (torso.x - kReach)) / (2.f * aspect));
  size = std::min(size, std::max(view.z, kMaxSize));
  glm::vec3 fitted(view.x, std::min(view.y, bottom + size), size);
  fitted.y = std::max(fitted.y, torso.y + kReach - size);  // the diver's head stays in view
  fitted.x = std::max(fitted.x, coneX + kConeMargin - size * aspect);
  fitted.x = std::min(fitted.x, torso.x - kReach + size * aspect);
  return fitted;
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
  float zoomTo = ZoomTarget(jumpHeight, size);
  // In flight the view never zooms in so far that the diver, the water and the cone stop fitting, nor out so far
  // that the diver reads small.
  if (sizeFloor_ > 0.f) zoomTo = std::min(std::max(zoomTo, sizeFloor_), kMaxSize);
  GetTransform().SetPosition({x, y, eye.z});
  SetOrthographicSize(engine::SmoothDamp(size, zoomTo, _orthoVelocity, _time, deltaTime));
}

glm::vec3 CameraFollow::DrawnPosition(const engine::Transform& followed) const {
  // The physics moves the torso on its 50 steps a second; the picture shows it between the last two, and a view
  // held to the stepped place would jitter against it at 90 frames a second.
  const glm::vec3 stepped = followed.GetPosition();
  auto* physics = GetEngine().GetService<engine::PhysicsWorld>();
  auto* body = followed.GetGameObject().GetComponent<engine::Rigidbody>();
  if (!physics || !body || !body->IsEnabled() || physics->GetStepCount() == 0) return stepped;
  const glm::vec3 drawn = physics->GetInterpolatedPose(*body, GetEngine().GetTime().GetFixedStepShare()).position;
  return glm::distance(drawn, stepped) < kDiverReach ? drawn : stepped;  // a torso just placed is where it stands
}

glm::vec3 CameraFollow::TargetVelocity() const {
  engine::Transform* followed = target.Get();
  if (!followed) return glm::vec3(0.f);
  auto* body = followed->GetGameObject().GetComponent<engine::Rigidbody>();
  return body ? body->GetVelocity() : glm::vec3(0.f);
}
