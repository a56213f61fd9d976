/*
 * Counts the offers, opens the star panel when one is due and stores that the player has answered.
 * ShowRate clears the previous choice, _SelectStar sets the rating and enables the rate button,
 * and both Rate and Never end in Answer, which stops later offers.
 */
#include "shell/RateUsPanel.h"

#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"

void RateUsPanel::Awake() {
  if (!ClaimInstance()) return;
}

void RateUsPanel::OnDestroy() {
  ReleaseInstance();
}

void RateUsPanel::Update() {
  if (isKeyShortcut && GetEngine().GetInput().GetKeyDown(engine::Key::A)) ShowRate();
}

bool RateUsPanel::IsAnswered() const {
  auto* store = GetEngine().GetService<engine::PreferenceStore>();
  // Without a store this reads as unanswered, so offers continue.
  return store && store->GetInt("RateInt", 0) == 1;
}

void RateUsPanel::ShowRate() {
  if (IsAnswered()) return;
  // Calls one to five stop here; the sixth shows the panel and restarts the count.
  if (++rateCount < kOffersPerShow) return;
  LightStars(0);
  if (sprHand) sprHand->SetAlpha(1.f);
  SetButtonRate(false);
  rateCount = 0;
  rate = 0;
  if (group) group->SetActive(true);
  if (auto* tween = tweener.Get()) {
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

void RateUsPanel::_SelectStar(engine::Transform* star) {
  if (!star || !star->GetParent()) return;
  const auto& siblings = star->GetParent()->GetChildren();
  int position = 0;
  while (position < static_cast<int>(siblings.size()) && siblings[position] != star) ++position;
  if (position >= static_cast<int>(siblings.size())) return;
  if (sprHand) sprHand->SetAlpha(kUnlitAlpha);
  SetButtonRate(true);
  // The rating is the star's place among its parent's children: the third, at position 2, gives 3.
  // Another child placed before the stars would shift it.
  rate = position + 1;
  LightStars(rate);
}

void RateUsPanel::Rate() {
  Answer();
  if (rate >= 4 && requestReview) requestReview();
}

void RateUsPanel::Never() { Answer(); }

void RateUsPanel::HideRate() {
  if (group) group->SetActive(false);
}

void RateUsPanel::Answer() {
  if (auto* store = GetEngine().GetService<engine::PreferenceStore>()) store->SetInt("RateInt", 1);
  HideRate();
}

void RateUsPanel::LightStars(int count) {
  for (int i = 0; i < static_cast<int>(stars.size()); ++i)
    if (stars[i]) stars[i]->SetAlpha(i < count ? kLitAlpha : kUnlitAlpha);
}

void RateUsPanel::SetButtonRate(bool usable) {
  // Transparency alone would leave the button touchable, so its touch area is switched too.
  if (sprButtonRate) sprButtonRate->SetAlpha(usable ? 1.f : 0.f);
  if (boxButtonRate) boxButtonRate->SetEnabled(usable);
}
