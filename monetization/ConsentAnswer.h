#pragma once
// The player's consent answers, kept in the preference store: "googleconsent" is 1 once the consent panel was
// answered; the two choices are flags of their own. Until answered, nothing is personalised or uploaded.
namespace engine {
class PreferenceStore;
}

struct ConsentAnswer {
  static constexpr const char* kAnsweredKey = "googleconsent";
  static constexpr const char* kPersonalisedAdsKey = "consent_personalised_ads";
  static constexpr const char* kAnalyticsUploadKey = "consent_analytics_upload";

  bool personalisedAds = false;
  bool analyticsUpload = false;

  static bool IsAnswered(const engine::PreferenceStore& store);
  // The stored answer; both choices off when never answered.
  static ConsentAnswer Read(const engine::PreferenceStore& store);
  void Store(engine::PreferenceStore& store) const;
};
