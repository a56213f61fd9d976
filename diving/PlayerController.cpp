/*
 * Queues SpawnAndCamera on the component's Invoke timer instead of calling it directly.
 */
#include "diving/PlayerController.h"

void PlayerController::InvokeSpawnStickMan() { Invoke("SpawnAndCamera", 0.5f, [this] { SpawnAndCamera(); }); }

void PlayerController::SpawnAndCamera() {}
