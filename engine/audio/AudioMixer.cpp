/*
 * Keeps a table of sources behind one mutex and turns what sounds on them into blocks of
 * interleaved stereo float. Control calls change a source or add voices to it; Mix then settles
 * the ducking level of each source for the block, adds up its main clip, one-shots and stream, and
 * bends the sum through SoftClip. The private helpers that take or return a Source, and
 * GlideDucking and IsLeadSounding, rely on the caller holding the mutex. It is not recursive, so
 * they must not call the public locking methods. Notify is the exception: it locks for itself and
 * is called after the lock is released.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// std::clamp would let a NaN through, so non-finite input is replaced first. Setters that pass the
// current value as fallback thereby ignore such input.
float Clamped(float value, float low, float high, float fallback) {
  if (!std::isfinite(value)) return fallback;
  return std::clamp(value, low, high);
}

// The gains of a voice on the two sides: full on both in the middle, the far side fading out toward an edge.
struct SideGains {
  float left;
  float right;
};
// Expects pan in -1..1, since a gain would turn negative beyond that. A pan of 0.25 gives left
// 0.75 and right 1.
SideGains PanGains(float pan) {
  return {pan > 0.0f ? 1.0f - pan : 1.0f, pan < 0.0f ? 1.0f + pan : 1.0f};
}

// Reads frames of either storage of a clip.
struct FloatReader {
  std::span<const float> samples;
  float At(std::int64_t frame, int channel) const { return samples[static_cast<std::size_t>(frame * 2 + channel)]; }
};
struct PcmReader {
  std::span<const std::int16_t> samples;
  int channels;
  float At(std::int64_t frame, int channel) const {
    // Frame 5, right side: index 11 in a stereo clip, index 5 in a mono one, where both sides read
    // the same sample.
    const std::int64_t index = frame * channels + (channels == 2 ? channel : 0);
    return static_cast<float>(samples[static_cast<std::size_t>(index)]) * (1.0f / 32768.0f);
  }
};

// Renders one voice into out at the given pitch, linearly interpolating between neighbouring frames; the gain
// glides from gain to gainEnd over the block. Returns false once a non-looping voice has run past its last frame.
template <class Reader>
bool RenderFrames(const Reader& reader, std::int64_t count, double pitch, bool loop, float gain, float gainEnd,
                  SideGains sides, float* out, int frames, double& position) {
  // Dividing by frames leaves the last frame one step short of gainEnd, which is where the next
  // block's glide starts. From 1 to 0.5 over 5 frames gives 1, 0.9, 0.8, 0.7, 0.6.
  const float step = frames > 1 ? (gainEnd - gain) / static_cast<float>(frames) : 0.0f;
  for (int f = 0; f < frames; ++f) {
    if (position >= static_cast<double>(count)) {
      if (!loop) return false;
      // The remainder keeps the overshoot, so the loop stays in time: with 100 frames, position
      // 101.5 becomes 1.5. It also copes with a pitch step longer than the clip.
      position = std::fmod(position, static_cast<double>(count));
    }
    const auto index = static_cast<std::int64_t>(position);
    const auto frac = static_cast<float>(position - static_cast<double>(index));
    // Past the last frame a one-shot fades toward silence; a loop blends into its first frame (seamless).
    const std::int64_t next = index + 1 < count ? index + 1 : (loop ? 0 : -1);
    const float g = gain + step * static_cast<float>(f);
    for (int c = 0; c < 2; ++c) {
      const float a = reader.At(index, c);
      const float b = next >= 0 ? reader.At(next, c) : 0.0f;
      out[f * 2 + c] += g * (c == 0 ? sides.left : sides.right) * (a + (b - a) * frac);
    }
    position += pitch;
  }
  // A one-shot that ends exactly with the block is reported finished now, not one block later. At
  // pitch 0 the position stands still, so the voice stays alive.
  return loop || position < static_cast<double>(count);
}

// Picks the reader for whichever storage the clip fills and adds the voice to out. A clip with no
// samples returns false, which makes the caller drop the voice.
bool Render(const AudioClip& clip, double pitch, bool loop, float gain, float gainEnd, float pan, float* out,
            int frames, double& position) {
  const SideGains sides = PanGains(pan);
  if (!clip.GetFloatSamples().empty())
    return RenderFrames(FloatReader{clip.GetFloatSamples()}, clip.GetFrameCount(), pitch, loop, gain, gainEnd, sides,
                        out, frames, position);
  if (!clip.GetPcmSamples().empty())
    return RenderFrames(PcmReader{clip.GetPcmSamples(), clip.GetChannelCount()}, clip.GetFrameCount(), pitch, loop,
                        gain, gainEnd, sides, out, frames, position);
  return false;
}

}  // namespace

SourceId AudioMixer::CreateSource() {
  std::lock_guard lock(mutex_);
  // Ids count up from 1 and are not reused, so a stale id finds nothing and 0 is free to mean "no
  // duck key".
  const SourceId id = nextId_++;
  sources_.emplace(id, Source{});
  return id;
}

// Sources ducked under this one keep its id as their key. IsLeadSounding then finds no source for
// it, and they glide back to full level.
void AudioMixer::DestroySource(SourceId id) {
  std::lock_guard lock(mutex_);
  sources_.erase(id);
}

bool AudioMixer::HasSource(SourceId id) const {
  std::lock_guard lock(mutex_);
  return Find(id) != nullptr;
}

// The pointer is good only while the mutex is held, as DestroySource may erase the entry
// afterwards.
AudioMixer::Source* AudioMixer::Find(SourceId id) {
  auto it = sources_.find(id);
  return it == sources_.end() ? nullptr : &it->second;
}

const AudioMixer::Source* AudioMixer::Find(SourceId id) const {
  auto it = sources_.find(id);
  return it == sources_.end() ? nullptr : &it->second;
}

void AudioMixer::SetVolume(SourceId id, float volume) {
  std::lock_guard lock(mutex_);
  if (auto* s = Find(id)) s->volume = Clamped(volume, 0.0f, 1.0f, s->volume);
}

float AudioMixer::GetVolume(SourceId id) const {
  std::lock_guard lock(mutex_);
  const auto* s = Find(id);
  return s ? s->volume : 0.0f;
}

void AudioMixer::SetMute(SourceId id, bool mute) {
  std::lock_guard lock(mutex_);
  if (auto* s = Find(id)) s->isMute = mute;
}

bool AudioMixer::IsMute(SourceId id) const {
  std::lock_guard lock(mutex_);
  const auto* s = Find(id);
  return s && s->isMute;
}

void AudioMixer::SetLoop(SourceId id, bool loop) {
  std::lock_guard lock(mutex_);
  if (auto* s = Find(id)) s->isLoop = loop;
}

bool AudioMixer::IsLoop(SourceId id) const {
  std::lock_guard lock(mutex_);
  const auto* s = Find(id);
  return s && s->isLoop;
}

void AudioMixer::SetPitch(SourceId id, float pitch) {
  std::lock_guard lock(mutex_);
  if (auto* s = Find(id)) s->pitch = Clamped(pitch, 0.0f, MaxPitch, s->pitch);
}

float AudioMixer::GetPitch(SourceId id) const {
  std::lock_guard lock(mutex_);
  const auto* s = Find(id);
  return s ? s->pitch : 1.0f;
}

// A main clip already playing holds its own AudioClip in its voice, so it goes on unchanged until
// the next Play.
void AudioMixer::SetClip(SourceId id, const AudioClip& clip) {
  std::lock_guard lock(mutex_);
  if (auto* s = Find(id)) s->clip = clip;
}

std::string AudioMixer::GetClipName(SourceId id) const {
  std::lock_guard lock(mutex_);
  const auto* s = Find(id);
  return s ? s->clip.GetName() : std::string();
}

void AudioMixer::PlayOneShot(SourceId id, const AudioClip& clip, float volumeScale, float pan, OneShotRole role) {
  // Filled under the lock with the name, pitch and frame count of this moment, then handed on once
  // the lock is gone. It stays empty only on the early return, which skips Notify.
  std::optional<PlayRecord> record;
  {
    std::lock_guard lock(mutex_);
    auto* s = Find(id);
    if (!s) return;
    if (!clip.IsEmpty())
      s->oneShots.push_back(
          Voice{clip, 0.0, Clamped(volumeScale, 0.0f, 16.0f, 1.0f), Clamped(pan, -1.0f, 1.0f, 0.0f), role});
    record = PlayRecord{id, clip.GetName(), s->pitch, true, mixedFrames_};
  }
  Notify(std::move(record));
}

void AudioMixer::Play(SourceId id, const AudioClip& clip) {
  // Both calls lock for themselves, so holding the mutex here would deadlock.
  SetClip(id, clip);
  Play(id);
}

void AudioMixer::Play(SourceId id) {
  std::optional<PlayRecord> record;
  {
    std::lock_guard lock(mutex_);
    auto* s = Find(id);
    if (!s) return;
    // Cleared first so that playing an empty clip still ends the previous one.
    s->main.reset();
    // The role stays Effect, so a main clip does not duck other sources.
    if (!s->clip.IsEmpty()) s->main = Voice{s->clip, 0.0, 1.0f, 0.0f};
    record = PlayRecord{id, s->clip.GetName(), s->pitch, false, mixedFrames_};
  }
  Notify(std::move(record));
}

void AudioMixer::Stop(SourceId id) {
  std::lock_guard lock(mutex_);
  if (auto* s = Find(id)) s->main.reset();
}

// A queued stream is left alone; EndStream drops that.
void AudioMixer::StopAll(SourceId id) {
  std::lock_guard lock(mutex_);
  if (auto* s = Find(id)) {
    s->main.reset();
    s->oneShots.clear();
  }
}

// Voices that run out are removed while mixing, so this stays true until the block that finishes
// them. A stream does not count.
bool AudioMixer::IsPlaying(SourceId id) const {
  std::lock_guard lock(mutex_);
  const auto* s = Find(id);
  return s && (s->main.has_value() || !s->oneShots.empty());
}

int AudioMixer::GetOneShotCount(SourceId id) const {
  std::lock_guard lock(mutex_);
  const auto* s = Find(id);
  return s ? static_cast<int>(s->oneShots.size()) : 0;
}

void AudioMixer::SetPlayListener(PlayListener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

// Runs outside the lock so that a listener may call back into the mixer.
void AudioMixer::Notify(std::optional<PlayRecord> record) {
  PlayListener listener;
  {
    std::lock_guard lock(mutex_);
    // The copy keeps the callable alive during the call even if SetPlayListener replaces it
    // meanwhile.
    listener = listener_;
  }
  if (record && listener) listener(*record);
}

void AudioMixer::SetDucking(SourceId ducked, SourceId key, float gain) {
  std::lock_guard lock(mutex_);
  auto* s = Find(ducked);
  if (!s || key == ducked) return;
  s->duckGain = Clamped(gain, 0.0f, 1.0f, 1.0f);
  // Clearing the key leaves duckLevel where it is, so the source glides back to full level instead
  // of jumping. A non-finite gain counts as 1 and also ends the ducking.
  s->duckKey = s->duckGain < 1.0f ? key : 0;
}

bool AudioMixer::IsLeadSounding(SourceId id) const {
  const Source* s = Find(id);
  if (!s || s->isMute || s->volume <= 0.0f) return false;
  if (!s->stream.empty() && s->streamRole == OneShotRole::Lead) return true;
  return std::any_of(s->oneShots.begin(), s->oneShots.end(), [](const Voice& v) { return v.role == OneShotRole::Lead; });
}

// The ducking glide for the coming block, for every source before any is mixed (a lead that ends inside the
// block still counts): toward the duck gain while the key sounds a lead, back to 1 after.
void AudioMixer::GlideDucking(int frames) {
  for (auto& [id, source] : sources_) {
    source.duckFrom = source.duckLevel;
    // The exact comparison with 1 works because the glide snaps to its target once it is within
    // 0.001; the exponential alone would only creep toward it.
    if (!source.duckKey && source.duckLevel == 1.0f) continue;
    const float target = source.duckKey && IsLeadSounding(source.duckKey) ? source.duckGain : 1.0f;
    const float seconds = static_cast<float>(frames) / AudioClip::SampleRate;
    const float tau = target < source.duckLevel ? kDuckAttack : kDuckRelease;
    // The exponential makes the glide's speed independent of the block size. For 441 frames (0.01
    // s) falling from 1 toward 0.5 with the 0.06 s attack, the factor is about 0.154 and the level
    // becomes about 0.923.
    source.duckLevel += (target - source.duckLevel) * (1.0f - std::exp(-seconds / tau));
    if (std::abs(source.duckLevel - target) < 1e-3f) source.duckLevel = target;  // 0.01 dB: done
  }
}

void AudioMixer::MixSource(Source& source, float* out, const Taps& taps, int frames) {
  const float from = source.duckFrom;
  // Muted sources still advance so their clips end on time; they only add silence.
  const float base = source.isMute ? 0.0f : source.volume;
  const float gain = base * from, gainEnd = base * source.duckLevel;
  const double pitch = source.pitch;
  if (source.main) {
    // The tap must be rendered before the voice itself, because the render into out moves the
    // stored position on.
    if (taps.beds && source.duckKey) {
      double position = source.main->position;  // the same stretch again, into the beds' buffer
      Render(source.main->clip, pitch, source.isLoop, gain, gainEnd, source.main->pan, taps.beds, frames, position);
    }
    if (!Render(source.main->clip, pitch, source.isLoop, gain, gainEnd, source.main->pan, out, frames,
                source.main->position))
      source.main.reset();
  }
  auto& shots = source.oneShots;
  // Voices still sounding are packed to the front in their order. If the second of three ends, the
  // third moves into its slot and the resize cuts the list to two.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < shots.size(); ++i) {
    Voice& voice = shots[i];
    if (taps.leads && voice.role == OneShotRole::Lead) {
      double position = voice.position;  // the same stretch again, into the leads' buffer
      Render(voice.clip, pitch, false, gain * voice.volumeScale, gainEnd * voice.volumeScale, voice.pan, taps.leads,
             frames, position);
    }
    if (!Render(voice.clip, pitch, false, gain * voice.volumeScale, gainEnd * voice.volumeScale, voice.pan, out,
                frames, voice.position))
      continue;
    if (kept != i) shots[kept] = std::move(voice);
    ++kept;
  }
  shots.resize(kept);
  MixStream(source, gain, gainEnd, out, taps, frames);
}

float AudioMixer::SoftClip(float sample) {
  // One NaN or infinity from a clip becomes a silent sample instead of reaching the output.
  if (!std::isfinite(sample)) return 0.0f;
  const float magnitude = std::abs(sample);
  if (magnitude <= kSoftClipKnee) return sample;
  // tanh meets the straight line at the knee with the same slope, so the bend is smooth.
  const float room = kSoftClipTop - kSoftClipKnee;
  // An input of 1.2 gives about 0.9994. The min guards the top against float rounding when tanh
  // comes out as 1.
  const float bent = std::min(kSoftClipKnee + room * std::tanh((magnitude - kSoftClipKnee) / room), kSoftClipTop);
  return sample < 0.0f ? -bent : bent;
}

void AudioMixer::Mix(float* out, int frames) { Mix(out, frames, Taps{}); }

void AudioMixer::Mix(float* out, int frames, const Taps& taps) {
  if (frames <= 0) return;
  const auto samples = static_cast<std::ptrdiff_t>(frames) * 2;
  // Voices are added onto the buffers, so these must start at zero. They belong to the caller, so
  // clearing them needs no lock.
  std::fill(out, out + samples, 0.0f);
  for (float* tap : {taps.leads, taps.beds})
    if (tap) std::fill(tap, tap + samples, 0.0f);
  std::lock_guard lock(mutex_);
  // Has to finish for the whole table before any source is mixed: mixing removes ended one-shots
  // and consumes streams, which would change what IsLeadSounding reports.
  GlideDucking(frames);
  for (auto& [id, source] : sources_) MixSource(source, out, taps, frames);
  for (int i = 0; i < frames * 2; ++i) out[i] = SoftClip(out[i]);
  mixedFrames_ += frames;
}

void AudioMixer::MixStream(Source& source, float gain, float gainEnd, float* out, const Taps& taps, int frames) {
  auto& stream = source.stream;
  // With 441 frames wanted and 300 waiting, 300 are mixed and the stream adds nothing to the other
  // 141.
  const int count = std::min(frames, static_cast<int>(stream.size() / 2));
  if (count <= 0) return;
  float* lead = source.streamRole == OneShotRole::Lead ? taps.leads : nullptr;
  // Spread over the whole block, not just count, so the stream follows the same gain curve as the
  // source's clips.
  const float step = frames > 1 ? (gainEnd - gain) / static_cast<float>(frames) : 0.0f;
  for (int f = 0; f < count; ++f) {
    const float g = gain + step * static_cast<float>(f);
    for (int c = 0; c < 2; ++c) {
      const float sample = g * stream[static_cast<std::size_t>(f * 2 + c)];
      out[f * 2 + c] += sample;
      if (lead) lead[f * 2 + c] += sample;
    }
  }
  stream.erase(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(count) * 2);
  // Muted frames count as played too, but samples cut by the cap in PushStream do not.
  source.streamPlayed += count;
}

void AudioMixer::PushStream(SourceId id, std::span<const std::int16_t> interleavedStereo, OneShotRole role) {
  std::lock_guard lock(mutex_);
  Source* s = Find(id);
  if (!s) return;
  // The role belongs to the whole queue, so samples already waiting take it on as well.
  s->streamRole = role;
  // Clearing the lowest bit drops an unpaired last value: 7 samples become 6. The queue thus holds
  // an even number, and left and right cannot swap.
  const std::size_t usable = interleavedStereo.size() & ~std::size_t{1};  // whole frames only
  for (std::size_t i = 0; i < usable; ++i)
    s->stream.push_back(static_cast<float>(interleavedStereo[i]) * (1.0f / 32768.0f));
  const auto cap = static_cast<std::size_t>(kMaxStreamSeconds * AudioClip::SampleRate) * 2;
  // The cap is 2 s × 44100 × 2 = 176400 floats. Queue and cap are both even, so the cut from the
  // front removes whole frames.
  if (s->stream.size() > cap)
    s->stream.erase(s->stream.begin(), s->stream.begin() + static_cast<std::ptrdiff_t>(s->stream.size() - cap));
}

// The played count is kept, so it runs on across successive streams of the same source.
void AudioMixer::EndStream(SourceId id) {
  std::lock_guard lock(mutex_);
  if (Source* s = Find(id)) s->stream.clear();
}

std::size_t AudioMixer::GetStreamQueued(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = Find(id);
  return s ? s->stream.size() / 2 : 0;
}

std::int64_t AudioMixer::GetStreamPlayed(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = Find(id);
  return s ? s->streamPlayed : 0;
}

std::int64_t AudioMixer::GetMixedFrames() const {
  std::lock_guard lock(mutex_);
  return mixedFrames_;
}

}  // namespace engine
