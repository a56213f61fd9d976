#pragma once
// The object world of the running game: owns every game object, calls the component lifecycle in creation
// order and applies destruction at the end of the frame. Objects marked DontDestroyOnLoad stay when the
// scene manager swaps the scene's contents.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

namespace engine {

class Engine;

class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& GetEngine() const { return engine_; }

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
  GameObject& Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation, Transform* parent = nullptr);

  // Takes effect at the end of the frame (children go with their parent); with a delay, after that many
  // seconds of game time.
  void Destroy(GameObject& object, float delay = 0.f);
  void Destroy(Component& component);

  // Active objects (and enabled components) only unless includeInactive; creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const TypedComponent& entry : ComponentsOfType<T>()) {
      Component* c = entry.component;
      if (c->IsDestroying()) continue;
      if (!includeInactive && !c->IsActiveAndEnabled()) continue;
      out.push_back(static_cast<T*>(entry.cast));
    }
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  GameObject* Find(const std::string& name) const;  // first active object with the name
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  size_t GetObjectCount() const;

  // While a build scope is open, Awake/OnEnable of added components wait until it closes (templates, scenes).
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();

  // Frame phases, called by Engine.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void RunDelayedDestroys(double gameTime);
  void ApplyDestroys();
  // Destroys every object not marked DontDestroyOnLoad (a scene swap); immediate.
  void UnloadAll(bool keepSurvivors);
  void NotifyApplicationPause(bool paused);
  void NotifyApplicationFocus(bool focused);

  // Internal plumbing used by GameObject and Component.
  void OnComponentAdded(Component& component);
  void OnActiveChanged(GameObject& object, bool wasActive);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);

 private:
  // The components of one type, in creation order, with the pointer cast to that type. Finding by type runs
  // every frame in several systems (the UI canvas among them) over scenes of a thousand components, so the
  // members of each type asked for are kept until the set of components changes.
  struct TypedComponent {
    Component* component;
    void* cast;  // the component as the asked type (which may be a second base of it)
  };
  template <class T>
  const std::vector<TypedComponent>& ComponentsOfType() const {
    auto [it, isNew] = typeCache_.try_emplace(std::type_index(typeid(T)));
    if (isNew)
      for (Component* c : components_)
        if (auto* t = c ? dynamic_cast<T*>(c) : nullptr) it->second.push_back({c, t});
    return it->second;
  }
  void ForgetTypes() { typeCache_.clear(); }

  void Wake(Component& component);
  void MarkDestroying(GameObject& object);
  void DestroyNow(GameObject& object);
  void CompactComponents();
  // Every started, enabled component not marked as leaving the pass's hook alone.
  template <class F>
  void ForEachComponent(F&& f, unsigned char skippedIf = 0);

  Engine& engine_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; null where one was removed
  std::vector<Component*> pendingWake_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  struct DelayedDestroy {
    Ref<GameObject> object;
    double when;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  mutable std::unordered_map<std::type_index, std::vector<TypedComponent>> typeCache_;
  int buildDepth_ = 0;
  bool componentsDirty_ = false;
};

}  // namespace engine
