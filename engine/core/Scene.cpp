/*
 * Owns the game objects and takes their components through waking, starting, per-frame hooks and
 * destruction. New components wake at once, or when the outermost build scope closes, and enabling
 * queues them for RunStarts; the update passes skip them until they have started. Destroy marks
 * its target immediately, which hides it from searches and passes, but ApplyDestroys does the
 * freeing. Slots in components_ are set to null first and compacted last, so indices stay put
 * while hooks run.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Scene::Scene(Engine& engine) : engine_(engine) {}

// Destroys survivors too. This still calls into the engine's routine and invoke runners for each
// component, so both must outlive the scene.
Scene::~Scene() { UnloadAll(false); }

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& go = *objects_.back();
  if (parent) go.GetTransform().SetParent(parent, false);
  return go;
}

GameObject& Scene::Instantiate(const Prefab& prefab, Transform* parent) {
  BeginBuild();
  GameObject& root = CreateObject(prefab.name, parent);
  if (prefab.build) prefab.build(root);
  EndBuild();
  return root;
}

// The pose is set inside the build scope, so Awake already sees the final position and rotation,
// unlike a caller moving the object after the other overload returns.
GameObject& Scene::Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation, Transform* parent) {
  BeginBuild();
  GameObject& root = CreateObject(prefab.name, parent);
  if (prefab.build) prefab.build(root);
  root.GetTransform().SetPosition(position);
  root.GetTransform().SetRotation(rotation);
  EndBuild();
  return root;
}

void Scene::EndBuild() {
  // Only the outermost scope wakes anything: a prefab instantiated while a scene is being built
  // waits for that scene's own EndBuild.
  if (--buildDepth_ > 0) return;
  buildDepth_ = 0;
  // Wake in the order components were added; waking may add more (they wake in turn).
  for (size_t i = 0; i < pendingWake_.size(); ++i) {
    Component* c = pendingWake_[i];
    if (c && !c->IsDestroying()) Wake(*c);
  }
  pendingWake_.clear();
}

void Scene::OnComponentAdded(Component& component) {
  components_.push_back(&component);
  // The cached lists per type would lack the new component.
  ForgetTypes();
  if (buildDepth_ > 0) pendingWake_.push_back(&component);
  else Wake(component);
}

void Scene::Wake(Component& c) {
  if (!c.GetGameObject().IsActiveInHierarchy()) return;  // wakes on first activation
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  EnableComponent(c);
}

// Makes OnEnable run once per activation: enabledCalled_ stays set until DisableComponent clears
// it, so OnEnable and OnDisable come in pairs.
void Scene::EnableComponent(Component& c) {
  if (c.enabledCalled_ || !c.awoken_ || !c.enabled_ || c.IsDestroying()) return;
  if (!c.GetGameObject().IsActiveInHierarchy()) return;
  c.enabledCalled_ = true;
  c.OnEnable();
  // Toggling a component before its first start can queue it twice; RunStarts skips the second
  // entry because started_ is set by then.
  if (!c.started_) pendingStart_.emplace_back(&c);
}

// A component that never got OnEnable gets no OnDisable. Its routines end with it and do not
// resume when it is enabled again.
void Scene::DisableComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.OnDisable();
  engine_.GetRoutines().StopAll(c);
}

// The caller passes the state from before its change. Under an inactive parent both states are
// false, so switching the object itself calls no hooks.
void Scene::OnActiveChanged(GameObject& object, bool wasActive) {
  const bool isActive = object.IsActiveInHierarchy();
  if (isActive == wasActive) return;
  // Walk the subtree; children that are inactive themselves stay as they were.
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    // Hooks may add components to this object, so the loop walks a copy of the list.
    std::vector<Component*> comps;
    for (auto& c : go->components_) comps.push_back(c.get());
    for (Component* c : comps) {
      if (isActive) Wake(*c);
      else DisableComponent(*c);
    }
    for (auto* child : go->GetTransform().GetChildren())
      if (child->GetGameObject().IsActiveSelf()) stack.push_back(&child->GetGameObject());
  }
}

void Scene::RunStarts() {
  // Taken out first, so components enabled by a Start go to the fresh list and start in the next
  // call.
  auto pending = std::move(pendingStart_);
  pendingStart_.clear();
  for (auto& ref : pending) {
    Component* c = ref.Get();
    if (!c || c->started_ || c->IsDestroying() || !c->enabledCalled_) continue;
    c->started_ = true;
    c->Start();
  }
}

template <class F>
void Scene::ForEachComponent(F&& f, unsigned char skippedIf) {
  const size_t count = components_.size();  // components added during the pass wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    // Requiring started_ keeps the update hooks from running before Start. With skippedIf at 0 the
    // mask excludes nothing, as in the pause and focus notices.
    if (c && !(c->skippedPasses_ & skippedIf) && c->started_ && c->enabledCalled_ && !c->IsDestroying()) f(*c);
  }
}

void Scene::RunFixedUpdate() {
  ForEachComponent([](Component& c) { c.FixedUpdate(); }, Component::kSkipsFixedUpdate);
}
void Scene::RunUpdate() {
  ForEachComponent([](Component& c) { c.Update(); }, Component::kSkipsUpdate);
}
void Scene::RunLateUpdate() {
  ForEachComponent([](Component& c) { c.LateUpdate(); }, Component::kSkipsLateUpdate);
}

void Scene::NotifyApplicationPause(bool paused) {
  ForEachComponent([&](Component& c) { c.OnApplicationPause(paused); });
}
void Scene::NotifyApplicationFocus(bool focused) {
  ForEachComponent([&](Component& c) { c.OnApplicationFocus(focused); });
}

// A delayed request leaves the object unmarked and fully alive until its time comes. A repeated
// immediate request is ignored, so OnDestroy does not run twice.
void Scene::Destroy(GameObject& object, float delay) {
  if (delay > 0.f) {
    delayedDestroys_.push_back({Ref<GameObject>(&object), engine_.GetTime().GetTime() + delay});
    return;
  }
  if (object.IsDestroying()) return;
  MarkDestroying(object);
  destroyQueue_.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
  if (component.IsDestroying()) return;
  component.destroying_ = true;
  componentDestroyQueue_.emplace_back(&component);
}

void Scene::MarkDestroying(GameObject& object) {
  object.destroying_ = true;
  for (auto& c : object.components_) c->destroying_ = true;
  for (auto* child : object.GetTransform().GetChildren()) MarkDestroying(child->GetGameObject());
}

// Due entries are copied out and erased before they are destroyed. An entry whose object has
// already gone counts as due too, which drops it from the list.
void Scene::RunDelayedDestroys(double gameTime) {
  constexpr double kEpsilon = 1e-6;
  auto due = [&](const DelayedDestroy& d) { return !d.object || gameTime + kEpsilon >= d.when; };
  std::vector<DelayedDestroy> fire;
  for (auto& d : delayedDestroys_)
    if (due(d)) fire.push_back(d);
  delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(), due), delayedDestroys_.end());
  for (auto& d : fire)
    if (GameObject* go = d.object.Get()) Destroy(*go);
}

// Works in rounds over the whole subtree: all OnDisable calls, then all OnDestroy calls, then the
// freeing. Hooks can therefore still reach the other objects of the subtree.
void Scene::DestroyNow(GameObject& object) {
  std::vector<GameObject*> subtree{&object};
  for (size_t i = 0; i < subtree.size(); ++i)
    for (auto* child : subtree[i]->GetTransform().GetChildren()) subtree.push_back(&child->GetGameObject());
  for (GameObject* go : subtree)
    for (auto& c : go->components_) DisableComponent(*c);
  for (GameObject* go : subtree)
    for (auto& c : go->components_) {
      c->OnDestroy();
      // Comes after OnDestroy to catch calls and routines the hooks themselves have just added.
      engine_.GetInvokes().CancelAll(*c);
      engine_.GetRoutines().StopAll(*c);
    }
  for (GameObject* go : subtree) {
    for (auto& c : go->components_) {
      auto it = std::find(components_.begin(), components_.end(), c.get());
      if (it != components_.end()) *it = nullptr;
    }
  }
  componentsDirty_ = true;
  ForgetTypes();
  // Detached before it is freed, since the parent may live on.
  object.GetTransform().SetParent(nullptr, true);
  std::vector<GameObject*> doomed = subtree;
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [&](const std::unique_ptr<GameObject>& o) {
                                  return std::find(doomed.begin(), doomed.end(), o.get()) != doomed.end();
                                }),
                 objects_.end());
}

void Scene::ApplyDestroys() {
  // OnDestroy may destroy more; keep going until both queues are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Moving the queue out lets OnDestroy queue more without disturbing this loop; the outer loop
    // picks those up.
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : comps) {
      Component* c = ref.Get();
      if (!c) continue;
      DisableComponent(*c);
      c->OnDestroy();
      engine_.GetInvokes().CancelAll(*c);
      engine_.GetRoutines().StopAll(*c);
      auto it = std::find(components_.begin(), components_.end(), c);
      if (it != components_.end()) *it = nullptr;
      c->gameObject_->ForgetLookups();
      auto& owned = c->gameObject_->components_;
      // This frees the component, so its hooks and the clearing of its slot have to come before.
      owned.erase(std::remove_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == c; }), owned.end());
      componentsDirty_ = true;
      ForgetTypes();
    }
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : objs)
      if (GameObject* go = ref.Get()) DestroyNow(*go);
  }
  CompactComponents();
}

void Scene::CompactComponents() {
  if (!componentsDirty_) return;
  components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
  // pendingWake_ holds plain pointers, so those to freed components must go before EndBuild walks
  // it.
  pendingWake_.erase(std::remove_if(pendingWake_.begin(), pendingWake_.end(),
                                    [&](Component* c) {
                                      return std::find(components_.begin(), components_.end(), c) == components_.end();
                                    }),
                     pendingWake_.end());
  componentsDirty_ = false;
}

// Only roots are examined: children follow their root, and a DontDestroyOnLoad mark on a child
// does not save it. A root already queued is queued twice, but its second reference is empty by
// the time it is reached.
void Scene::UnloadAll(bool keepSurvivors) {
  for (auto& o : objects_) {
    if (o->GetTransform().GetParent()) continue;
    if (keepSurvivors && o->IsDontDestroyOnLoad()) continue;
    if (!o->IsDestroying()) MarkDestroying(*o);
    destroyQueue_.emplace_back(o.get());
  }
  ApplyDestroys();
  // Delayed destroys of surviving objects stay scheduled across the swap.
  delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                        [](const DelayedDestroy& d) { return !d.object; }),
                         delayedDestroys_.end());
}

GameObject* Scene::Find(const std::string& name) const {
  for (auto& o : objects_)
    if (o->GetName() == name && o->IsActiveInHierarchy() && !o->IsDestroying()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->GetTag() == tag && o->IsActiveInHierarchy() && !o->IsDestroying()) out.push_back(o.get());
  return out;
}

size_t Scene::GetObjectCount() const { return objects_.size(); }

}  // namespace engine
