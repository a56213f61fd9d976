#pragma once
// An audio source on a game object: one main clip (looping or not) and any number of one-shots, all under the
// source's one volume, mute and pitch. Plays through the AudioMixer service; silent when there is none.
#include "engine/audio/AudioClip.h"
#include "engine/audio/PlayRecord.h"
#include "engine/core/Component.h"

namespace engine {

class AudioMixer;

class AudioSource : public Component {
 public:
  AudioClip clip;
  bool loop = false;
  bool playOnAwake = false;

  void Awake() override;
  void OnDestroy() override;
  void OnDisable() override;

  void Play();
  void Stop();
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.f);
  bool IsPlaying() const;
  void SetPitch(float pitch);
  float GetPitch() const { return pitch_; }
  void SetVolume(float volume);
  float GetVolume() const { return volume_; }
  void SetMute(bool mute);
  bool IsMute() const { return mute_; }
  SourceId GetSourceId() const { return id_; }

 private:
  AudioMixer* Mixer() const;
  void Configure();
  SourceId id_ = 0;
  float pitch_ = 1.f;
  float volume_ = 1.f;
  bool mute_ = false;
};

}  // namespace engine
