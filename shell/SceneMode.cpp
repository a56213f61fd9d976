/*
 * Replaces the menu's mode with the scene's, leaving other modes untouched.
 */
#include "shell/SceneMode.h"

#include "progress/GameData.h"

void SceneMode::Awake() {
  if (GameData::instance && GameData::instance->LoadType == MenuGame) GameData::instance->LoadType = loadType;
}
