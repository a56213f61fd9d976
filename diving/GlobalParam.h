#pragma once
// The object names of the diver's twelve body parts. The judgement compares the first part in the water with
// these, so a template must name its part objects exactly so.
#include <string_view>

class GlobalParam {
 public:
  static constexpr std::string_view BODY = "Body";
  static constexpr std::string_view HEAD = "Head";
  static constexpr std::string_view ARM_LEFT_UP = "ArmLU";
  static constexpr std::string_view ARM_LEFT_LOW = "ArmLL";
  static constexpr std::string_view ARM_RIGHT_UP = "ArmRU";
  static constexpr std::string_view ARM_RIGHT_LOW = "ArmRL";
  static constexpr std::string_view LEG_LEFT_UP = "LegLU";
  static constexpr std::string_view LEG_LEFT_LOW = "LegLL";
  static constexpr std::string_view FOOT_LEFT = "FootL";
  static constexpr std::string_view LEG_RIGHT_UP = "LegRU";
  static constexpr std::string_view LEG_RIGHT_LOW = "LegRL";
  static constexpr std::string_view FOOT_RIGHT = "FootR";
};
