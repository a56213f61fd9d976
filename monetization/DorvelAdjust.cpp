#include "monetization/DorvelAdjust.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "monetization/AnalyticsManager.h"

namespace {

bool IsSourceName(const std::string& text) {
  return !text.empty() && text.size() <= 64 && std::all_of(text.begin(), text.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '.' || c == '_' || c == '-';
         });
}

}  // namespace

void DorvelAdjust::Awake() {
  if (!ClaimInstance()) return;
  settings = DorvelAdjustSettings::Load(GetEngine().GetService<engine::Resources>());
}

void DorvelAdjust::Start() {
  // A component that lost the claim in Awake has loaded no settings, so it must not start either.
  if (IsInstance() && initialiseOnStart) InitAdjust();
}

void DorvelAdjust::Update() {
  if (waitingForConsent_ && analytics && analytics->IsCollecting()) Initialize();
}

void DorvelAdjust::OnDestroy() {
  ReleaseInstance();
}

void DorvelAdjust::InitAdjust() {
  engine::Ref<DorvelAdjust> self(this);
  // Each call adds one more hook, so a second InitAdjust runs Initialize twice more; with a token
  // set, started_ makes those runs return early.
  Initialisation.Add([self] {
    if (self) self->Initialize();
  });
  Initialisation.Run();
}

std::string DorvelAdjust::InstallSource() const {
  // The launch option replaces the settings' source before the check, so a malformed option ends
  // as "organic" and does not fall back to the settings.
  const std::string& wanted = launchInstallSource.empty() ? settings.installSource : launchInstallSource;
  if (IsSourceName(wanted)) return wanted;
  engine::Log::Warning("DorvelAdjust: install source not a plain name, recorded as organic");
  return "organic";
}

void DorvelAdjust::Initialize() {
  if (settings.AppToken.empty() || started_) return;
  if (analytics && !analytics->IsCollecting()) {
    if (!waitingForConsent_) engine::Log::Info("DorvelAdjust: attribution waits for the consent to usage data");
    waitingForConsent_ = true;
    return;
  }
  waitingForConsent_ = false;
  started_ = true;
  auto* store = GetEngine().GetService<engine::PreferenceStore>();
  if (!store || store->HasKey(kRecordedKey)) return;
  const std::string source = InstallSource();
  if (analytics)
    analytics->LogEvent("install_attributed",
                        AnalyticsParameters{{"install_source", source},
                                            {"environment", std::string(settings.environment == 1 ? "production"
                                                                                                   : "sandbox")}});
  store->SetInt(kRecordedKey, 1);
  attributionChangedDelegate(source);
}

void DorvelAdjust::attributionChangedDelegate(const std::string&) { engine::Log::Info("Attribution changed"); }
