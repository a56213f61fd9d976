// Sound files: the WAV decoder and the conversion to the mixer's format.
#include "engine/audio/AudioClip.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog quiet;
  const engine::AudioClip clip = engine::AudioClip::LoadWav("fuzz", {data, size});
  (void)clip.GetLength();
  return 0;
}
