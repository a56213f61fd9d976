/*
 * Writes a 44-byte header followed by the samples, building each number from shifts, low byte
 * first, so the byte order of the machine does not matter.
 */
#include "engine/audio/WavWriter.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

void Put32(std::ofstream& out, std::uint32_t v) {
  const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                         static_cast<char>(v >> 24)};
  out.write(bytes, 4);
}
void Put16(std::ofstream& out, std::uint16_t v) {
  const char bytes[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
  out.write(bytes, 2);
}

}  // namespace

bool WriteStereoFloatWav(const std::string& path, std::span<const float> samples) {
  std::ofstream out(path, std::ios::binary);
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(float));
  constexpr std::uint16_t kFloatFormat = 3;
  constexpr std::uint16_t kChannels = AudioClip::Channels;
  out.write("RIFF", 4);
  // Counts the bytes after this field: 36 of header plus the samples. Ten stereo frames are 80
  // bytes, which gives 116.
  Put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, kFloatFormat);
  Put16(out, kChannels);
  Put32(out, AudioClip::SampleRate);
  // Bytes per second: 44100 frames of 2 channels at 4 bytes each, 352800. The next field is the 8
  // bytes of one frame.
  Put32(out, AudioClip::SampleRate * kChannels * sizeof(float));
  Put16(out, kChannels * sizeof(float));
  Put16(out, 32);
  out.write("data", 4);
  Put32(out, dataBytes);
  for (float s : samples) {  // little-endian IEEE floats, whatever the machine
    std::uint32_t bits;
    static_assert(sizeof bits == sizeof s);
    std::memcpy(&bits, &s, sizeof bits);
    Put32(out, bits);
  }
  // A stream that failed to open stays failed through the writes, so it is caught here.
  if (!out) {
    Log::Error("audio: cannot write the recording " + path);
    return false;
  }
  return true;
}

}  // namespace engine
