#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Frees SDL's WAV buffer on every path out of the decoder.
struct WavBuffer {
  Uint8* data = nullptr;
  Uint32 length = 0;
  ~WavBuffer() { SDL_FreeWAV(data); }
};

AudioClip Fail(const std::string& name, std::string_view reason) {
  Log::Error(fmt::format("audio: cannot load sound \"{}\": {}", name, reason));
  // Keeps the name so that a missing cue still shows up by name wherever plays are recorded.
  return AudioClip(name, {});
}

// Converts whatever format, channel count and rate the file has to float stereo at the mixer's rate.
// SDL_AudioCVT converts the whole buffer at once; SDL_AudioStream's flush drops the resampler's last ~512 frames.
bool ConvertToMixerFormat(const SDL_AudioSpec& sourceFormat, const WavBuffer& wav, std::vector<float>& out) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, sourceFormat.format, sourceFormat.channels, sourceFormat.freq, AUDIO_F32SYS,
                        AudioClip::Channels, AudioClip::SampleRate) < 0)
    return false;
  std::vector<Uint8> buffer(static_cast<std::size_t>(wav.length) * static_cast<std::size_t>(cvt.len_mult));
  std::copy(wav.data, wav.data + wav.length, buffer.begin());
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(wav.length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
  const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : wav.length;
  out.resize(bytes / sizeof(float));
  std::memcpy(out.data(), buffer.data(), out.size() * sizeof(float));
  return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples) : name_(std::move(name)) {
  if (samples.size() % Channels != 0) samples.pop_back();
  samples_ = std::make_shared<const std::vector<float>>(std::move(samples));
}

std::int64_t AudioClip::GetFrameCount() const {
  return samples_ ? static_cast<std::int64_t>(samples_->size() / Channels) : 0;
}

std::span<const float> AudioClip::GetSamples() const {
  if (!samples_) return {};
  return std::span<const float>(*samples_);
}

AudioClip AudioClip::LoadWav(std::string name, std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return Fail(name, "no data");
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return Fail(name, SDL_GetError());
  SDL_AudioSpec sourceFormat{};
  WavBuffer wav;
  // freesrc = 1: SDL closes the reader whether or not decoding succeeds.
  if (!SDL_LoadWAV_RW(rw, 1, &sourceFormat, &wav.data, &wav.length)) return Fail(name, SDL_GetError());
  std::vector<float> samples;
  if (!ConvertToMixerFormat(sourceFormat, wav, samples)) return Fail(name, SDL_GetError());
  return AudioClip(std::move(name), std::move(samples));
}

AudioClip AudioClip::LoadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  AudioClip clip;
  if (file) {
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    clip = LoadWav(path, bytes);
  } else {
    clip = Fail(path, "cannot open the file");
  }
  clip.name_ = std::filesystem::path(path).stem().string();
  return clip;
}

}  // namespace engine
