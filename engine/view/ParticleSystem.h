#pragma once
// A burst of particles as data: when and where it started and how its particles fly. The drawing layer
// simulates the particles from these values (deterministically, from the start time), so the game only sets
// the parameters and lets the object live as long as the effect.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  float startSpeed = 5.f;        // units per second at emission
  float startLifetime = 1.f;     // seconds each particle lives
  float startSize = 0.5f;        // world units
  int burstCount = 30;           // particles emitted at once when the effect starts
  float coneAngle = 25.f;        // degrees around the object's forward (+Z, turned by its rotation)
  float gravityModifier = 1.f;   // share of the world's gravity the particles fall with
  glm::vec4 startColor{1.f};     // linear RGBA, 0..1
  glm::vec4 endColor{1.f, 1.f, 1.f, 0.f};

  // Game seconds at which the burst went off (set when the component is enabled).
  double GetStartTime() const { return startTime_; }
  void Play();

  void OnEnable() override { Play(); }

 private:
  double startTime_ = 0.0;
};

}  // namespace engine
