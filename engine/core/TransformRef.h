#pragma once
// A checked handle to a transform: reads as null once the transform's object has been destroyed. Transforms
// live inside their objects, so this watches the object and hands out its transform.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class TransformRef {
 public:
  TransformRef() = default;
  TransformRef(Transform* transform)  // NOLINT: implicit by design, like Ref
      : object_(transform ? &transform->GetGameObject() : nullptr) {}
  TransformRef(Transform& transform) : object_(&transform.GetGameObject()) {}  // NOLINT

  Transform* Get() const {
    GameObject* go = object_.Get();
    return go ? &go->GetTransform() : nullptr;
  }
  Transform* operator->() const { return Get(); }
  Transform& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Transform* other) const { return Get() == other; }
  void Reset() { object_.Reset(); }

 private:
  Ref<GameObject> object_;
};

}  // namespace engine
