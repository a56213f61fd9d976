#pragma once

#include <cmath>

namespace app::sim {

// A figure for the simulator's JSON, rounded to 1/scale (scale 1000 keeps three decimals), so reports compare
// line by line across runs instead of differing in the last bits of a float.
inline double Rounded(double value, double scale) { return std::round(value * scale) / scale; }

}  // namespace app::sim
