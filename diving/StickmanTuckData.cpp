#include "diving/StickmanTuckData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Core.h"

namespace {

template <class T>
std::optional<T> ParseNumber(std::string_view piece) {
  while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
  while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  T value{};
  auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
  return value;
}

// A number stored either as a JSON number or as its text, read as a double so that no conversion to the
// field's type can overflow.
std::optional<double> ReadNumber(const nlohmann::json& row, const char* key) {
  auto it = row.find(key);
  if (it == row.end()) return std::nullopt;
  if (it->is_number()) return it->get<double>();
  if (it->is_string()) return ParseNumber<double>(it->get_ref<const std::string&>());
  if (it->is_boolean()) return it->get<bool>() ? 1.0 : 0.0;
  return std::nullopt;
}

// The valid range of each numeric field of a trick row. A value outside it (or not finite) is refused with one
// line and the field's default is used, so no physics ever sees NaN or a torque a million times too strong.
struct FieldRange {
  const char* key;
  double min;
  double max;
  double fallback;
};
constexpr FieldRange kIdRange{"id", 0.0, 999.0, 0.0};  // catalog ids are small indices; no default: required
constexpr FieldRange kBackwardsRange{"isBackWards", 0.0, 1.0, 0.0};
constexpr FieldRange kSpeedRange{"rotSpeedMultiply", 0.0, 10.0, 1.0};
constexpr FieldRange kBonusRange{"coinBonusTuck", 0.0, 100.0, 1.0};
constexpr FieldRange kSideRange{"rotSide", -1.0, 1.0, 1.0};  // only the sign matters: -1 or +1
// Hinge targets in degrees: -360..360 covers both the signed form and the 0..359 form of the pose strings.
constexpr int kPoseAngleLimit = 360;

bool IsInRange(double value, const FieldRange& range) {
  return std::isfinite(value) && value >= range.min && value <= range.max;
}

// The field's value when present and in range; its default (with one warning) when out of range; nothing when
// absent or not a number at all.
std::optional<double> ReadField(const nlohmann::json& row, const FieldRange& range, const std::string& trick) {
  const auto value = ReadNumber(row, range.key);
  if (!value) return std::nullopt;
  if (IsInRange(*value, range)) return value;
  engine::Log::Warning(fmt::format("StickmanTuckData: trick {}: \"{}\" {} is outside {}..{}; using {}", trick,
                                   range.key, *value, range.min, range.max, range.fallback));
  return range.fallback;
}

}  // namespace

StickmanTuckData::StickmanTuckData(int id, Pose jointPose, bool isBackWards, float rotSpeedMultiply,
                                   float coinBonusTuck, int rotSide)
    : id(id),
      jointPose(jointPose),
      isBackWards(isBackWards),
      rotSpeedMultiply(rotSpeedMultiply),
      coinBonusTuck(coinBonusTuck),
      rotSide(rotSide) {}

std::optional<std::vector<float>> StickmanTuckData::ParsePoseFloats(std::string_view text) {
  std::vector<std::string_view> pieces = engine::SplitText(text, ':');
  if (pieces.size() < kJointCount) return std::nullopt;
  std::vector<float> angles;
  for (int i = 0; i < kJointCount; ++i) {
    auto value = ParseNumber<float>(pieces[i]);
    if (!value) return std::nullopt;
    angles.push_back(*value);
  }
  return angles;
}

std::optional<StickmanTuckData::Pose> StickmanTuckData::ParsePoseInts(std::string_view text) {
  std::vector<std::string_view> pieces = engine::SplitText(text, ':');
  if (pieces.size() < kJointCount) return std::nullopt;
  Pose pose{};
  for (int i = 0; i < kJointCount; ++i) {
    auto value = ParseNumber<int>(pieces[i]);
    if (!value) return std::nullopt;
    pose[i] = *value;
  }
  return pose;
}

std::string StickmanTuckData::FormatPose(const std::vector<std::string>& angles) {
  std::string text;
  for (size_t i = 0; i < angles.size(); ++i) {
    if (i) text += ':';
    text += angles[i];
  }
  return text;
}

std::optional<StickmanTuckData> StickmanTuckData::FromCatalogRow(const nlohmann::json& row) {
  if (!row.is_object()) {
    engine::Log::Warning("StickmanTuckData: a trick row is not an object");
    return std::nullopt;
  }
  const auto rawId = ReadNumber(row, "id");
  if (!rawId || !IsInRange(*rawId, kIdRange) || std::trunc(*rawId) != *rawId) {
    engine::Log::Warning("StickmanTuckData: damaged trick row without a usable \"id\" (0..999)");
    return std::nullopt;
  }
  const int id = static_cast<int>(*rawId);
  const std::string trick = std::to_string(id);
  auto poseIt = row.find("jointPose");
  std::optional<Pose> pose;
  if (poseIt != row.end() && poseIt->is_string()) pose = ParsePoseInts(poseIt->get_ref<const std::string&>());
  if (pose && std::any_of(pose->begin(), pose->end(), [](int a) { return a < -kPoseAngleLimit || a > kPoseAngleLimit; })) {
    engine::Log::Warning("StickmanTuckData: trick " + trick + ": a \"jointPose\" angle is outside -360..360");
    pose.reset();
  }
  auto backwards = ReadField(row, kBackwardsRange, trick);
  auto speed = ReadField(row, kSpeedRange, trick);
  auto bonus = ReadField(row, kBonusRange, trick);
  auto side = ReadField(row, kSideRange, trick);  // the pose capture writes it as a float
  if (!pose || !backwards || !speed || !bonus || !side) {
    engine::Log::Warning("StickmanTuckData: damaged trick row " + trick + " (a field is missing or not a number)");
    return std::nullopt;
  }
  return StickmanTuckData(id, *pose, std::lround(*backwards) == 1, static_cast<float>(*speed),
                          static_cast<float>(*bonus), *side < 0.0 ? -1 : 1);
}
