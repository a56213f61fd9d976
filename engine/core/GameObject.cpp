/*
 * Implements the parts of an object that depend on its place in the tree or its scene. Activity
 * and scene survival are worked out by walking up the parents on each call, while component
 * lookups are cached. Changes are reported to the scene after the object's own state is updated.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

Engine& GameObject::GetEngine() const { return scene_.GetEngine(); }

bool GameObject::IsActiveInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->GetParent())
    if (!t->GetGameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Must be read before the flag flips, since the scene gets the earlier state. Under an inactive
  // parent it is false both before and after.
  const bool wasActive = IsActiveInHierarchy();
  activeSelf_ = active;
  scene_.OnActiveChanged(*this, wasActive);
}

bool GameObject::IsDontDestroyOnLoad() const {
  const Transform* root = &transform_;
  while (root->GetParent()) root = root->GetParent();
  return root->GetGameObject().dontDestroyOnLoad_;
}

// Misses are stored too, with a null component. The typed pointer is kept separately because its
// address can differ from the Component base.
void GameObject::RememberLookup(const std::type_info* type, Component* component, void* found) const {
  for (Lookup& lookup : lookups_)
    if (lookup.type == type) {  // a stale answer (its component is being destroyed) replaced
      lookup = {type, component, found};
      return;
    }
  lookups_.push_back({type, component, found});
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // A remembered miss would otherwise hide the new component.
  ForgetLookups();
  component->gameObject_ = this;
  Component& ref = *component;
  components_.push_back(std::move(component));
  scene_.OnComponentAdded(ref);
}

void GameObject::OnParentChanged(bool wasActive) {
  // Moving under an inactive parent (or out of one) changes what is active.
  scene_.OnActiveChanged(*this, wasActive);
}

}  // namespace engine
