#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Clamped(float value, float low, float high, float fallback) {
  if (!std::isfinite(value)) return fallback;
  return std::clamp(value, low, high);
}

// Renders one voice into out at the given pitch, linearly interpolating between neighbouring frames.
// Returns false once a non-looping voice has run past its last frame.
bool Render(std::span<const float> samples, double pitch, bool loop, float gain, float* out, int frames,
            double& position) {
  const auto count = static_cast<std::int64_t>(samples.size() / 2);
  for (int f = 0; f < frames; ++f) {
    if (position >= static_cast<double>(count)) {
      if (!loop) return false;
      position = std::fmod(position, static_cast<double>(count));
    }
    const auto index = static_cast<std::int64_t>(position);
    const auto frac = static_cast<float>(position - static_cast<double>(index));
    // Past the last frame a one-shot fades toward silence; a loop blends into its first frame (seamless).
    const std::int64_t next = index + 1 < count ? index + 1 : (loop ? 0 : -1);
    for (int c = 0; c < 2; ++c) {
      const float a = samples[static_cast<std::size_t>(index * 2 + c)];
      const float b = next >= 0 ? samples[static_cast<std::size_t>(next * 2 + c)] : 0.0f;
      out[f * 2 + c] += gain * (a + (b - a) * frac);
    }
    position += pitch;
  }
  return loop || position < static_cast<double>(count);
}

}  // namespace

SourceId AudioMixer::CreateSource() {
  std::lock_guard lock(mutex_);
  const SourceId id = nextId_++;
  sources_.emplace(id, Source{});
  return id;
}

void AudioMixer::DestroySource(SourceId id) {
  std::lock_guard lock(mutex_);
  sources_.erase(id);
}

bool AudioMixer::HasSource(SourceId id) const {
  std::lock_guard lock(mutex_);
  return Find(id) != nullptr;
}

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

void AudioMixer::SetClip(SourceId id, const AudioClip& clip) {
  std::lock_guard lock(mutex_);
  if (auto* s = Find(id)) s->clip = clip;
}

std::string AudioMixer::GetClipName(SourceId id) const {
  std::lock_guard lock(mutex_);
  const auto* s = Find(id);
  return s ? s->clip.GetName() : std::string();
}

void AudioMixer::PlayOneShot(SourceId id, const AudioClip& clip, float volumeScale) {
  std::optional<PlayRecord> record;
  {
    std::lock_guard lock(mutex_);
    auto* s = Find(id);
    if (!s) return;
    if (!clip.IsEmpty()) s->oneShots.push_back(Voice{clip, 0.0, Clamped(volumeScale, 0.0f, 16.0f, 1.0f)});
    record = PlayRecord{id, clip.GetName(), s->pitch, true, mixedFrames_};
  }
  Notify(std::move(record));
}

void AudioMixer::Play(SourceId id, const AudioClip& clip) {
  SetClip(id, clip);
  Play(id);
}

void AudioMixer::Play(SourceId id) {
  std::optional<PlayRecord> record;
  {
    std::lock_guard lock(mutex_);
    auto* s = Find(id);
    if (!s) return;
    s->main.reset();
    if (!s->clip.IsEmpty()) s->main = Voice{s->clip, 0.0, 1.0f};
    record = PlayRecord{id, s->clip.GetName(), s->pitch, false, mixedFrames_};
  }
  Notify(std::move(record));
}

void AudioMixer::Stop(SourceId id) {
  std::lock_guard lock(mutex_);
  if (auto* s = Find(id)) s->main.reset();
}

void AudioMixer::StopAll(SourceId id) {
  std::lock_guard lock(mutex_);
  if (auto* s = Find(id)) {
    s->main.reset();
    s->oneShots.clear();
  }
}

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
    listener = listener_;
  }
  if (record && listener) listener(*record);
}

void AudioMixer::MixSource(Source& source, float* out, int frames) {
  // Muted sources still advance so their clips end on time; they only add silence.
  const float gain = source.isMute ? 0.0f : source.volume;
  const double pitch = source.pitch;
  if (source.main) {
    if (!Render(source.main->clip.GetSamples(), pitch, source.isLoop, gain, out, frames, source.main->position))
      source.main.reset();
  }
  auto& shots = source.oneShots;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < shots.size(); ++i) {
    Voice& voice = shots[i];
    if (!Render(voice.clip.GetSamples(), pitch, false, gain * voice.volumeScale, out, frames, voice.position))
      continue;
    if (kept != i) shots[kept] = std::move(voice);
    ++kept;
  }
  shots.resize(kept);
}

void AudioMixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
  std::lock_guard lock(mutex_);
  for (auto& [id, source] : sources_) MixSource(source, out, frames);
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  mixedFrames_ += frames;
}

std::int64_t AudioMixer::GetMixedFrames() const {
  std::lock_guard lock(mutex_);
  return mixedFrames_;
}

}  // namespace engine
