#pragma once
// Seedable random numbers. Integer ranges exclude the upper bound; float ranges include it.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint32_t seed = 12345u) : generator_(seed) {}
  void Seed(uint32_t seed) { generator_.seed(seed); }

  // [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // [min, max], either order.
  float Range(float minInclusive, float maxInclusive);
  float Value() { return Range(0.f, 1.f); }

 private:
  std::mt19937 generator_;
};

}  // namespace engine
