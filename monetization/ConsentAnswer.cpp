#include "monetization/ConsentAnswer.h"

#include "engine/prefs/Prefs.h"

bool ConsentAnswer::IsAnswered(const engine::PreferenceStore& store) { return store.HasKey(kAnsweredKey); }

ConsentAnswer ConsentAnswer::Read(const engine::PreferenceStore& store) {
  if (!IsAnswered(store)) return {};
  return {store.GetInt(kPersonalisedAdsKey, 0) == 1, store.GetInt(kAnalyticsUploadKey, 0) == 1};
}

void ConsentAnswer::Store(engine::PreferenceStore& store) const {
  store.SetInt(kPersonalisedAdsKey, personalisedAds ? 1 : 0);
  store.SetInt(kAnalyticsUploadKey, analyticsUpload ? 1 : 0);
  store.SetInt(kAnsweredKey, 1);  // last, so a crash before it asks again rather than keeping half an answer
}
