/*
 * Holds the key names as compile-time constants and gathers them in kAll, which RemoteConfig.cpp
 * searches to tell known keys from unknown ones. A key in a document is the platform prefix
 * followed directly by one of these names, with no separator added by the comparison. The match is
 * exact, so case and spelling both count.
 */
#pragma once
// The names of the remote configuration's keys, as stored on the remote side after the platform prefix.
#include <array>
#include <string_view>

namespace ConstRemoteConfig {

inline constexpr std::string_view firstTime = "firstTime";
inline constexpr std::string_view LevelAllowADS = "LevelAllowADS";
// The spelling is the key itself: with a change made here alone, a document that uses the present
// key has it logged as unknown.
inline constexpr std::string_view timeIntersitialDefault = "timeIntersitialDefault";
inline constexpr std::string_view showadsingame = "showadsingame";
inline constexpr std::string_view timeshowadsingame = "timeshowadsingame";
inline constexpr std::string_view showadsAOA = "showadsAOA";
inline constexpr std::string_view countShowAOA = "countShowAOA";
inline constexpr std::string_view adsTierShow = "adsTierShow";
inline constexpr std::string_view taichithreshold = "taichithreshold";
inline constexpr std::string_view enableCrossPromotion = "enableCrossPromotion";
inline constexpr std::string_view menuShowIcon = "menuShowIcon";
inline constexpr std::string_view endgameShowIcon = "endgameShowIcon";
inline constexpr std::string_view startShowVideo = "startShowVideo";
inline constexpr std::string_view endgameShowVideo = "endgameShowVideo";
inline constexpr std::string_view settingShowBanner = "settingShowBanner";
inline constexpr std::string_view endgameShowBanner = "endgameShowBanner";
inline constexpr std::string_view iconUrls = "iconUrls";
inline constexpr std::string_view videoUrls = "videoUrls";
inline constexpr std::string_view bannerUrls = "bannerUrls";

// A new name must be added here too, or RemoteConfig warns about its key. The size must match the
// list: too small does not compile, too large pads the array with empty names, and then a key made
// of the bare prefix would count as known.
inline constexpr std::array<std::string_view, 19> kAll = {
    firstTime,         LevelAllowADS,        timeIntersitialDefault, showadsingame,    timeshowadsingame,
    showadsAOA,        countShowAOA,         adsTierShow,            taichithreshold,  enableCrossPromotion,
    menuShowIcon,      endgameShowIcon,      startShowVideo,         endgameShowVideo, settingShowBanner,
    endgameShowBanner, iconUrls,             videoUrls,              bannerUrls};

}  // namespace ConstRemoteConfig
