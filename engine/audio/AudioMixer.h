#pragma once
// The software mixer: sources, each with a volume, mute, loop flag and one pitch, play clips once (one-shots that
// overlap) or as their main clip; Mix renders them all as interleaved stereo float at 44100 Hz. The pitch of a
// source applies at every moment to everything sounding on it, so changing it bends one-shots already playing.
// Control calls come from the main thread, Mix from the audio thread; one mutex guards the sources.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/PlayRecord.h"

namespace engine {

class AudioMixer {
 public:
  using PlayListener = std::function<void(const PlayRecord&)>;
  // Pitch is a playback speed factor: 1.5 plays 1.5 times faster and a fifth higher; 0 holds the sound still.
  static constexpr float MaxPitch = 3.0f;

  SourceId CreateSource();
  // Silences and forgets the source; later calls with its id do nothing.
  void DestroySource(SourceId id);
  bool HasSource(SourceId id) const;

  void SetVolume(SourceId id, float volume);  // 0..1, clamped
  float GetVolume(SourceId id) const;
  // A muted source renders silence but its clips keep running, as if heard from far away.
  void SetMute(SourceId id, bool mute);
  bool IsMute(SourceId id) const;
  // Applies to the main clip only (also while it plays); one-shots never loop.
  void SetLoop(SourceId id, bool loop);
  bool IsLoop(SourceId id) const;
  void SetPitch(SourceId id, float pitch);  // 0..MaxPitch, clamped
  float GetPitch(SourceId id) const;

  // The source's own clip, which Play(id) starts; Play(id, clip) sets it too.
  void SetClip(SourceId id, const AudioClip& clip);
  std::string GetClipName(SourceId id) const;

  // Plays the clip once on the source, overlapping whatever sounds there; volumeScale multiplies the volume.
  void PlayOneShot(SourceId id, const AudioClip& clip, float volumeScale = 1.0f);
  // Makes the clip the source's main clip and starts it from the beginning, replacing the previous main clip.
  void Play(SourceId id, const AudioClip& clip);
  void Play(SourceId id);
  void Stop(SourceId id);     // the main clip; one-shots go on
  void StopAll(SourceId id);  // the main clip and every one-shot
  // True while the main clip or any one-shot still sounds on the source (muted or not).
  bool IsPlaying(SourceId id) const;
  int GetOneShotCount(SourceId id) const;

  // Renders `frames` stereo frames into out (2 × frames floats), overwriting it; samples are clamped to ±1.
  void Mix(float* out, int frames);
  std::int64_t GetMixedFrames() const;

  // Called after every play request on a live source (also for empty clips, which sound nothing); one listener.
  void SetPlayListener(PlayListener listener);

 private:
  struct Voice {
    AudioClip clip;
    double position = 0.0;  // in frames of the clip; advances by the pitch per output frame
    float volumeScale = 1.0f;
  };
  struct Source {
    float volume = 1.0f;
    bool isMute = false;
    bool isLoop = false;
    float pitch = 1.0f;
    AudioClip clip;
    std::optional<Voice> main;
    std::vector<Voice> oneShots;
  };

  Source* Find(SourceId id);
  const Source* Find(SourceId id) const;
  void Notify(std::optional<PlayRecord> record);
  static void MixSource(Source& source, float* out, int frames);

  mutable std::mutex mutex_;
  std::map<SourceId, Source> sources_;  // ordered, so the sum is the same every run
  SourceId nextId_ = 1;
  std::int64_t mixedFrames_ = 0;
  PlayListener listener_;
};

}  // namespace engine
