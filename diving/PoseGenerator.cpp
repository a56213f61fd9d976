#include "diving/PoseGenerator.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "diving/Stickman.h"
#include "diving/StickmanPart.h"
#include "engine/core/Core.h"

// Collects the ragdoll's joint angles, logs them with this component's settings as one row, then
// straightens the parts. The angles must be read first, because the reset wipes the pose.
void PoseGenerator::GeneratePose() {
  if (!stickman) return;
  std::vector<std::string> angles;
  // A missing part still adds a "0", so the angles after it keep their places in the list.
  for (StickmanPart* part : stickman->GetJointParts()) angles.push_back(part ? part->GetZAngle() : "0");
  // Every value a JSON string, in the key order of a catalog row.
  nlohmann::ordered_json row;
  // ordered_json keeps insertion order, so reordering these assignments reorders the logged keys.
  row["id"] = std::to_string(id);
  row["jointPose"] = StickmanTuckData::FormatPose(angles);
  row["isBackWards"] = isBackWards ? "1" : "0";
  row["rotSpeedMultiply"] = fmt::format("{}", rotSpeedMultiply);
  row["coinBonusTuck"] = fmt::format("{}", coinBonusTuck);
  row["rotSide"] = fmt::format("{}", rotSide);
  engine::Log::Info(row.dump());
  for (StickmanPart* part : stickman->GetJointParts())
    if (part) part->GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
}
