#pragma once
// Base of everything the scene owns (game objects and components): an id and a life token that checked
// handles (Ref) watch, so code that outlives an object finds it gone instead of dangling.
#include <cstdint>
#include <memory>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t GetInstanceId() const { return id_; }
  // True from Destroy() until the end of the frame, when the object really goes.
  bool IsDestroying() const { return destroying_; }

 protected:
  friend class Scene;
  template <class T>
  friend class Ref;
  std::shared_ptr<bool> lifeToken_;
  uint64_t id_;
  bool destroying_ = false;
};

// A checked handle: reads as empty once the object has been destroyed (at the end of the frame of its Destroy).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object) : ptr_(object), token_(object ? object->lifeToken_ : nullptr) {}  // NOLINT: implicit by design
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.Get()), token_(other.Get() ? other.Get()->lifeToken_ : nullptr) {}

  T* Get() const { return (token_ && *token_) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  void Reset() { *this = Ref(); }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<bool> token_;
};

}  // namespace engine
