/*
 * Stops and resumes the game by switching the time scale, touch areas, panel and button together.
 * Whether it is paused is read from the panel's active state, so no separate flag exists.
 */
#include "shell/PauseGameUI.h"

#include "engine/core/Core.h"

void PauseGameUI::Show() {
  GetEngine().GetTime().SetTimeScale(0.f);
  if (hideTouch) hideTouch();
  if (PopUp) PopUp->SetActive(true);
  if (ButtonPause) ButtonPause->SetActive(false);
}

void PauseGameUI::Hide() {
  if (PopUp) PopUp->SetActive(false);
  if (ButtonPause) ButtonPause->SetActive(!isPauseOffered || isPauseOffered());
  if (showTouch) showTouch();
  GetEngine().GetTime().SetTimeScale(1.f);
}

void PauseGameUI::Update() {
  // Show has hidden the button; offering it here would undo that.
  if (!ButtonPause || IsShown()) return;
  const bool offered = !isPauseOffered || isPauseOffered();
  if (ButtonPause->IsActiveSelf() != offered) ButtonPause->SetActive(offered);
}

void PauseGameUI::OnApplicationFocus(bool focused) {
  if (!focused && !IsShown() && ButtonPause && ButtonPause->IsActiveInHierarchy()) Show();
}
