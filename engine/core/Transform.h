#pragma once
// Position, rotation and scale of a game object, nested under a parent. Euler angles follow the convention
// the game was tuned with: a rotation (x, y, z) applies z first, then x, then y, and reads back in 0..360.
// X points right (toward the sea), Y up; the view looks along +Z, so +Z rotation is counter-clockwise on screen.
// The world matrix, rotation and scale are cached and rebuilt only after the transform or one of its parents
// changed (a change marks the subtree below it), since physics, drawing and the UI read them many times a frame.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& GetGameObject() const { return owner_; }

  glm::vec3 GetLocalPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    MarkWorldChanged();
  }
  glm::quat GetLocalRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat q) {
    localRotation_ = glm::normalize(q);
    MarkWorldChanged();
  }
  glm::vec3 GetLocalScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 s) {
    localScale_ = s;
    MarkWorldChanged();
  }
  glm::vec3 GetLocalEulerAngles() const { return ToEuler(localRotation_); }
  void SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }

  glm::vec3 GetPosition() const;
  void SetPosition(glm::vec3 world);
  glm::quat GetRotation() const;
  void SetRotation(glm::quat world);
  glm::vec3 GetEulerAngles() const { return ToEuler(GetRotation()); }
  void SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEuler(degrees)); }
  glm::vec3 GetLossyScale() const;

  glm::vec3 GetUp() const { return GetRotation() * glm::vec3(0, 1, 0); }
  glm::vec3 GetRight() const { return GetRotation() * glm::vec3(1, 0, 0); }
  glm::vec3 GetForward() const { return GetRotation() * glm::vec3(0, 0, 1); }

  const glm::mat4& GetLocalToWorldMatrix() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;

  Transform* GetParent() const { return parent_; }
  // Keeps the world pose when worldPositionStays is true (the usual re-parenting), else keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& GetChildren() const { return children_; }
  int GetChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(index); }
  Transform* Find(const std::string& childName) const;  // direct children only, by name
  bool IsChildOf(const Transform& other) const;

  // Counts the changes of the world pose (its own or a parent's) since the transform was made: equal counts
  // mean the pose is still the one read then. Reading it brings the cached pose up to date.
  std::uint64_t GetWorldChangeCount() const;

  // Convention helpers, shared with everything that turns angles into rotations.
  static glm::quat FromEuler(glm::vec3 degrees);
  static glm::vec3 ToEuler(glm::quat q);  // each component in [0, 360)

 private:
  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};

  // Marks this transform and everything below it as moved. A transform already marked has its subtree marked
  // too (reading a pose brings its parents up to date first), so the walk stops there.
  void MarkWorldChanged();
  void UpdateWorld() const;
  const glm::mat4& GetWorldToLocalMatrix() const;

  mutable glm::mat4 world_{1.f};
  mutable glm::mat4 inverseWorld_{1.f};
  mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
  mutable glm::vec3 lossyScale_{1.f};
  mutable bool isWorldStale_ = true;
  mutable bool isInverseStale_ = true;
  std::uint64_t worldChanges_ = 0;
};

}  // namespace engine
