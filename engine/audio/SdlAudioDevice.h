#pragma once
// The real output: SDL's default audio device at 44100 Hz stereo float, whose callback thread pulls the mixer.
// When no device can be opened it logs a warning and works as a NullAudioDevice (the game goes on silently).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice;

class SdlAudioDevice final : public AudioDevice {
 public:
  // driver: an SDL audio driver name ("pulseaudio", "alsa", "dummy"...), or empty for SDL's own choice.
  explicit SdlAudioDevice(AudioMixer& mixer, const std::string& driver = {});
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool IsOutputting() const override { return deviceId_ != 0; }
  void Update(double seconds) override;
  void SetPaused(bool paused) override;
  bool IsPaused() const override { return isPaused_; }

 private:
  // SDL's audio callback (an SDL_AudioCallback: the source checks the types match).
  static void Callback(void* userdata, std::uint8_t* stream, int length);
  bool Open(const std::string& driver);

  AudioMixer& mixer_;
  std::uint32_t deviceId_ = 0;  // SDL's device id; 0: none open
  bool hasSubsystem_ = false;
  bool isPaused_ = false;
  std::unique_ptr<NullAudioDevice> fallback_;
};

}  // namespace engine
