/*
 * Restarts the burst by stamping the current game time on it.
 */
#include "engine/view/ParticleSystem.h"

#include "engine/core/Engine.h"

namespace engine {

void ParticleSystem::Play() { startTime_ = GetEngine().GetTime().GetTime(); }

}  // namespace engine
