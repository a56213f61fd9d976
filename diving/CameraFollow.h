#pragma once
// Drives the gameplay camera: glides to each stage's view when a jump is set up (CameraTo), and while the diver
// flies it moves with the torso's own velocity, catching up when the torso is more than a quarter view away,
// and zooms in as the diver comes down toward the water; then frames the flight so that the diver reads (never
// smaller than 40 px at 720 px, never under the display's top strip) with the water line and the landing cone. The first child object may carry a second camera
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
  static constexpr float kWaterLead = 4.f;       // coming down, the water line is brought this far above the view's bottom
  static constexpr float kLeadSeconds = 0.25f;   // smoothing time of that move
  // The diver as the framing sees it: a square this far around the torso on each side holds every limb in any
  // pose (2.84 at most in the simulator's flights), so the framing does not twitch with the limbs.
  static constexpr float kDiverReach = 3.f;
  static constexpr float kEdgeMargin = 0.5f;  // units between that square and the view's edges
  // The largest view size in flight and standing: the diver (4.2 units tall) stays at least 40 px tall at 720 px.
  static constexpr float kMaxSize = 37.5f;
  static constexpr float kConeMargin = 2.5f;  // units the landing cone's marker is kept inside the view's side
  static constexpr float kStandingWaterLead =
      2.f;  // standing, units of sea under the water line when the view must stretch to show it

  // A share of the view: (0, 0) its lower left corner, (1, 1) its upper right.
  struct ViewShare {
    glm::vec2 min, max;
  };
  // What the head-up display covers in flight, in canvas units of its 1280 x 720 reference (the canvas scales
  // with the window's tighter axis): across the top, from this far left of the centre to the right edge and this
  // deep, the round's card, the pause button, the run's coins, the balance and, under the card and the button,
  // the beginner's tuck hint. The top left corner is open sky, where a tall stage's diver flies at the top of its
  // jump; the rest of the screen is the diver's.
  static constexpr float kStripFromCentre = 310.f;
  static constexpr float kStripDepth = 200.f;
  // That area as a share of a view drawn at `pixels`.
  static ViewShare StripShare(glm::ivec2 pixels);

  engine::TransformRef target;  // the diver's torso while a diver exists
  // Without heightOverWater (tools), the height over the water is measured from this line.
  engine::TransformRef waterLine;
  // The landing cone (its X; it floats on the water line): in flight the view keeps it, as the player aims at it.
  engine::TransformRef cone;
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
  // Following takes over from a glide still under way (a diver that jumps before the view has settled): the glide
  // would otherwise move the view after the following each frame and carry it off the diver.
  void SetIsFollowTarget(bool follow);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // Glides to (x, y) in 1 s and zooms to orthoSize in 0.5 s (ease-in-out quadratic).
  void CameraTo(glm::vec2 position, float orthoSize);
  void OnCameraMoving(float value);

  // One frame of following for a target at targetPosition moving with targetVelocity, jumpHeight above the
  // water, over deltaTime seconds. LateUpdate feeds it from the target; tests call it directly.
  void FollowStep(glm::vec3 targetPosition, glm::vec3 targetVelocity, float jumpHeight, float deltaTime);
  // After the velocity rule: the diver (kDiverReach around the torso) stays inside the view and clear of the
  // head-up display's area, the water line (at waterY) and the landing cone stay in view. The velocity rule alone lags a tall stage's fall by half the diver's speed, loses the water as the
  // view rises with the jump and chases the diver away from the cone.
  void KeepInView(glm::vec3 targetPosition, glm::vec3 targetVelocity, float waterY, float deltaTime);
  // The view size the flight needs so that the diver and the water line (and the cone) fit with the display's
  // areas clear, at most kMaxSize; the zoom rule never goes below it. 0 without a camera.
  float NeededSize(glm::vec3 targetPosition, float waterY) const;
  // A stage's standing view (X, Y, size for the 16:9 framing) stretched, when it leaves them out, to show the
  // landing cone on the water line (cone X, water Y) with the diver (its torso) still inside: the size grows up to
  // kMaxSize and the view moves down and toward the cone. A view that shows them is returned as it is.
  static glm::vec3 FitStandingView(glm::vec3 view, glm::vec2 torso, float coneX, float waterY);

  float GetOrthographicSize() const;
  // Sets the main camera's size and copies it to the child camera.
  void SetOrthographicSize(float size);
  // The zoom rule: the size the view smooths toward for a height over the water.
  static float ZoomTarget(float jumpHeight, float currentSize);

 private:
  glm::vec3 TargetVelocity() const;
  glm::vec3 DrawnPosition(const engine::Transform& followed) const;
  bool clearByLead_ = false;  // the diver is kept out of the top strip by the lead (left of it)
  bool clearUnder_ = false;   // or under it
  float sizeFloor_ = 0.f;     // the zoom rule's lower bound this frame (0: the plain rule)
};
