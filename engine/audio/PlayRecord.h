#pragma once
// One request to play a clip, as the mixer saw it: what the headless device records so tests can assert cues.
#include <cstdint>
#include <string>

namespace engine {

// Identifies a source of an AudioMixer; 0 is never a valid source.
using SourceId = std::uint32_t;
inline constexpr SourceId InvalidSource = 0;

struct PlayRecord {
  SourceId source = InvalidSource;
  std::string clipName;
  float pitchAtStart = 1.0f;  // the source's pitch when the play was asked for; it may change while it sounds
  bool oneShot = true;        // false for the source's main clip (Play)
  std::int64_t frameIndex = 0;  // frames the mixer had rendered at that moment (44100 per second)
};

}  // namespace engine
