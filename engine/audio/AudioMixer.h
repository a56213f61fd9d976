#pragma once
// The software mixer: sources, each with a volume, mute, loop flag and one pitch, play clips once (one-shots that
// overlap, each placed left to right) or as their main clip; Mix renders them all as interleaved stereo float at
// 44100 Hz. The pitch of a source applies at every moment to everything sounding on it, so changing it bends
// one-shots already playing. A source can be ducked under another (the music under the voice cues): its level
// glides down while the other sounds and back up after. The sum goes through a soft clip: untouched up to the
// knee, rounded off above it so that no sample reaches full scale (a hard clip at 1 crackles).
// Control calls come from the main thread, Mix from the audio thread; one mutex guards the sources.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/PlayRecord.h"

namespace engine {

// What a one-shot is in the mix: an effect, or a lead (a voice cue) that the sources ducked under give way to.
enum class OneShotRole { Effect, Lead };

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
  // pan places it from -1 (left only) through 0 (both sides at full level) to 1 (right only).
  void PlayOneShot(SourceId id, const AudioClip& clip, float volumeScale = 1.0f, float pan = 0.0f,
                   OneShotRole role = OneShotRole::Effect);
  // Makes the clip the source's main clip and starts it from the beginning, replacing the previous main clip.
  void Play(SourceId id, const AudioClip& clip);
  void Play(SourceId id);
  void Stop(SourceId id);     // the main clip; one-shots go on
  void StopAll(SourceId id);  // the main clip and every one-shot
  // True while the main clip or any one-shot still sounds on the source (muted or not).
  bool IsPlaying(SourceId id) const;
  int GetOneShotCount(SourceId id) const;

  // A stream on the source: sound that arrives while it plays (a video's), queued from the main thread and
  // mixed as it comes, at the source's volume and mute but always at pitch 1 (the sender's clock sets its
  // pace). At most kMaxStreamSeconds wait; past that the oldest samples go, so a stalled output never grows it.
  // A lead stream ducks, while it has samples, the sources ducked under this one (the music under a video).
  static constexpr double kMaxStreamSeconds = 2.0;
  void PushStream(SourceId id, std::span<const std::int16_t> interleavedStereo,
                  OneShotRole role = OneShotRole::Lead);
  // Drops what waits of the stream (the video ended or was closed).
  void EndStream(SourceId id);
  // Stereo frames of the stream waiting, and mixed so far.
  std::size_t GetStreamQueued(SourceId id) const;
  std::int64_t GetStreamPlayed(SourceId id) const;

  // While `key` sounds a lead one-shot (and is not muted), `ducked` glides to `gain` times its volume (attack
  // kDuckAttack seconds) and back once the lead has ended (kDuckRelease). gain 1 ends the ducking.
  static constexpr float kDuckAttack = 0.06f;
  static constexpr float kDuckRelease = 0.5f;
  void SetDucking(SourceId ducked, SourceId key, float gain);

  // Mixed samples up to the knee (about -0.9 dBFS) pass unchanged; beyond it they bend toward kSoftClipTop.
  static constexpr float kSoftClipKnee = 0.9f;
  static constexpr float kSoftClipTop = 0.9999f;  // never reached: a 16-bit output stays below 32767
  static float SoftClip(float sample);
  // Parts of the mix copied out for measuring it (before the soft clip), each 2 × frames floats or null: the
  // lead one-shots alone, and the beds (the sources that duck under a lead: music, ambience) alone.
  struct Taps {
    float* leads = nullptr;
    float* beds = nullptr;
  };
  // Renders `frames` stereo frames into out (2 × frames floats), overwriting it, each through SoftClip.
  void Mix(float* out, int frames);
  void Mix(float* out, int frames, const Taps& taps);
  std::int64_t GetMixedFrames() const;

  // Called after every play request on a live source (also for empty clips, which sound nothing); one listener.
  void SetPlayListener(PlayListener listener);

 private:
  struct Voice {
    AudioClip clip;
    double position = 0.0;  // in frames of the clip; advances by the pitch per output frame
    float volumeScale = 1.0f;
    float pan = 0.0f;
    OneShotRole role = OneShotRole::Effect;
  };
  struct Source {
    float volume = 1.0f;
    bool isMute = false;
    bool isLoop = false;
    float pitch = 1.0f;
    AudioClip clip;
    std::optional<Voice> main;
    std::vector<Voice> oneShots;
    SourceId duckKey = 0;   // the source this one ducks under; 0 for none
    float duckGain = 1.0f;  // level while the key sounds
    float duckLevel = 1.0f; // where the glide is now
    float duckFrom = 1.0f;  // where it was at the start of the block being mixed
    std::deque<float> stream;  // interleaved stereo, -1..1
    OneShotRole streamRole = OneShotRole::Lead;
    std::int64_t streamPlayed = 0;
  };

  Source* Find(SourceId id);
  const Source* Find(SourceId id) const;
  void Notify(std::optional<PlayRecord> record);
  void GlideDucking(int frames);
  void MixSource(Source& source, float* out, const Taps& taps, int frames);
  static void MixStream(Source& source, float gain, float gainEnd, float* out, const Taps& taps, int frames);
  bool IsLeadSounding(SourceId id) const;

  mutable std::mutex mutex_;
  std::map<SourceId, Source> sources_;  // ordered, so the sum is the same every run
  SourceId nextId_ = 1;
  std::int64_t mixedFrames_ = 0;
  PlayListener listener_;
};

}  // namespace engine
