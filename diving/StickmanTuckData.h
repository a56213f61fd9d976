#pragma once
// The record of one trick: its tuck pose (eleven hinge targets in degrees, in pose-string order Head, ArmRU,
// ArmRL, ArmLU, ArmLL, LegRU, LegRL, FootR, LegLU, LegLL, FootL), whether the diver faces backward, and the
// strength and sign of its turning torque. Built by a round controller from a trick catalog row.
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class StickmanTuckData {
 public:
  static constexpr int kJointCount = 11;
  using Pose = std::array<int, kJointCount>;

  StickmanTuckData(int id, Pose jointPose, bool isBackWards, float rotSpeedMultiply, float coinBonusTuck,
                   int rotSide);

  int id = 0;
  Pose jointPose{};
  bool isBackWards = false;
  float rotSpeedMultiply = 1.f;  // 0 selects the minimal constant torque
  float coinBonusTuck = 1.f;
  int rotSide = 1;  // +1 turns about -Z (forward), -1 about +Z

  // Pose strings: eleven decimal numbers joined by ':'. Extra numbers after the eleventh are ignored; fewer than
  // eleven, or a piece that is not a number, is no pose (nullopt). Values are returned as written (0..359 or
  // negative); the spring code maps values above 180 to value - 360.
  static std::optional<std::vector<float>> ParsePoseFloats(std::string_view text);
  // The catalog form: every piece a decimal integer.
  static std::optional<Pose> ParsePoseInts(std::string_view text);
  // Joins the angles with ':' in the order given.
  static std::string FormatPose(const std::vector<std::string>& angles);

  // Builds the record from a catalog row {"id", "jointPose", "isBackWards", "rotSpeedMultiply", "coinBonusTuck",
  // "rotSide"}; numbers may also be given as text (the pose capture writes strings). A damaged row logs one
  // line naming the trick and gives nullopt.
  static std::optional<StickmanTuckData> FromCatalogRow(const nlohmann::json& row);
};
