#pragma once
// Where the mixer's output goes. The frame loop calls Update once per frame; a device with its own output thread
// ignores it, a device without one renders that much audio itself so clips still end on time.
#include <memory>

namespace engine {

class AudioMixer;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // True when sound reaches a real output (an open SDL device).
  virtual bool IsOutputting() const = 0;
  // True when what the mixer renders is used at all (played, or recorded); a run nobody hears can skip
  // decoding its clips.
  virtual bool NeedsSamples() const { return IsOutputting(); }
  // seconds: real (unscaled) time of the frame; audio keeps running while the game's time scale is 0.
  virtual void Update(double seconds) = 0;
  // A paused device renders nothing and lets no time pass for the sources (application in the background).
  virtual void SetPaused(bool paused) = 0;
  virtual bool IsPaused() const = 0;
};

// The device for a run: headless runs get a NullAudioDevice, windowed runs an SdlAudioDevice.
std::unique_ptr<AudioDevice> CreateAudioDevice(AudioMixer& mixer, bool isHeadless);

}  // namespace engine
