#include "diving/StickmanTuckData.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/TextSplit.h"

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

// A number stored either as a JSON number or as its text.
template <class T>
std::optional<T> ReadNumber(const nlohmann::json& row, const char* key) {
  auto it = row.find(key);
  if (it == row.end()) return std::nullopt;
  if (it->is_number()) return it->get<T>();
  if (it->is_string()) return ParseNumber<T>(it->get_ref<const std::string&>());
  if (it->is_boolean()) return static_cast<T>(it->get<bool>());
  return std::nullopt;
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
  auto id = ReadNumber<int>(row, "id");
  auto poseIt = row.find("jointPose");
  std::optional<Pose> pose;
  if (poseIt != row.end() && poseIt->is_string()) pose = ParsePoseInts(poseIt->get_ref<const std::string&>());
  auto backwards = ReadNumber<int>(row, "isBackWards");
  auto speed = ReadNumber<float>(row, "rotSpeedMultiply");
  auto bonus = ReadNumber<float>(row, "coinBonusTuck");
  auto side = ReadNumber<float>(row, "rotSide");  // the pose capture writes it as a float
  if (!id || !pose || !backwards || !speed || !bonus || !side) {
    engine::Log::Warning("StickmanTuckData: damaged trick row " + row.dump());
    return std::nullopt;
  }
  return StickmanTuckData(*id, *pose, *backwards == 1, *speed, *bonus, static_cast<int>(*side));
}
