// Sound files in Ogg Vorbis: libvorbisfile's decoding through our memory reader, the limits, the conversion.
#include "engine/audio/AudioClip.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog quiet;
  const engine::AudioClip clip = engine::AudioClip::LoadOgg("fuzz", {data, size});
  (void)clip.GetPeak();
  return 0;
}
