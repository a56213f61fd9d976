#include "engine/audio/SdlAudioDevice.h"

#include <type_traits>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

static_assert(std::is_same_v<SDL_AudioDeviceID, std::uint32_t>, "the header keeps SDL's device id as its own type");

namespace {
// About 23 ms at 44100 Hz: short enough that a cue starts with the frame that asked for it.
constexpr Uint16 BufferFrames = 1024;
}

SdlAudioDevice::SdlAudioDevice(AudioMixer& mixer, const std::string& driver) : mixer_(mixer) {
  if (Open(driver)) return;
  Log::Warning(fmt::format("audio: no sound device ({}); playing silently", SDL_GetError()));
  if (hasSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  hasSubsystem_ = false;
  fallback_ = std::make_unique<NullAudioDevice>(mixer_);
}

SdlAudioDevice::~SdlAudioDevice() {
  // Closing waits for a callback in progress, so the mixer is never used after this returns.
  if (deviceId_ != 0) SDL_CloseAudioDevice(deviceId_);
  if (hasSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Open(const std::string& driver) {
  if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  hasSubsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = AudioClip::SampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = AudioClip::Channels;
  want.samples = BufferFrames;
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware wants, so the callback always sees our format.
  deviceId_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (deviceId_ == 0) return false;
  SDL_PauseAudioDevice(deviceId_, 0);
  return true;
}

void SdlAudioDevice::Callback(void* userdata, std::uint8_t* stream, int length) {
  auto* self = static_cast<SdlAudioDevice*>(userdata);
  const int frames = length / static_cast<int>(sizeof(float) * AudioClip::Channels);
  self->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioDevice::Update(double seconds) {
  if (fallback_) fallback_->Update(seconds);
}

void SdlAudioDevice::SetPaused(bool paused) {
  isPaused_ = paused;
  if (deviceId_ != 0) SDL_PauseAudioDevice(deviceId_, paused ? 1 : 0);
  if (fallback_) fallback_->SetPaused(paused);
}

}  // namespace engine
