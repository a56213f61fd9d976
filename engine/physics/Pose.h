#pragma once
// A rigid placement in world space (no scale): what the physics keeps of a body and hands to the renderer.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct Pose {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};

  Pose operator*(const Pose& local) const { return {position + rotation * local.position, rotation * local.rotation}; }
  Pose Inverse() const {
    const glm::quat inv = glm::inverse(rotation);
    return {inv * -position, inv};
  }
  glm::vec3 TransformPoint(glm::vec3 local) const { return position + rotation * local; }
  // Linear in position, shortest-arc spherical in rotation; t = 0 gives a, 1 gives b.
  static Pose Lerp(const Pose& a, const Pose& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t)};
  }
};

}  // namespace engine
