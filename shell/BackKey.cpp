/*
 * Escape runs the first listed step whose test passes; a step without a test always applies.
 */
#include "shell/BackKey.h"

#include "engine/core/Core.h"

void BackKey::Update() {
  if (GetEngine().GetInput().GetKeyDown(engine::Key::Escape)) Press();
}

std::string BackKey::Press() {
  for (const Step& step : steps) {
    if (step.applies && !step.applies()) continue;
    if (step.run) step.run();
    return step.name;
  }
  return {};
}
