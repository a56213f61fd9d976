#include "app/looks/AppIcon.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace app {
namespace {

// Shapes are laid out on a unit square (0,0 top left, 1,1 bottom right); distances are in the same units.
float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
  const glm::vec2 q = glm::abs(p - centre) - half + radius;
  return glm::length(glm::max(q, 0.f)) + std::min(std::max(q.x, q.y), 0.f) - radius;
}
float Circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
  const glm::vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
  return glm::length(p - (a + t * ab)) - halfWidth;
}

struct Colour {
  float r, g, b;
};
Colour Mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Paints one shape over the pixel by the share of the pixel it covers (pixel = one pixel in unit lengths).
void Over(Colour& colour, float& alpha, float distance, float pixel, Colour paint) {
  const float cover = std::clamp(0.5f - distance / pixel, 0.f, 1.f);
  colour = Mix(colour, paint, cover);
  alpha = std::max(alpha, cover);
}

// The stickman in a tuck: head, a bent back, thighs drawn up to the chest and shins folded back.
float Diver(glm::vec2 p) {
  constexpr float limb = 0.028f;
  const glm::vec2 hip{0.60f, 0.42f};
  const glm::vec2 shoulder{0.50f, 0.33f};
  const glm::vec2 knee{0.49f, 0.45f};
  float d = Circle(p, {0.52f, 0.235f}, 0.062f);
  d = std::min(d, Segment(p, shoulder, hip, limb));
  d = std::min(d, Segment(p, hip, knee, limb));
  d = std::min(d, Segment(p, knee, {0.56f, 0.54f}, limb));
  d = std::min(d, Segment(p, shoulder, {0.44f, 0.41f}, limb * 0.85f));
  d = std::min(d, Segment(p, {0.44f, 0.41f}, {0.50f, 0.47f}, limb * 0.85f));
  return d;
}

// The water line's small waves.
float Sea(glm::vec2 p) { return 0.70f + 0.018f * std::sin(p.x * 26.f) - p.y; }

}  // namespace

AppIconPixels AppIcon::Paint(int size) {
  size = std::clamp(size, 16, 1024);
  AppIconPixels out{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
  const float pixel = 1.f / static_cast<float>(size);
  const Colour skyTop{0.36f, 0.74f, 0.96f}, skyLow{0.80f, 0.93f, 1.f};
  const Colour seaTop{0.05f, 0.55f, 0.80f}, seaDeep{0.02f, 0.25f, 0.55f};
  const Colour board{0.95f, 0.62f, 0.20f}, post{0.55f, 0.36f, 0.20f}, ink{0.10f, 0.10f, 0.14f};
  const Colour foam{1.f, 1.f, 1.f};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const glm::vec2 p{(x + 0.5f) * pixel, (y + 0.5f) * pixel};
      const float tile = Box(p, {0.5f, 0.5f}, {0.47f, 0.47f}, 0.16f);
      Colour c = Mix(skyTop, skyLow, p.y);
      float ignored = 0.f;
      const float sea = Sea(p);
      Over(c, ignored, sea, pixel, Mix(seaTop, seaDeep, std::clamp((p.y - 0.7f) / 0.3f, 0.f, 1.f)));
      Over(c, ignored, std::abs(sea + 0.012f) - 0.008f, pixel, foam);
      Over(c, ignored, Box(p, {0.14f, 0.66f}, {0.035f, 0.14f}, 0.01f), pixel, post);
      Over(c, ignored, Box(p, {0.23f, 0.52f}, {0.20f, 0.022f}, 0.015f), pixel, board);
      // The turn's trail: a short white arc behind the diver.
      Over(c, ignored, std::max(std::abs(Circle(p, {0.53f, 0.40f}, 0.22f)) - 0.011f, 0.62f - p.x), pixel, foam);
      Over(c, ignored, Diver(p), pixel, ink);
      float alpha = 0.f;
      Colour unused{};
      Over(unused, alpha, tile, pixel, c);
      std::uint8_t* out4 = &out.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      out4[0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.f, 1.f) * 255.f));
      out4[1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.f, 1.f) * 255.f));
      out4[2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.f, 1.f) * 255.f));
      out4[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.f));
    }
  }
  return out;
}

engine::SurfacePtr AppIcon::MakeSurface(int size) {
  const AppIconPixels icon = Paint(size);
  return engine::MakeRgbaSurface(icon.size, icon.size, icon.rgba.data());
}

}  // namespace app
