#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/WorldDrawList.h"

namespace {

glm::quat Euler(float x, float y, float z) {
  // The engine's order: z first, then x, then y.
  return glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0)) *
         glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
}

// An object turned in the picture plane, half round about the vertical, or half round about the horizontal, and
// any mix of those, is drawn as the view sees it: each local point where the turned object puts it.
TEST(Placement2D, ATurnThatKeepsTheObjectInThePlaneIsDrawnAsTheViewSeesIt) {
  struct Case {
    glm::vec3 euler;
    const char* what;
  };
  const Case cases[] = {
      {{0, 0, 0}, "unturned"},
      {{0, 0, 30}, "turned in the plane"},
      {{0, 0, -150}, "turned far round"},
      {{0, 180, 0}, "facing the other way"},
      {{0, 180, -30}, "facing the other way, leaning"},
      {{0, 180, 200}, "facing the other way, spun"},
      {{180, 0, 0}, "upside down about the horizontal"},
      {{180, 0, 75}, "upside down about X, turned"},
      {{0, -180, 95}, "the other way round"},
  };
  const glm::vec3 position(3.f, -2.f, 5.f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const glm::quat rotation = Euler(c.euler.x, c.euler.y, c.euler.z);
    const engine::Placement2D placement = engine::Placement2D::From(position, rotation, glm::vec3(1.f));
    for (glm::vec2 local : {glm::vec2(1.f, 0.f), glm::vec2(0.f, 1.f), glm::vec2(-0.4f, -1.5f)}) {
      const glm::vec3 seen = position + rotation * glm::vec3(local, 0.f);
      const glm::vec2 drawn = placement.Apply(local);
      EXPECT_NEAR(drawn.x, seen.x, 1e-4f) << local.x << ", " << local.y;
      EXPECT_NEAR(drawn.y, seen.y, 1e-4f) << local.x << ", " << local.y;
    }
  }
}

TEST(Placement2D, AnObjectFacingTheOtherWayIsMirroredNotTurnedUpsideDown) {
  const engine::Placement2D placement =
      engine::Placement2D::From({0.f, 0.f, 0.f}, Euler(0.f, 180.f, 0.f), glm::vec3(2.f, 3.f, 1.f));
  // A point up in the object stays up; a point ahead of it is now behind.
  EXPECT_NEAR(placement.Apply({0.f, 1.f}).y, 3.f, 1e-4f);
  EXPECT_NEAR(placement.Apply({0.f, 1.f}).x, 0.f, 1e-4f);
  EXPECT_NEAR(placement.Apply({1.f, 0.f}).x, -2.f, 1e-4f);
  EXPECT_NEAR(placement.Apply({1.f, 0.f}).y, 0.f, 1e-4f);
}

// A slight tilt out of the picture plane (a wobbling ragdoll part) is drawn at its full size and at the turn
// nearest to what the view sees, on the same side it faces.
TEST(Placement2D, ASlightTiltOutOfThePlaneKeepsSizeAndFacing) {
  for (float y : {0.f, 180.f}) {
    for (float tilt : {-8.f, 8.f}) {
      const glm::quat rotation = Euler(tilt, y + tilt, 40.f);
      const engine::Placement2D placement = engine::Placement2D::From({0.f, 0.f, 0.f}, rotation, glm::vec3(1.f));
      EXPECT_FLOAT_EQ(std::abs(placement.scale.x), 1.f);
      EXPECT_FLOAT_EQ(placement.scale.y, 1.f);
      EXPECT_EQ(placement.scale.x < 0.f, y == 180.f) << tilt;
      const glm::vec3 up = rotation * glm::vec3(0.f, 1.f, 0.f);
      const glm::vec2 drawnUp = placement.Apply({0.f, 1.f});
      EXPECT_GT(glm::dot(glm::normalize(glm::vec2(up)), drawnUp), 0.97f) << y << " " << tilt;
    }
  }
}

}  // namespace
