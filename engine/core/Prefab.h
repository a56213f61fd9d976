#pragma once
// A template to instantiate: a name and a builder that fills a fresh root object with children and components.
// Awake/OnEnable of everything the builder adds run after the builder returns, so fields the template sets
// are in place when the components wake up.
#include <functional>
#include <string>

namespace engine {

class GameObject;

struct Prefab {
  std::string name;
  std::function<void(GameObject& root)> build;
};

}  // namespace engine
