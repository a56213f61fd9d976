/*
 * Keeps actions in the order added, under ids that count up from 1.
 */
#include "monetization/DorvelMmpMananger.h"

#include <algorithm>

DorvelMmpMananger::Id DorvelMmpMananger::Add(std::function<void()> action) {
  actions_.emplace_back(++lastId_, std::move(action));
  return lastId_;
}

void DorvelMmpMananger::Remove(Id id) {
  std::erase_if(actions_, [id](const auto& entry) { return entry.first == id; });
}

void DorvelMmpMananger::Run() {
  // Runs from a copy, so an action may add or remove entries; the change counts from the next Run.
  const auto snapshot = actions_;
  for (const auto& [id, action] : snapshot)
    if (action) action();
}
