#pragma once
// What a contact or trigger notification tells a component about the other side.
#include <glm/glm.hpp>

namespace engine {

class GameObject;
class Component;

struct Collision {
  GameObject* other = nullptr;         // the other object (valid during the call)
  Component* otherCollider = nullptr;  // the other object's collider component, if any
  glm::vec3 point{0.f};                // a contact point in world space (contacts only)
  glm::vec3 normal{0.f};               // contact normal pointing toward this object (contacts only)
  glm::vec3 relativeVelocity{0.f};     // velocity of the other relative to this one at the moment of contact
};

}  // namespace engine
