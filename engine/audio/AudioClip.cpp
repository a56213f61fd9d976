#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/audio/internal/OggVorbisReader.h"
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

// What a clip may be, checked before any conversion: SDL sizes its conversion buffer from the rate ratio, so a
// rate field of 1 asks for gigabytes, and a long clip at the mixer's rate would hold the whole file in memory.
constexpr int MinSourceRate = 8000;
constexpr int MaxSourceRate = 192000;
constexpr int MaxSourceChannels = 8;
// Ten minutes at the mixer's rate: about 106 MB of 16-bit stereo, far above any cue or music track of the game.
constexpr double MaxSeconds = 600.0;
// The conversion buffer (input bytes times SDL's growth factor) is refused above this size.
constexpr std::size_t MaxConversionBytes = std::size_t{512} << 20;

std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}
std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// The encodings a clip may use: plain PCM, float, A-law and mu-law, whose decoded size follows from the file's
// size. SDL's decoders of the compressed encodings (ADPCM and others) size their output from header fields and
// asked for 3.8 GB on a damaged file; the game ships PCM only.
bool IsAcceptedEncoding(std::uint16_t tag) { return tag == 1 || tag == 3 || tag == 6 || tag == 7; }

// Where the chunks begin: after "RIFF <size> WAVE", or after a bare "WAVE" (SDL reads files whose RIFF header
// is missing); 0 for anything else, which is not a WAV file.
std::size_t FirstChunk(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
    return 12;
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "WAVE", 4) == 0) return 4;
  return 0;
}

// Looks at the file's "fmt " chunk before SDL decodes anything; empty when it is fit.
std::string CheckWavHeader(std::span<const std::uint8_t> bytes) {
  const std::size_t first = FirstChunk(bytes);
  if (first == 0) return "not a RIFF WAVE file";
  for (std::size_t at = first; at + 8 <= bytes.size();) {
    const std::uint32_t size = ReadU32(bytes, at + 4);
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
      if (size < 16 || at + 8 + 16 > bytes.size()) return "the format chunk is too short";
      std::uint16_t tag = ReadU16(bytes, at + 8);
      if (tag == 0xFFFE && size >= 40 && at + 8 + 26 <= bytes.size()) tag = ReadU16(bytes, at + 8 + 24);  // extensible
      if (!IsAcceptedEncoding(tag)) return fmt::format("encoding {:#x} is not PCM, float, A-law or mu-law", tag);
      const std::uint16_t channels = ReadU16(bytes, at + 10);
      const std::uint32_t rate = ReadU32(bytes, at + 12);
      if (rate < static_cast<std::uint32_t>(MinSourceRate) || rate > static_cast<std::uint32_t>(MaxSourceRate))
        return fmt::format("sample rate {} Hz is outside {}..{}", rate, MinSourceRate, MaxSourceRate);
      if (channels < 1 || channels > MaxSourceChannels)
        return fmt::format("{} channels is outside 1..{}", channels, MaxSourceChannels);
      return {};
    }
    at += 8 + static_cast<std::size_t>(size) + (size & 1);  // chunks are padded to even sizes
  }
  return {};
}

