#pragma once
// The game's sound files, each read and decoded once for the app's life. A clip's copies share its samples, so a
// scene built again (the one-player scene's minute-long ambience on every round) plays the clips decoded the
// first time instead of reading and decoding their files again. Held by Game and published as an engine
// service; app::LoadSound reads through it when it is there.
#include <map>
#include <string>

#include "engine/audio/Audio.h"

namespace engine {
class Resources;
}

namespace app {

class SoundBank {
 public:
  // The clip of sounds/NAME.ogg, else sounds/NAME.wav; an empty clip when neither is there (the miss is kept
  // as well, so a missing file is looked for once).
  engine::AudioClip Get(const engine::Resources& resources, const std::string& name);
  std::size_t GetCount() const { return clips_.size(); }

  // Reads the clip without keeping it: the long sounds are Ogg Vorbis, the short ones WAV; a name has one file.
  static engine::AudioClip Read(const engine::Resources& resources, const std::string& name);

 private:
  std::map<std::string, engine::AudioClip> clips_;
};

}  // namespace app
