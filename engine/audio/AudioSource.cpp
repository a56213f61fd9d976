/*
 * Forwards calls on the component to the mixer source that Awake creates, known by id_. Pitch,
 * volume and mute are stored here too, so values set before Awake reach the mixer through
 * Configure. Without a mixer or an id the setters only update the stored values, and IsPlaying is
 * false.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

AudioMixer* AudioSource::Mixer() const { return GetEngine().GetService<AudioMixer>(); }

void AudioSource::Awake() {
  if (auto* mixer = Mixer()) id_ = mixer->CreateSource();
  Configure();
  if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
  if (auto* mixer = Mixer(); mixer && id_) mixer->DestroySource(id_);
  // Zeroing the id makes the guards in the other methods turn later calls away.
  id_ = 0;
}

void AudioSource::OnDisable() {
  if (auto* mixer = Mixer(); mixer && id_) mixer->StopAll(id_);
}

void AudioSource::Configure() {
  auto* mixer = Mixer();
  if (!mixer || !id_) return;
  mixer->SetLoop(id_, loop);
  mixer->SetPitch(id_, pitch_);
  mixer->SetVolume(id_, volume_);
  mixer->SetMute(id_, mute_);
}

void AudioSource::Play() {
  auto* mixer = Mixer();
  if (!mixer || !id_ || clip.IsEmpty()) return;
  // loop is a plain field, so a change made since Awake reaches the mixer only here.
  mixer->SetLoop(id_, loop);
  // Repeats a DuckUnder request that was dropped because one of the two sources had no id yet.
  ApplyDucking();
  mixer->Play(id_, clip);
}

void AudioSource::Stop() {
  if (auto* mixer = Mixer(); mixer && id_) mixer->Stop(id_);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale, float pan, OneShotRole role) {
  // An empty clip still goes to the mixer, which records the request and sounds nothing: runs that skip
  // decoding (nobody hears them) still show which cues were played.
  if (auto* mixer = Mixer(); mixer && id_) mixer->PlayOneShot(id_, oneShot, volumeScale, pan, role);
}

void AudioSource::DuckUnder(const AudioSource& key, float gain) {
  duckKey_ = &key;
  duckGain_ = gain;
  ApplyDucking();
}

// Does nothing unless the key component is still there and both sources have ids.
void AudioSource::ApplyDucking() {
  const AudioSource* key = duckKey_.Get();
  if (auto* mixer = Mixer(); mixer && id_ && key && key->id_) mixer->SetDucking(id_, key->id_, duckGain_);
}

bool AudioSource::IsPlaying() const {
  auto* mixer = Mixer();
  return mixer && id_ && mixer->IsPlaying(id_);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  if (auto* mixer = Mixer(); mixer && id_) mixer->SetPitch(id_, pitch);
}

void AudioSource::SetVolume(float volume) {
  volume_ = volume;
  if (auto* mixer = Mixer(); mixer && id_) mixer->SetVolume(id_, volume);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (auto* mixer = Mixer(); mixer && id_) mixer->SetMute(id_, mute);
}

}  // namespace engine