// SDL allocates a chunk's declared size before reading it, so a size field of 4 GB in a 2 KB file asks for
// 4 GB. A chunk (the RIFF one too) that claims more than the file holds is cut to what is there, as a
// recording cut short would be read; returns the repaired copy, or nothing when every size was honest.
std::optional<std::vector<std::uint8_t>> CutOversizedChunks(std::span<const std::uint8_t> bytes) {
  const std::size_t first = FirstChunk(bytes);
  if (first == 0) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> repaired;
  auto cut = [&](std::size_t sizeAt, std::size_t available) {
    if (!repaired) repaired.emplace(bytes.begin(), bytes.end());
    const auto value = static_cast<std::uint32_t>(available);
    for (int i = 0; i < 4; ++i) (*repaired)[sizeAt + i] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  if (first == 12 && ReadU32(bytes, 4) > bytes.size() - 8) cut(4, bytes.size() - 8);
  for (std::size_t at = first; at + 8 <= bytes.size();) {
    const std::uint32_t size = ReadU32(bytes, at + 4);
    const std::size_t available = bytes.size() - at - 8;
    if (size > available) {
      cut(at + 4, available);
      break;
    }
    at += 8 + static_cast<std::size_t>(size) + (size & 1);
  }
  return repaired;
}

std::string CheckSourceFormat(const SDL_AudioSpec& format, std::uint32_t dataBytes) {
  if (format.freq < MinSourceRate || format.freq > MaxSourceRate)
    return fmt::format("sample rate {} Hz is outside {}..{}", format.freq, MinSourceRate, MaxSourceRate);
  if (format.channels < 1 || format.channels > MaxSourceChannels)
    return fmt::format("{} channels is outside 1..{}", format.channels, MaxSourceChannels);
  const std::size_t frameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format.format) / 8) * format.channels;
  if (frameBytes == 0) return "unknown sample size";
  const double seconds = static_cast<double>(dataBytes / frameBytes) / format.freq;
  if (seconds > MaxSeconds) return fmt::format("{:.0f} s is longer than {:.0f} s", seconds, MaxSeconds);
  return {};
}

// Converts whatever format and rate the file has to 16-bit samples at the mixer's rate, keeping mono as mono
// (more than two channels are folded to stereo). SDL_AudioCVT converts the whole buffer at once;
// SDL_AudioStream's flush drops the resampler's last ~512 frames.
std::string ConvertToMixerFormat(const SDL_AudioSpec& sourceFormat, const Uint8* data, Uint32 length,
                                 std::vector<std::int16_t>& out, int& channels) {
  channels = sourceFormat.channels == 1 ? 1 : AudioClip::Channels;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, sourceFormat.format, sourceFormat.channels, sourceFormat.freq, AUDIO_S16SYS,
                        static_cast<Uint8>(channels), AudioClip::SampleRate) < 0)
    return SDL_GetError();
  if (cvt.len_mult < 1 || static_cast<std::size_t>(length) > MaxConversionBytes / cvt.len_mult)
    return "the conversion would need too much memory";
  if (length == 0) return {};  // no samples: an empty clip, and no copy from SDL's (possibly null) buffer
  std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
  std::copy(data, data + length, buffer.begin());
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return SDL_GetError();
  const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
  out.resize(std::min(bytes, buffer.size()) / sizeof(std::int16_t));
  if (!out.empty()) std::memcpy(out.data(), buffer.data(), out.size() * sizeof(std::int16_t));
  return {};
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples) : name_(std::move(name)) {
  if (samples.size() % Channels != 0) samples.pop_back();
  frames_ = static_cast<std::int64_t>(samples.size() / Channels);
  floats_ = std::make_shared<const std::vector<float>>(std::move(samples));
}

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels) : name_(std::move(name)) {
  if (channels != 1 && channels != 2) return;
  channels_ = channels;
  samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
  frames_ = static_cast<std::int64_t>(samples.size()) / channels;
  pcm_ = std::make_shared<const std::vector<std::int16_t>>(std::move(samples));
}

float AudioClip::GetSample(std::int64_t frame, int channel) const {
  if (frame < 0 || frame >= frames_) return 0.f;
  if (floats_) return (*floats_)[static_cast<std::size_t>(frame * Channels + (channel ? 1 : 0))];
  const std::int64_t index = frame * channels_ + (channels_ == 2 && channel ? 1 : 0);
  return static_cast<float>((*pcm_)[static_cast<std::size_t>(index)]) * (1.f / 32768.f);
}

float AudioClip::GetPeak() const {
  float peak = 0.f;
  if (floats_)
    for (float s : *floats_) peak = std::max(peak, std::abs(s));
  if (pcm_)
    for (std::int16_t s : *pcm_) peak = std::max(peak, std::abs(static_cast<float>(s)) * (1.f / 32768.f));
  return peak;
}

