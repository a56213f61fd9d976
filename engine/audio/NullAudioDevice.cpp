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
  if (!(seconds > 0.0)) return;
  pendingFrames_ += seconds * AudioClip::SampleRate;
  auto frames = static_cast<std::int64_t>(std::floor(pendingFrames_));
  pendingFrames_ -= static_cast<double>(frames);
  lastPeak_ = 0.0f;
  while (frames > 0) {
    const int chunk = static_cast<int>(std::min<std::int64_t>(frames, ChunkFrames));
    mixer_.Mix(scratch_.data(), chunk);
    for (int i = 0; i < chunk * AudioClip::Channels; ++i) lastPeak_ = std::max(lastPeak_, std::fabs(scratch_[i]));
    frames -= chunk;
  }
}

}  // namespace engine
