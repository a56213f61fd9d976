/*
 * Measures, frame by frame, what the camera shows of a simulated jump and how the water surface
 * moves, into a ViewReport owned elsewhere. AddView builds the camera, the water line and the
 * surface, and the recorder's LateUpdate then reads them through the ViewRig. Two times shared by
 * pointer choose the phase: standing until the take-off, then flight until the judgement, while
 * the surface is measured throughout. The standing phase must come first, because the flight
 * figures scale the height it stored.
 */
#include "app/sim/ViewRecorder.h"

#include <algorithm>
#include <cmath>

#include "app/scenes/SceneBuilders.h"
#include "app/sim/ColliderBounds.h"
#include "app/sim/Rounded.h"
#include "diving/CameraFollow.h"
#include "diving/Stickman.h"
#include "diving/StickmanPart.h"
#include "diving/Water.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"

namespace app::sim {
namespace {

constexpr float kCameraZ = -50.f;
constexpr float kWaterLineY = -50.f;
constexpr double kNextJumpSeconds = 3.0;  // the round starts the next jump this long after a success

// The rectangle starts inside out so that the first collider sets both corners; without colliders
// it stays inverted.
engine::Rect2D DiverBounds(const Stickman& diver) {
  engine::Rect2D all{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (StickmanPart* part : diver.GetParts()) {
    if (!part) continue;
    if (auto* collider = part->GetGameObject().GetComponent<engine::Collider>()) {
      const engine::Rect2D b = ColliderBounds(*collider);
      all.min = glm::min(all.min, b.min);
      all.max = glm::max(all.max, b.max);
    }
  }
  return all;
}

bool Inside(const engine::Rect2D& outer, const engine::Rect2D& inner) {
  return outer.Contains(inner.min) && outer.Contains(inner.max);
}

// How far p lies outside r (0 inside).
float Outside(const engine::Rect2D& r, glm::vec2 p) {
  // On each axis at most one of the two differences is positive, and the zero floor covers a point
  // inside. The larger axis is returned, not the diagonal: 3 units right and 1 below gives 3.
  const glm::vec2 d = glm::max(glm::max(r.min - p, p - r.max), glm::vec2(0.f));
  return std::max(d.x, d.y);
}

}  // namespace

nlohmann::ordered_json ViewReport::ToJson() const {
  nlohmann::ordered_json j;
  if (camera) {
    j["torsoFramesOutside"] = torsoFramesOutside;
    j["torsoMaxOutside"] = Rounded(torsoMaxOutside, 100.0);
    j["waterLineInView"] = waterLineInView;
    j["waterLineLeadSeconds"] = Rounded(waterLineLeadSeconds, 100.0);
    j["standingDiverPixels"] = Rounded(standingDiverPixels, 10.0);
    j["standingInView"] = standingInView;
    j["coneInView"] = coneInView;
    if (flightFrames > 0) {
      j["flightDiverPixels"] = Rounded(flightDiverPixels, 10.0);
      j["flightExtentPixels"] = Rounded(flightExtentPixels, 10.0);
      j["diverReach"] = Rounded(diverReach, 100.0);
      j["coneOutFrames"] = coneOutFrames;
      j["waterOutFrames"] = waterOutFrames;
      j["panelFrames"] = panelFrames;
      j["largestZoomStep"] = Rounded(largestZoomStep, 1000.0);
      j["largestShiftStep"] = Rounded(largestShiftStep, 1000.0);
    }
  }
  if (surface) {
    j["surfaceRise"] = Rounded(surfaceRise, 100.0);
    j["surfaceDip"] = Rounded(surfaceDip, 100.0);
    // Null tells a run that ended too early for this reading from a surface that came to rest at
    // 0.
    j["surfaceOffsetAfter3s"] = surfaceOffsetAfter3s ? nlohmann::ordered_json(Rounded(*surfaceOffsetAfter3s, 1000.0))
                                                     : nlohmann::ordered_json(nullptr);
  }
  return j;
}

// The returned pointers refer to components the scene holds, so the rig is usable only as long as
// they exist.
ViewRig AddView(engine::Scene& scene, std::optional<glm::vec3> view, glm::ivec2 pixels) {
  ViewRig rig;
  auto& line = scene.CreateObject("WaterLine");
  line.GetTransform().SetPosition({0.f, kWaterLineY, 0.f});
  auto& go = scene.CreateObject("Main Camera");
  go.SetTag(engine::Camera::MainCameraTag);
  go.GetTransform().SetPosition({view ? view->x : 0.f, view ? view->y : 0.f, kCameraZ});
  rig.camera = &go.AddComponent<engine::Camera>();
  rig.camera->SetPixelSize(pixels);
  rig.follow = &go.AddComponent<CameraFollow>();
  rig.follow->waterLine = &line.GetTransform();
  if (view) rig.follow->SetOrthographicSize(view->z);
  rig.water = &AddWaterSurface(scene);
  return rig;
}

void ViewRecorder::LateUpdate() {
  if (!diver || !report || !takeoffTime || !judgedTime) return;
  const double now = GetEngine().GetTime().GetTime();
  if (*takeoffTime < 0.0) RecordStanding();
  else RecordFlight(now);
  RecordSurface(now);
}

void ViewRecorder::RecordStanding() {
  if (!rig.camera || !report->camera || diver->stickState != FREE) return;
  // The last frame standing before the crouch is what the player aims from.
  const engine::Rect2D view = rig.camera->GetView().GetWorldBounds();
  const engine::Rect2D body = DiverBounds(*diver);
  standingHeight_ = body.max.y - body.min.y;
  report->standingDiverPixels = standingHeight_ * rig.camera->GetView().GetPixelsPerUnit();
  report->standingInView = Inside(view, body) && view.Contains(boardFront);
  report->coneInView = view.Contains(cone);
}

void ViewRecorder::RecordFlight(double now) {
  if (!rig.follow || !diver->Body) return;
  // Runs once, and before the camera check below, so the camera follows even when the report
  // records no view.
  if (!inFlight_) {
    inFlight_ = true;
    rig.follow->target = &diver->Body->GetTransform();
    rig.follow->SetIsFollowTarget(true);  // what the round does when its diver takes off
  }
  if (!report->camera || judgedSeen_) return;
  // The camera has followed already this frame: this is the picture drawn.
  const engine::Rect2D view = rig.camera->GetView().GetWorldBounds();
  const glm::vec2 torso = diver->Body->GetTransform().GetPosition();
  RecordFigure(view, torso);
  const float outside = Outside(view, torso);
  if (outside > 0.f) ++report->torsoFramesOutside;
  report->torsoMaxOutside = std::max(report->torsoMaxOutside, outside);
  const bool water = view.min.y < kWaterLineY && view.max.y > kWaterLineY;
  // Leaving the view restarts the lead: a line in view from 2.0 s, lost at 2.2 and back at 2.5
  // gives 0.6 s for a judgement at 3.1.
  if (!water) waterSince_ = -1.0;
  else if (waterSince_ < 0.0) waterSince_ = now;
  // Checked after the figures are taken, so the frame of the judgement is still counted and later
  // ones are not.
  if (*judgedTime >= 0.0) {
    judgedSeen_ = true;
    report->waterLineInView = water;
    report->waterLineLeadSeconds = water ? now - waterSince_ : 0.0;
  }
}

void ViewRecorder::RecordFigure(const engine::Rect2D& view, glm::vec2 torso) {
  const engine::Camera2D shown = rig.camera->GetView();
  const float perUnit = shown.GetPixelsPerUnit();
  const engine::Rect2D body = DiverBounds(*diver);
  // Uses the standing height, not the current pose, so a tuck does not lower it and only the
  // camera's scale does.
  const float height = standingHeight_ * perUnit;
  const float extent = std::max(body.max.x - body.min.x, body.max.y - body.min.y) * perUnit;
  // The first frame seeds both minima; their initial 0 would otherwise win every comparison.
  const bool first = report->flightFrames++ == 0;
  report->flightDiverPixels = first ? height : std::min(report->flightDiverPixels, height);
  report->flightExtentPixels = first ? extent : std::min(report->flightExtentPixels, extent);
  const glm::vec2 reach = glm::max(body.max - torso, torso - body.min);
  report->diverReach = std::max({report->diverReach, reach.x, reach.y});
  // The apex: the first frame coming down after the torso has risen (the take-off frame may not move it yet).
  if (engine::Rigidbody* body = diver->Body ? diver->Body->GetRBody() : nullptr) {
    // Both flags latch, so a later upward bounce does not undo the apex.
    if (body->GetVelocity().y > 0.f) rose_ = true;
    else if (rose_) pastApex_ = true;
  }
  if (pastApex_) {
    report->coneOutFrames += !view.Contains(cone);
    report->waterOutFrames += !(view.min.y < kWaterLineY && view.max.y > kWaterLineY);
  }
  const glm::vec2 size = view.GetSize();
  // The strip is given as shares of the view and is scaled to world units here: a share of 0.25
  // across a view from 10 to 30 lies at 15.
  const CameraFollow::ViewShare strip = CameraFollow::StripShare(rig.camera->GetPixelSize());
  report->panelFrames += engine::Rect2D{view.min + strip.min * size, view.min + strip.max * size}.Overlaps(body);
  const glm::vec3 now(shown.GetPosition(), shown.GetOrthographicSize());
  if (lastView_) {
    report->largestZoomStep = std::max(report->largestZoomStep, std::abs(now.z - lastView_->z) / lastView_->z);
    // A view gliding at any speed reads smooth; what jars is a sudden change of that speed from one frame to the
    // next, a jerk of the whole picture.
    const glm::vec2 step = glm::vec2(now) - glm::vec2(*lastView_);
    // A jerk needs two steps, hence three flight frames. Steps of 0.30 and then 0.34 units in a
    // view 20 high give 0.04 / 20 = 0.002.
    if (lastStep_) {
      const glm::vec2 jerk = step - *lastStep_;
      report->largestShiftStep =
          std::max(report->largestShiftStep, std::max(std::abs(jerk.x), std::abs(jerk.y)) / size.y);
    }
    lastStep_ = step;
  }
  lastView_ = now;
}

void ViewRecorder::RecordSurface(double now) {
  Water* water = rig.water;
  if (!water || water->GetNodeCount() == 0) return;
  report->surface = true;
  // Belongs to this frame alone, whereas the rise and dip keep their largest values over the whole
  // run.
  float offset = 0.f;
  for (float y : water->ypositions) {
    report->surfaceRise = std::max(report->surfaceRise, y - water->baseheight);
    report->surfaceDip = std::max(report->surfaceDip, water->baseheight - y);
    offset = std::max(offset, std::abs(y - water->baseheight));
  }
  // Taken once, on the first frame at least 3 s after the judgement; the small tolerance keeps
  // rounding in the summed time from delaying it by a frame.
  if (*judgedTime >= 0.0 && !report->surfaceOffsetAfter3s && now - *judgedTime >= kNextJumpSeconds - 1e-9)
    report->surfaceOffsetAfter3s = offset;
}

}  // namespace app::sim
