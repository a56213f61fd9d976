#pragma once
// The app-wide coin granter behind the menu's video button: pays what it is given and opens the scene's rolling
// reward, if the scene has one. Lives for the whole run of the app; a second one removes itself.
#include <cstdint>

#include "engine/core/Core.h"

class VideoPlayAddCoins : public engine::Component, public engine::AppSingleton<VideoPlayAddCoins> {
 public:
  static constexpr int kMinPrize = 100, kMaxPrize = 199;

  void Awake() override;
  void OnDestroy() override;
  void PlayVideo(int64_t gold);
};
