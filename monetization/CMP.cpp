#include "monetization/CMP.h"

#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"
#include "monetization/AnalyticsManager.h"
#include "monetization/BridgeController.h"
#include "monetization/ConsentPanel.h"

void CMP::Start() {
  if (!runConsentStep) return;
  auto* store = GetEngine().GetService<engine::PreferenceStore>();
  if (!store) {
    engine::Log::Error("CMP: no preference store, consent not asked");
    Finish();
    return;
  }
  if (ConsentAnswer::IsAnswered(*store)) {
    Finish();
    return;
  }
  ShowConsentPanel();
}

void CMP::ShowConsentPanel() {
  auto* store = GetEngine().GetService<engine::PreferenceStore>();
  // The panel is created and subscribed to once, so reopening it does not make OnAnswered run
  // twice for one answer.
  if (!panel_) {
    panel_ = &GetGameObject().AddComponent<ConsentPanel>();
    engine::Ref<CMP> self(this);
    panel_->onAnswered.Add([self](const ConsentAnswer& answer) {
      if (self) self->OnAnswered(answer);
    });
  }
  // A first question starts with both off: consent is given, never assumed.
  panel_->Open(store ? ConsentAnswer::Read(*store) : ConsentAnswer{});
}

bool CMP::IsAsking() const { return panel_ && panel_->IsOpen(); }

void CMP::OnAnswered(const ConsentAnswer& answer) {
  if (auto* store = GetEngine().GetService<engine::PreferenceStore>()) answer.Store(*store);
  else engine::Log::Error("CMP: no preference store, the consent answer lasts for this run only");
  // At once rather than at the analytics' next look at the store: not one event more after a withdrawal.
  if (BridgeController::instance && BridgeController::instance->analytics)
    BridgeController::instance->analytics->ApplyConsent(answer);
  consentChanged.Invoke(answer);
  Finish();
}

void CMP::Finish() {
  if (done_) return;
  // Set before the event is raised, so a listener that leads back into Finish returns early.
  done_ = true;
  consentCallback.Invoke();
}
