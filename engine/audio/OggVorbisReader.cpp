#include "engine/audio/internal/OggVorbisReader.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace engine::internal {
namespace {

// The decoder reads through these callbacks from a span: no file, no copy of the compressed bytes.
struct MemoryStream {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

std::size_t ReadStream(void* into, std::size_t size, std::size_t count, void* stream) {
  auto& s = *static_cast<MemoryStream*>(stream);
  if (size == 0) return 0;
  const std::size_t wanted = std::min(count, (s.bytes.size() - s.at) / size);
  std::memcpy(into, s.bytes.data() + s.at, wanted * size);
  s.at += wanted * size;
  return wanted;
}

int SeekStream(void* stream, ogg_int64_t offset, int whence) {
  auto& s = *static_cast<MemoryStream*>(stream);
  const auto size = static_cast<ogg_int64_t>(s.bytes.size());
  ogg_int64_t to = offset;
  if (whence == SEEK_CUR) to += static_cast<ogg_int64_t>(s.at);
  if (whence == SEEK_END) to += size;
  if (to < 0 || to > size) return -1;
  s.at = static_cast<std::size_t>(to);
  return 0;
}

long TellStream(void* stream) { return static_cast<long>(static_cast<MemoryStream*>(stream)->at); }

// Closes the decoder on every path out.
struct VorbisFile {
  OggVorbis_File file{};
  bool open = false;
  ~VorbisFile() {
    if (open) ov_clear(&file);
  }
};

std::string CheckFormat(const vorbis_info& info, const SoundLimits& limits) {
  if (info.rate < limits.minRate || info.rate > limits.maxRate)
    return fmt::format("sample rate {} Hz is outside {}..{}", info.rate, limits.minRate, limits.maxRate);
  if (info.channels < 1 || info.channels > limits.maxChannels)
    return fmt::format("{} channels is outside 1..{}", info.channels, limits.maxChannels);
  return {};
}

}  // namespace

bool LooksLikeOgg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

DecodedSound DecodeOggVorbis(std::span<const std::uint8_t> bytes, const SoundLimits& limits) {
  DecodedSound out;
  MemoryStream stream{bytes};
  VorbisFile vorbis;
  const ov_callbacks callbacks{ReadStream, SeekStream, nullptr, TellStream};
  if (ov_open_callbacks(&stream, &vorbis.file, nullptr, 0, callbacks) != 0) {
    out.error = "not an Ogg Vorbis stream";
    return out;
  }
  vorbis.open = true;
  const vorbis_info* info = ov_info(&vorbis.file, -1);
  if (!info) {
    out.error = "the stream has no Vorbis header";
    return out;
  }
  if (out.error = CheckFormat(*info, limits); !out.error.empty()) return out;
  out.channels = info->channels;
  out.rate = static_cast<int>(info->rate);
  // The length is counted while decoding, not taken from the header or the last page, which a damaged file
  // may state as anything: decoding stops as soon as the limit is passed.
  const std::size_t maxSamples = std::min(limits.maxSamples, static_cast<std::size_t>(limits.maxSeconds * out.rate) *
                                                                 static_cast<std::size_t>(out.channels));
  // The length the stream states sizes the buffer once instead of letting it grow by doubling. It is only
  // believed up to the limit and up to 32 samples a byte of the file (the game's files hold 6 to 9), so a
  // few damaged bytes that claim an hour cannot reserve much; what is decoded below is counted as it comes.
  if (const ogg_int64_t stated = ov_pcm_total(&vorbis.file, -1); stated > 0) {
    const std::size_t believable = std::min(maxSamples, bytes.size() * 32);
    const auto frames = static_cast<std::uint64_t>(stated);
    const std::size_t perChannel = believable / static_cast<std::size_t>(out.channels);
    out.samples.reserve(frames < perChannel ? static_cast<std::size_t>(frames) * out.channels : believable);
  }
  char buffer[8192];
  for (int link = 0;;) {
    // Little-endian (0), 16-bit (2), signed (1): the byte order of the platforms the game runs on.
    const long got = ov_read(&vorbis.file, buffer, sizeof buffer, 0, 2, 1, &link);
    if (got == OV_HOLE) continue;  // a gap in the data: the decoder goes on after it, as a player would
    if (got < 0) {
      out.error = fmt::format("the stream is damaged (decoder error {})", got);
      return out;
    }
    if (got == 0) break;
    // A chained file may change its format between links; the clip has one format.
    const vorbis_info* now = ov_info(&vorbis.file, link);
    if (!now || now->channels != out.channels || now->rate != out.rate) {
      out.error = "the stream changes its sample rate or channels part way";
      return out;
    }
    const std::size_t count = static_cast<std::size_t>(got) / sizeof(std::int16_t);
    if (out.samples.size() + count > maxSamples) {
      out.error = fmt::format("longer than {:.0f} s", limits.maxSeconds);
      return out;
    }
    const std::size_t at = out.samples.size();
    out.samples.resize(at + count);
    std::memcpy(out.samples.data() + at, buffer, count * sizeof(std::int16_t));
  }
  out.samples.resize(out.samples.size() - out.samples.size() % static_cast<std::size_t>(out.channels));
  return out;
}

}  // namespace engine::internal
