/*
 * Renders the mixer on the caller's thread, in chunks of at most 1024 frames, for as much time as
 * it is given. While recording, each chunk is also appended to three buffers that stay equal in
 * length.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace engine {
namespace {
constexpr int ChunkFrames = 1024;
}

NullAudioDevice::NullAudioDevice(AudioMixer& mixer) : mixer_(mixer), scratch_(ChunkFrames * AudioClip::Channels) {
  mixer_.SetPlayListener([this](const PlayRecord& record) { records_.push_back(record); });
}

NullAudioDevice::~NullAudioDevice() { mixer_.SetPlayListener(nullptr); }

void NullAudioDevice::Update(double seconds) {
  if (!isPaused_) Advance(seconds);
}

void NullAudioDevice::Advance(double seconds) {
  // Written as a negation so that NaN is turned away too; it would otherwise stay in
  // pendingFrames_.
  if (!(seconds > 0.0)) return;
  pendingFrames_ += seconds * AudioClip::SampleRate;
  // 0.0125 s is 551.25 frames: 551 are rendered now and 0.25 waits for the next call.
  auto frames = static_cast<std::int64_t>(std::floor(pendingFrames_));
  pendingFrames_ -= static_cast<double>(frames);
  lastPeak_ = 0.0f;
  while (frames > 0) {
    const int chunk = static_cast<int>(std::min<std::int64_t>(frames, ChunkFrames));
    AudioMixer::Taps taps;
    if (isRecording_) {
      leadScratch_.resize(scratch_.size());
      bedScratch_.resize(scratch_.size());
      taps = {leadScratch_.data(), bedScratch_.data()};
    }
    mixer_.Mix(scratch_.data(), chunk, taps);
    for (int i = 0; i < chunk * AudioClip::Channels; ++i) lastPeak_ = std::max(lastPeak_, std::fabs(scratch_[i]));
    if (isRecording_) {
      // The last chunk may be shorter than the scratch buffer, whose tail still holds older
      // samples.
      recording_.insert(recording_.end(), scratch_.begin(), scratch_.begin() + chunk * AudioClip::Channels);
      leadRecording_.insert(leadRecording_.end(), leadScratch_.begin(),
                            leadScratch_.begin() + chunk * AudioClip::Channels);
      bedRecording_.insert(bedRecording_.end(), bedScratch_.begin(), bedScratch_.begin() + chunk * AudioClip::Channels);
    }
    frames -= chunk;
  }
}

}  // namespace engine
