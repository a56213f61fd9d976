#pragma once
// An audio source on a game object: one main clip (looping or not) and any number of one-shots, all under the
// source's one volume, mute and pitch. Plays through the AudioMixer service; silent when there is none.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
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
  // pan: -1 left only, 0 both sides, 1 right only; a lead (a voice cue) ducks the sources that duck under this one.
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.f, float pan = 0.f,
                   OneShotRole role = OneShotRole::Effect);
  // While `key` sounds a lead this source drops to gain times its volume (the music under the voice); 1 ends
  // it. Takes effect when this source next plays (both sources are in the mixer by then).
  void DuckUnder(const AudioSource& key, float gain);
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
  void ApplyDucking();
  Ref<const AudioSource> duckKey_;
  float duckGain_ = 1.f;
  SourceId id_ = 0;
  float pitch_ = 1.f;
  float volume_ = 1.f;
  bool mute_ = false;
};

}  // namespace engine
