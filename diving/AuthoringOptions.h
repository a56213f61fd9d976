#pragma once
// Switches for the authoring aids, attached by the application as an engine service when it runs with
// --authoring. Absent (the normal game) means every aid is off: a player holding space must not freeze the game.
struct AuthoringOptions {
  bool isJointDumpKey = false;  // space logs the joint angles and freezes time (pose authoring)
};
