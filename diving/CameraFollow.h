#pragma once
// Drives the gameplay camera: glides to each stage's view when a jump is set up (CameraTo), and while the diver
// flies it moves with the torso's own velocity, catching up when the torso is more than a quarter view away,
// and zooms in as the diver comes down toward the water. The first child object may carry a second camera
// (another layer of the same picture); it always gets the main camera's view size.
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "engine/render/Render.h"

class CameraFollow : public engine::Component {
 public:
  static constexpr float kMoveSeconds = 1.f;     // CameraTo's glide
  static constexpr float kZoomSeconds = 0.5f;    // CameraTo's zoom
  static constexpr float kFloorY = -40.f;        // the camera stops descending here: the water line stays in view
  static constexpr float kZoomHeight = 25.f;     // above this height over the water the view may zoom in
  // The stages' views are framed for this shape; a narrower window widens the view instead of cropping it.
  static constexpr float kFramedAspect = 16.f / 9.f;
  static constexpr float kTorsoMargin = 3.f;     // units the torso is kept inside the view's edges (limbs reach out)
  static constexpr float kTopStripShare = 0.18f; // of the view's height kept clear at the top: the round's strip
  static constexpr float kWaterLead = 4.f;       // coming down, the water line is brought this far above the view's bottom
  static constexpr float kLeadSeconds = 0.25f;   // smoothing time of that move

  engine::TransformRef target;  // the diver's torso while a diver exists
  // Without heightOverWater (tools), the height over the water is measured from this line.
  engine::TransformRef waterLine;
  engine::Ref<engine::Camera> cameraMain;  // the camera on this object, found on creation
  bool _isFollowTarget = false;
  float minOrtho = 25.f;  // kept from the scene's values; nothing reads it
  float _orthoVelocity = 0.f;
  float _time = 0.1f;  // smoothing time of the view size, s
  float multiSpeed = 0.5f;
  // The followed diver's height over the water, as the round measures it. Without it nor a waterLine the height
  // reads as 0 and the camera holds still.
  std::function<float()> heightOverWater;

  bool GetIsFollowTarget() const { return _isFollowTarget; }
  void SetIsFollowTarget(bool follow) { _isFollowTarget = follow; }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // Glides to (x, y) in 1 s and zooms to orthoSize in 0.5 s (ease-in-out quadratic).
  void CameraTo(glm::vec2 position, float orthoSize);
  void OnCameraMoving(float value);

  // One frame of following for a target at targetPosition moving with targetVelocity, jumpHeight above the
  // water, over deltaTime seconds. LateUpdate feeds it from the target; tests call it directly.
  void FollowStep(glm::vec3 targetPosition, glm::vec3 targetVelocity, float jumpHeight, float deltaTime);
  // After the velocity rule: the torso stays kTorsoMargin inside the view, and while the diver comes down the
  // view moves to show the water line (at waterY) ahead of the entry. The velocity rule alone lags a tall
  // stage's fall by half the diver's speed and lets the torso leave the view.
  void KeepInView(glm::vec3 targetPosition, glm::vec3 targetVelocity, float waterY, float deltaTime);

  float GetOrthographicSize() const;
  // Sets the main camera's size and copies it to the child camera.
  void SetOrthographicSize(float size);
  // The zoom rule: the size the view smooths toward for a height over the water.
  static float ZoomTarget(float jumpHeight, float currentSize);

 private:
  glm::vec3 TargetVelocity() const;
};
