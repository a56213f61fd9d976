#pragma once
// Decodes an Ogg Vorbis file held in memory with the reference decoder (libvorbisfile) into 16-bit samples,
// refusing what a clip may not be before holding it: the same rate, channel and length limits as a WAV file.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::internal {

struct DecodedSound {
  std::vector<std::int16_t> samples;  // interleaved, `channels` per frame
  int channels = 0;
  int rate = 0;
  std::string error;  // empty when the file decoded
};

struct SoundLimits {
  int minRate = 8000;
  int maxRate = 192000;
  int maxChannels = 8;
  double maxSeconds = 600.0;
  // Decoded samples held at most, whatever the rate and channels: a few kilobytes of Vorbis can stand for
  // minutes of sound, so the limit is on what decoding makes, not on the file's size.
  std::size_t maxSamples = std::size_t{600} * 44100 * 2;
};

// Whether the bytes begin like an Ogg stream ("OggS").
bool LooksLikeOgg(std::span<const std::uint8_t> bytes);

DecodedSound DecodeOggVorbis(std::span<const std::uint8_t> bytes, const SoundLimits& limits);

}  // namespace engine::internal
