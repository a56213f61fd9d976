#pragma once
// What a player would see of a simulated jump: the gameplay camera on the stage's view, following the torso
// as in the one-player scene, and the rippling surface the entry splashes. Records whether the camera keeps the
// torso in view from the take-off to the judgement and the water line at the judgement, how tall the standing
// diver is on the output and whether it, its board and the landing cone are in the standing view, and how far
// the surface moves and how close to rest it is 3 s after the judgement (when the next jump would begin).
#include <optional>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Core.h"

class CameraFollow;
class Stickman;
class Water;
namespace engine {
struct Rect2D;
class Camera;
class Scene;
}  // namespace engine

namespace app::sim {

struct ViewReport {
  bool camera = false;               // the stage had a view to start from (a map's stage)
  int torsoFramesOutside = 0;        // frames from the take-off to the judgement with the torso outside the view
  float torsoMaxOutside = 0.f;       // units the torso was past the view's edge, worst frame
  bool waterLineInView = false;      // the water line inside the view on the frame of the judgement
  double waterLineLeadSeconds = 0.0; // how long before the judgement the water line has been in view
  float standingDiverPixels = 0.f;   // height of the standing diver on the output
  bool standingInView = false;       // the standing diver and the board's front end in the standing view
  bool coneInView = false;           // the landing cone on the water line in the standing view
  // In flight, from the take-off to the judgement (every frame drawn):
  int flightFrames = 0;
  float flightDiverPixels = 0.f;   // least height of the diver on the output: its standing height at the frame's scale
  float flightExtentPixels = 0.f;  // least on-screen size of its figure, the larger side of its parts' bounds
  float diverReach = 0.f;          // farthest any part reached from the torso on either axis, units
  int coneOutFrames = 0;           // from the apex on, frames with the landing cone out of view
  int waterOutFrames = 0;          // from the apex on, frames with the water line out of view
  int panelFrames = 0;             // frames with the diver under a head-up display area (CameraFollow's shares)
  float largestZoomStep = 0.f;     // largest change of the view size in one frame, as a share of the size
  float largestShiftStep = 0.f;    // largest change of the view's move from one frame to the next, share of its height
  bool surface = false;              // a rippling surface was simulated
  float surfaceRise = 0.f;           // largest lift of any node above the rest height, units
  float surfaceDip = 0.f;            // largest dip of any node below it
  std::optional<float> surfaceOffsetAfter3s;  // largest distance of a node from rest 3 s after the judgement

  nlohmann::ordered_json ToJson() const;
};

// The scene's objects the recorder watches; built by AddView.
struct ViewRig {
  CameraFollow* follow = nullptr;
  engine::Camera* camera = nullptr;
  Water* water = nullptr;
};

// The gameplay camera (placed on `view`: X, Y and size, when given, at an output of `pixels`) and the scene's
// rippling surface; the camera follows nothing until the recorder switches it on at the take-off.
ViewRig AddView(engine::Scene& scene, std::optional<glm::vec3> view, glm::ivec2 pixels);

class ViewRecorder : public engine::Component {
 public:
  Stickman* diver = nullptr;
  ViewRig rig;
  ViewReport* report = nullptr;
  const double* takeoffTime = nullptr;  // < 0 until the take-off
  const double* judgedTime = nullptr;   // < 0 until the judgement
  glm::vec2 boardFront{0.f};            // the seaward top corner of the board the diver stands on
  glm::vec2 cone{0.f};                  // the landing cone on the water line

  void LateUpdate() override;

 private:
  void RecordStanding();
  void RecordFlight(double now);
  void RecordSurface(double now);
  void RecordFigure(const engine::Rect2D& view, glm::vec2 torso);
  bool inFlight_ = false;
  bool rose_ = false;
  bool pastApex_ = false;
  float standingHeight_ = 0.f;         // units, from the last standing frame
  std::optional<glm::vec3> lastView_;  // X, Y and size of the previous flight frame
  std::optional<glm::vec2> lastStep_;  // the view's move over the previous frame
  bool judgedSeen_ = false;
  double waterSince_ = -1.0;  // when the water line came into view, -1 while it is out
};

}  // namespace app::sim
