/*
 * Pays the given gold into the wallet, then opens the scene's rolling reward with a separately
 * drawn number. The gold is paid even when the scene has no such reward.
 */
#include "shell/VideoPlayAddCoins.h"

#include "engine/core/Core.h"
#include "progress/GameData.h"
#include "shell/RandomRewardUI.h"

void VideoPlayAddCoins::Awake() {
  if (!ClaimInstance()) return;
}

void VideoPlayAddCoins::OnDestroy() {
  ReleaseInstance();
}

void VideoPlayAddCoins::PlayVideo(int64_t gold) {
  if (GameData* data = GameData::instance) data->GetWallet().Earn(gold, CoinReason::Video);
  engine::Log::Info("play video");
  if (auto* reward = GetGameObject().GetScene().FindObjectOfType<RandomRewardUI>(true))
    reward->Show(GetEngine().GetRandom().Range(kMinPrize, kMaxPrize + 1));
}
