#pragma once
// A thing in the scene: a name, a tag, an active flag, one transform and its components.
// Create objects through Scene (or Component helpers); the scene owns them.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Engine;

class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& GetTag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }

  bool IsActiveSelf() const { return activeSelf_; }
  bool IsActiveInHierarchy() const;
  void SetActive(bool active);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene& GetScene() const { return scene_; }
  Engine& GetEngine() const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  // Components being destroyed are no longer found. The answer per type is remembered until a component is
  // added or removed (the UI asks for its panels and widgets many times a frame, and each dynamic cast of a
  // miss compares type names).
  template <class T>
  T* GetComponent() const {
    const std::type_info* type = &typeid(T);
    for (const Lookup& lookup : lookups_)
      if (lookup.type == type && (!lookup.component || !lookup.component->IsDestroying()))
        return static_cast<T*>(lookup.found);
    T* found = nullptr;
    Component* component = nullptr;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) {
        found = t;
        component = c.get();
        break;
      }
    RememberLookup(type, component, found);
    return found;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    return out;
  }
  // Depth first, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    std::vector<T*> all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    CollectInChildren<T>(*this, includeInactive, out);
    return out;
  }
  template <class T>
  T* GetComponentInParent() {
    for (Transform* t = &transform_; t; t = t->GetParent())
      if (auto* c = t->GetGameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return components_; }

  // Survives scene loads (root objects only; a child follows its root).
  void SetDontDestroyOnLoad() { dontDestroyOnLoad_ = true; }
  bool IsDontDestroyOnLoad() const;

 private:
  friend class Scene;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component);
  // One remembered GetComponent answer: the component found (null for none) as Component and as the type.
  struct Lookup {
    const std::type_info* type;
    Component* component;
    void* found;
  };
  void RememberLookup(const std::type_info* type, Component* component, void* found) const;
  void ForgetLookups() const { lookups_.clear(); }
  void OnParentChanged(bool wasActive);
  template <class T>
  static void CollectInChildren(GameObject& go, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !go.IsActiveInHierarchy()) return;
    for (auto* c : go.GetComponents<T>()) out.push_back(c);
    for (auto* child : go.transform_.GetChildren()) CollectInChildren<T>(child->GetGameObject(), includeInactive, out);
  }

  Scene& scene_;
  mutable std::vector<Lookup> lookups_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool dontDestroyOnLoad_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
