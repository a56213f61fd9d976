/*
 * Poses a diver through its transforms, measures how well the drawn parts meet at their hinges,
 * and paints the scene at a chosen scale. Pose finds the parts by name and sets their local turns,
 * which Draw then reads back through LookDrawPass, so Pose has to run first for its angles to
 * show. DrawnJointGaps works on its own from hinges and placements and paints nothing.
 */
#include "app/looks/DiverPortrait.h"

#include <algorithm>
#include <functional>

#include "app/looks/LookDrawPass.h"
#include "app/looks/StickmanFigure.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"

namespace app {

namespace {

// Searches depth first and returns the first match, or nullptr; the root's own name is not tested.
engine::Transform* FindBelow(engine::Transform& root, const std::string& name) {
  for (engine::Transform* child : root.GetChildren()) {
    if (child->GetGameObject().GetName() == name) return child;
    if (engine::Transform* found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}

// Visits a parent before its children and leaves out the root itself.
void ForEachBelow(const engine::Transform& root, const std::function<void(const engine::GameObject&)>& visit) {
  for (const engine::Transform* child : root.GetChildren()) {
    visit(child->GetGameObject());
    ForEachBelow(*child, visit);
  }
}

// Where the object is drawn: the physics' pose when the source has one, else its transform.
engine::Placement2D DrawnPlacement(const engine::GameObject& object, const engine::PoseSource& poses,
                                   glm::vec3& position, glm::quat& rotation) {
  const engine::Transform& transform = object.GetTransform();
  position = transform.GetPosition();
  rotation = transform.GetRotation();
  if (poses) {
    if (auto pose = poses(object)) {
      position = pose->first;
      rotation = pose->second;
    }
  }
  // The scale comes from the transform even when the pose source supplied the position and
  // rotation.
  return engine::Placement2D::From(position, rotation, transform.GetLossyScale());
}

}  // namespace

void DiverPortrait::Pose(engine::GameObject& root, std::span<const float> angles, bool backwards, float bodyAngle) {
  engine::Transform& top = root.GetTransform();
  if (engine::Transform* body = FindBelow(top, "Body")) {
    // Angles are set, not added, so posing again replaces the previous pose.
    body->SetLocalEulerAngles({0.f, backwards ? 180.f : 0.f, bodyAngle});
  }
  for (std::size_t i = 0; i < StickmanFigure::kJointOrder.size(); ++i) {
    if (engine::Transform* part = FindBelow(top, StickmanFigure::kJointOrder[i])) {
      // Angles beyond the joint order are ignored, and a joint whose part is not found is skipped
      // without shifting the others.
      part->SetLocalEulerAngles({0.f, 0.f, i < angles.size() ? angles[i] : 0.f});
    }
  }
}

std::vector<DiverPortrait::JointGap> DiverPortrait::DrawnJointGaps(const engine::GameObject& root,
                                                                   const engine::PoseSource& poses) {
  std::vector<JointGap> gaps;
  ForEachBelow(root.GetTransform(), [&](const engine::GameObject& part) {
    const auto* hinge = part.GetComponent<engine::HingeJoint>();
    const engine::Rigidbody* parentBody = hinge ? hinge->GetConnectedBody() : nullptr;
    // Parts without a hinge, or with a hinge tied to no body, have no parent drawing to compare
    // with and give no entry.
    if (!parentBody) return;
    glm::vec3 position, parentPosition;
    glm::quat rotation, parentRotation;
    const engine::Placement2D drawn = DrawnPlacement(part, poses, position, rotation);
    const engine::Placement2D parentDrawn =
        DrawnPlacement(parentBody->GetGameObject(), poses, parentPosition, parentRotation);
    // The joint in space, then in the parent's own frame: each drawing places it from its own frame.
    const glm::vec3 joint = position + rotation * hinge->GetAnchor();
    // Undoes the parent's position and turn, so that parentDrawn can apply its own flattened
    // version of them. The two results differ where the flat placements disagree about the joint.
    const glm::vec3 inParent = glm::inverse(parentRotation) * (joint - parentPosition);
    const glm::vec2 byPart = drawn.Apply(glm::vec2(hinge->GetAnchor()));
    const glm::vec2 byParent = parentDrawn.Apply(glm::vec2(inParent));
    gaps.push_back({part.GetName(), glm::distance(byPart, byParent)});
  });
  return gaps;
}

// An empty list gives 0, the same as a perfect fit, so a caller may need to check that any joint
// was measured.
float DiverPortrait::LargestGap(const std::vector<JointGap>& gaps) {
  float largest = 0.f;
  for (const JointGap& g : gaps) largest = std::max(largest, g.gap);
  return largest;
}

void DiverPortrait::Draw(engine::Engine& engine, engine::SurfaceTarget& target, glm::vec2 centre, float pixelsPerUnit,
                         engine::Color background) {
  engine::Painter painter(target.GetRenderer());
  painter.SetOutputSize(target.GetSize());
  // The panel is the whole output here, which makes the camera shift zero.
  Draw(engine, painter, {{0.f, 0.f}, glm::vec2(target.GetSize())}, centre, pixelsPerUnit, background);
  painter.Flush();
}

void DiverPortrait::Draw(engine::Engine& engine, engine::Painter& painter, const engine::Rect2D& panel,
                         glm::vec2 centre, float pixelsPerUnit, engine::Color background) {
  std::vector<engine::DrawItem> items = engine::CollectDrawItems(engine.GetScene());
  LookDrawPass looks;
  // With no pose source, looks are placed from their transforms, where Pose left its angles. The
  // items point at shapes that `looks` holds, so it must live until they are drawn.
  looks.Collect(engine, {}, items);
  engine::SortDrawItems(items);
  const glm::vec2 output(painter.GetOutputSize());
  // The camera looks at the whole output; shifting it puts `centre` at the panel's middle.
  const glm::vec2 shift = (output * 0.5f - panel.GetCenter()) / pixelsPerUnit;
  // With an 800 x 600 output, a panel over its left half and 100 pixels per unit, the shift is
  // (400 - 200) / 100 = 2 units right, which puts `centre` at pixel x = 200. The y shift is
  // negated because pixel rows grow downward while world y grows upward.
  engine::Camera2D camera(centre + glm::vec2(shift.x, -shift.y), output.y * 0.5f / pixelsPerUnit, glm::ivec2(output));
  const glm::ivec2 lo(glm::round(panel.min)), hi(glm::round(panel.max));
  // The camera covers the whole output, so without the clip looks beyond the panel would paint
  // over the rest of the picture.
  painter.SetClip(engine::Rect2D{glm::vec2(lo), glm::vec2(hi)});
  painter.FillRect(panel, background);
  engine::WorldPainter(painter, nullptr).Draw(items, camera);
  // The painter belongs to the caller, whose later drawing must not stay confined to this panel.
  painter.SetClip(std::nullopt);
}

}  // namespace app
