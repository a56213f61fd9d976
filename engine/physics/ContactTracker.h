#pragma once
// Internal: the collider pairs that touch after a physics step, diffed against the previous step into enter,
// stay and exit events. Pairs are keyed by the colliders' creation order, so events come out in a stable order
// whatever order Bullet found them in.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace engine {

class Collider;

struct ContactPoint {
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};     // unit, pointing toward the pair's first collider
  glm::vec3 velocityA{0.f};  // velocity of each side at the point, at the start of the step
  glm::vec3 velocityB{0.f};
  float distance = 0.f;      // <= 0: penetration depth, negative
};

struct ContactPair {
  Ref<Collider> a;  // created before b
  Ref<Collider> b;
  bool isTrigger = false;
  ContactPoint contact;  // the deepest point of the pair
};

enum class ContactPhase { Enter, Stay, Exit };

struct ContactEvent {
  ContactPhase phase;
  ContactPair pair;
};

class ContactTracker {
 public:
  // Collects the pairs touching after this step; the normal of `point` points toward `first`.
  void Add(Collider& first, Collider& second, bool isTrigger, ContactPoint point);
  // Closes the step. Events in delivery order: every exit, then every enter, then the stays of triggers
  // (contacts have no stay), each group in pair order.
  std::vector<ContactEvent> EndStep();
  // Forgets every pair the collider is in (it left the world) and returns them as exits.
  std::vector<ContactEvent> Remove(const Collider& collider);
  bool IsTouching(const Collider& first, const Collider& second) const;
  size_t GetPairCount() const { return previous_.size(); }

 private:
  using Key = std::pair<uint64_t, uint64_t>;
  static Key MakeKey(const Collider& first, const Collider& second);

  std::map<Key, ContactPair> previous_;  // touching after the last closed step
  std::map<Key, ContactPair> current_;   // being collected
};

}  // namespace engine
