/*
 * Both contact callbacks lead to Push, which looks for a diver behind the other object and starts
 * its push. The text passed along only tells the two routes apart in the log.
 */
#include "diving/BoosterJump.h"

#include "diving/Stickman.h"
#include "diving/StickmanPart.h"
#include "engine/core/Core.h"

void BoosterJump::OnTriggerEnter(const engine::Collision& collision) { Push(collision, "OnTriggerEnter add force"); }

void BoosterJump::OnCollisionEnter(const engine::Collision& collision) {
  Push(collision, "OnCollisionEnter add force");
}

void BoosterJump::Push(const engine::Collision& collision, const char* logLine) {
  if (!collision.other) return;
  auto* part = collision.other->GetComponent<StickmanPart>();
  if (!part || !part->Stickman) return;
  engine::Log::Info(logLine);
  part->Stickman->StartPush();
}
