/*
 * Gathers touching pairs during a step and turns the difference from the step before into events.
 * Add() fills current_, then EndStep() compares it with previous_ and moves it there, so queries
 * between steps see the last closed step.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/physics/Collider.h"

namespace engine {

ContactTracker::Key ContactTracker::MakeKey(const Collider& first, const Collider& second) {
  const uint64_t a = first.GetInstanceId();
  const uint64_t b = second.GetInstanceId();
  // The smaller id goes first, so (7, 3) and (3, 7) share one entry.
  return a < b ? Key{a, b} : Key{b, a};
}

void ContactTracker::Add(Collider& first, Collider& second, bool isTrigger, ContactPoint point) {
  Collider* a = &first;
  Collider* b = &second;
  if (b->GetInstanceId() < a->GetInstanceId()) {
    std::swap(a, b);
    // The normal points toward the first collider, so swapping the sides must flip it and swap the
    // velocities.
    point.normal = -point.normal;
    std::swap(point.velocityA, point.velocityB);
  }
  auto [it, inserted] = current_.try_emplace(MakeKey(*a, *b));
  ContactPair& pair = it->second;
  if (inserted) {
    pair.a = a;
    pair.b = b;
    pair.isTrigger = isTrigger;
    pair.contact = point;
  } else if (point.distance < pair.contact.distance) {
    pair.contact = point;
  }
}

std::vector<ContactEvent> ContactTracker::EndStep() {
  std::vector<ContactEvent> events;
  // An exit carries the contact from the last step in which the pair touched.
  for (auto& [key, pair] : previous_)
    if (!current_.count(key)) events.push_back({ContactPhase::Exit, pair});
  for (auto& [key, pair] : current_)
    if (!previous_.count(key)) events.push_back({ContactPhase::Enter, pair});
  for (auto& [key, pair] : current_)
    if (pair.isTrigger && previous_.count(key)) events.push_back({ContactPhase::Stay, pair});
  previous_ = std::move(current_);
  // A moved-from map has no guaranteed content, so it is emptied explicitly.
  current_.clear();
  return events;
}

std::vector<ContactEvent> ContactTracker::Remove(const Collider& collider) {
  std::vector<ContactEvent> exits;
  const uint64_t id = collider.GetInstanceId();
  for (auto it = previous_.begin(); it != previous_.end();) {
    if (it->first.first == id || it->first.second == id) {
      exits.push_back({ContactPhase::Exit, it->second});
      it = previous_.erase(it);
    } else {
      ++it;
    }
  }
  // Pairs still being collected are dropped without an exit of their own, as their enter has not
  // been issued yet.
  for (auto it = current_.begin(); it != current_.end();)
    it = (it->first.first == id || it->first.second == id) ? current_.erase(it) : std::next(it);
  return exits;
}

bool ContactTracker::IsTouching(const Collider& first, const Collider& second) const {
  return previous_.count(MakeKey(first, second)) > 0;
}

}  // namespace engine