std::size_t AudioClip::GetByteSize() const {
  return (floats_ ? floats_->size() * sizeof(float) : 0) + (pcm_ ? pcm_->size() * sizeof(std::int16_t) : 0);
}

bool AudioClip::SharesSamplesWith(const AudioClip& other) const {
  return (floats_ && floats_ == other.floats_) || (pcm_ && pcm_ == other.pcm_);
}

std::span<const float> AudioClip::GetFloatSamples() const {
  return floats_ ? std::span<const float>(*floats_) : std::span<const float>();
}

std::span<const std::int16_t> AudioClip::GetPcmSamples() const {
  return pcm_ ? std::span<const std::int16_t>(*pcm_) : std::span<const std::int16_t>();
}

AudioClip AudioClip::LoadWav(std::string name, std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return Fail(name, "no data");
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return Fail(name, "the file is too large");
  if (const std::string unfit = CheckWavHeader(bytes); !unfit.empty()) return Fail(name, unfit);
  const std::optional<std::vector<std::uint8_t>> repaired = CutOversizedChunks(bytes);
  if (repaired) bytes = *repaired;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return Fail(name, SDL_GetError());
  SDL_AudioSpec sourceFormat{};
  WavBuffer wav;
  // freesrc = 1: SDL closes the reader whether or not decoding succeeds.
  if (!SDL_LoadWAV_RW(rw, 1, &sourceFormat, &wav.data, &wav.length)) return Fail(name, SDL_GetError());
  if (const std::string unfit = CheckSourceFormat(sourceFormat, wav.length); !unfit.empty()) return Fail(name, unfit);
  std::vector<std::int16_t> samples;
  int channels = Channels;
  if (const std::string failed = ConvertToMixerFormat(sourceFormat, wav.data, wav.length, samples, channels);
      !failed.empty())
    return Fail(name, failed);
  return AudioClip(std::move(name), std::move(samples), channels);
}

AudioClip AudioClip::LoadOgg(std::string name, std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return Fail(name, "no data");
  const internal::SoundLimits limits{MinSourceRate, MaxSourceRate, MaxSourceChannels, MaxSeconds};
  internal::DecodedSound decoded = internal::DecodeOggVorbis(bytes, limits);
  if (!decoded.error.empty()) return Fail(name, decoded.error);
  // Vorbis files of the game are written at the mixer's rate in mono or stereo and are kept as decoded;
  // anything else goes through the same conversion as a WAV file.
  if (decoded.rate == SampleRate && decoded.channels <= Channels)
    return AudioClip(std::move(name), std::move(decoded.samples), decoded.channels);
  SDL_AudioSpec format{};
  format.freq = decoded.rate;
  format.format = AUDIO_S16SYS;
  format.channels = static_cast<Uint8>(decoded.channels);
  const auto length = decoded.samples.size() * sizeof(std::int16_t);
  if (length > MaxConversionBytes) return Fail(name, "the conversion would need too much memory");
  std::vector<std::int16_t> samples;
  int channels = Channels;
  if (const std::string failed =
          ConvertToMixerFormat(format, reinterpret_cast<const Uint8*>(decoded.samples.data()),
                               static_cast<Uint32>(length), samples, channels);
      !failed.empty())
    return Fail(name, failed);
  return AudioClip(std::move(name), std::move(samples), channels);
}

AudioClip AudioClip::Load(std::string name, std::span<const std::uint8_t> bytes) {
  if (internal::LooksLikeOgg(bytes)) return LoadOgg(std::move(name), bytes);
  return LoadWav(std::move(name), bytes);
}

AudioClip AudioClip::LoadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  AudioClip clip;
  if (file) {
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    clip = Load(path, bytes);
  } else {
    clip = Fail(path, "cannot open the file");
  }
  clip.name_ = std::filesystem::path(path).stem().string();
  return clip;
}

}  // namespace engine
