/*
 * Draws integers and floats within given bounds from one shared generator, so each call moves the
 * sequence on for both.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(generator_);
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (minInclusive > maxInclusive) std::swap(minInclusive, maxInclusive);
  // 24 random bits over [0, 1] inclusive of both ends.
  const uint32_t bits = generator_() >> 8;
  // The largest draw, 16777215, is divided by itself, so t reaches exactly 1.
  const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
  return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace engine
