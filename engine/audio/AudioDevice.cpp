/*
 * Builds one of two devices over the given mixer and hands it to the caller, who owns it.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"

namespace engine {

std::unique_ptr<AudioDevice> CreateAudioDevice(AudioMixer& mixer, bool isHeadless) {
  if (isHeadless) return std::make_unique<NullAudioDevice>(mixer);
  return std::make_unique<SdlAudioDevice>(mixer);
}

}  // namespace engine
