#pragma once
// The headless device: no output thread. It records every play request and renders the mixer only when told to,
// so tests assert cues and run time forward deterministically.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/PlayRecord.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
 public:
  // Becomes the mixer's play listener until destroyed; the mixer must outlive the device.
  explicit NullAudioDevice(AudioMixer& mixer);
  ~NullAudioDevice() override;
  NullAudioDevice(const NullAudioDevice&) = delete;
  NullAudioDevice& operator=(const NullAudioDevice&) = delete;

  bool IsOutputting() const override { return false; }
  bool NeedsSamples() const override { return isRecording_; }
  void Update(double seconds) override;
  void SetPaused(bool paused) override { isPaused_ = paused; }
  bool IsPaused() const override { return isPaused_; }

  // Renders `seconds` of audio into a scratch buffer (pause or not); fractions of a frame carry over.
  void Advance(double seconds);
  const std::vector<PlayRecord>& GetRecords() const { return records_; }
  void ClearRecords() { records_.clear(); }
  // Largest absolute sample rendered by the last Advance: tells sound from silence.
  float GetLastPeak() const { return lastPeak_; }
  // Keeps everything rendered from now on (interleaved stereo), to be written out or measured: the mix, the
  // lead one-shots (the announcer) alone and the beds (music, ambience) alone.
  void StartRecording() { isRecording_ = true; }
  const std::vector<float>& GetRecording() const { return recording_; }
  const std::vector<float>& GetLeadRecording() const { return leadRecording_; }
  const std::vector<float>& GetBedRecording() const { return bedRecording_; }

 private:
  AudioMixer& mixer_;
  std::vector<PlayRecord> records_;
  std::vector<float> scratch_;
  double pendingFrames_ = 0.0;
  float lastPeak_ = 0.0f;
  bool isPaused_ = false;
  bool isRecording_ = false;
  std::vector<float> recording_;
  std::vector<float> leadRecording_;
  std::vector<float> bedRecording_;
  std::vector<float> leadScratch_;
  std::vector<float> bedScratch_;
};

}  // namespace engine
