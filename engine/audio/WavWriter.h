#pragma once
// Writes interleaved stereo float samples at the mixer's rate as a 32-bit float WAV file (what sox and other
// tools read), so a recorded mix keeps any sample beyond full scale visible to the measurement.
#include <span>
#include <string>

namespace engine {

// False (with one error in the log) when the file cannot be written.
bool WriteStereoFloatWav(const std::string& path, std::span<const float> samples);

}  // namespace engine
