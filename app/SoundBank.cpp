/*
 * Get reads a name's file on its first request and answers later ones from the map; Read tries
 * .ogg first, so that file wins when both exist.
 */
#include "app/SoundBank.h"

#include "engine/resources/Resources.h"

namespace app {

engine::AudioClip SoundBank::Get(const engine::Resources& resources, const std::string& name) {
  if (auto kept = clips_.find(name); kept != clips_.end()) return kept->second;
  // The key is the bare name, without folder or extension.
  return clips_.emplace(name, Read(resources, name)).first->second;
}

engine::AudioClip SoundBank::Read(const engine::Resources& resources, const std::string& name) {
  for (const char* extension : {".ogg", ".wav"})
    if (auto path = resources.Find("sounds/" + name + extension)) return engine::AudioClip::LoadFile(path->string());
  return engine::AudioClip{};
}

}  // namespace app
