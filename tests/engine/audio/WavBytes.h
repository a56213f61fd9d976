/*
 * Small helpers append little-endian numbers and four-character tags to a byte vector. MakeWav
 * calls them in file order, working out the sizes from the sample count before it writes the
 * header.
 */
#pragma once
// Builds small PCM WAV files in memory for the audio tests.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace audiotest {

inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Low byte first: 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  // Exactly four characters are read, so shorter names are padded with spaces, as in "fmt ".
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// 16-bit PCM; samples interleaved when channels is 2.
inline std::vector<std::uint8_t> MakeWav(int rate, int channels, const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> out;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, static_cast<std::uint16_t>(channels));
  PutU32(out, static_cast<std::uint32_t>(rate));
  PutU32(out, static_cast<std::uint32_t>(rate * channels * 2));
  PutU16(out, static_cast<std::uint16_t>(channels * 2));
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (auto s : samples) PutU16(out, static_cast<std::uint16_t>(s));
  return out;
}

inline std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace audiotest
