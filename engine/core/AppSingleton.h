#pragma once
// The one instance of a component that lives as long as the app, under the name others reach it by: T::instance.
// The first one claims it in its Awake and is kept across scene loads from then on; a later duplicate (a scene
// that creates the object is loaded again) destroys its own object and does nothing more. Destroyed, the
// instance lets the name go, so a later one can claim it.
//
//   class GameConfig : public engine::Component, public engine::AppSingleton<GameConfig> { ... };
//   void GameConfig::Awake() {
//     if (!ClaimInstance()) return;
//     ...
//   }
//   void GameConfig::OnDestroy() { ReleaseInstance(); }
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

template <class T>
class AppSingleton {
 public:
  static inline T* instance = nullptr;

 protected:
  // True when this component is the instance from now on; false for a duplicate, whose object goes (at the end
  // of the frame) while the first instance stays.
  bool ClaimInstance() {
    T& self = static_cast<T&>(*this);
    if (instance && instance != &self) {
      self.GetGameObject().GetScene().Destroy(self.GetGameObject());
      return false;
    }
    instance = &self;
    self.GetGameObject().SetDontDestroyOnLoad();
    return true;
  }
  // A duplicate's Start, events and focus handlers do nothing.
  bool IsInstance() const { return instance == static_cast<const T*>(this); }
  void ReleaseInstance() {
    if (IsInstance()) instance = nullptr;
  }
};

}  // namespace engine
