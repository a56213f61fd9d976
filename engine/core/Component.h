#pragma once
// Base of every behaviour attached to a game object. The frame loop calls the lifecycle hooks in this order:
// Awake (created), OnEnable, Start (before its first Update), FixedUpdate every physics step, Update every frame,
// LateUpdate after every frame, OnDisable, OnDestroy; plus contact/trigger and application notifications.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Collision.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
struct Prefab;

using RoutineId = uint64_t;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;
  Engine& GetEngine() const;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Routines started here stop when this component is destroyed or disabled, or its object deactivated.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Delayed calls by name, on scaled game time. The name identifies the call for CancelInvoke/IsInvoking.
  void Invoke(const std::string& name, float delay, std::function<void()> call);
  void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // These three do nothing here; each marks its component the first time it runs, so the scene's passes skip
  // the many components that never override them (an override does not reach these).
  virtual void FixedUpdate() { skippedPasses_ |= kSkipsFixedUpdate; }
  virtual void Update() { skippedPasses_ |= kSkipsUpdate; }
  virtual void LateUpdate() { skippedPasses_ |= kSkipsLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(const Collision&) {}
  virtual void OnTriggerStay(const Collision&) {}
  virtual void OnTriggerExit(const Collision&) {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  static constexpr unsigned char kSkipsFixedUpdate = 1, kSkipsUpdate = 2, kSkipsLateUpdate = 4;
  unsigned char skippedPasses_ = 0;  // the per-frame hooks this component leaves as they are
};

}  // namespace engine
