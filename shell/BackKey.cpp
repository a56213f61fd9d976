#include "shell/BackKey.h"

#include "engine/core/Core.h"
#include "monetization/HouseAdNetwork.h"

void BackKey::Update() {
  if (!GetEngine().GetInput().GetKeyDown(engine::Key::Escape)) return;
  // A press while an ad is on screen (or the one that closed it) is the ad's alone.
  if (HouseAdNetwork::instance && HouseAdNetwork::instance->TakesBackKey()) return;
  Press();
}

std::string BackKey::Press() {
  for (const Step& step : steps) {
    if (step.applies && !step.applies()) continue;
    if (step.run) step.run();
    return step.name;
  }
  return {};
}
