/*
 * Maintains a tree of poses whose world values are computed on demand. Local setters store a value
 * and mark the subtree stale; world getters go through UpdateWorld(), which refreshes the parents
 * before combining them with the local pose. World setters convert into the parent's space and end
 * in the local setters, so they mark the subtree too. The inverse matrix has its own flag, because
 * only conversions into local space need it.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// fmod keeps the sign of its input, hence the shift: -90 becomes 270, and 725 becomes 5.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.f);
  if (d < 0.f) d += 360.f;
  if (d >= 360.f - 1e-4f) d = 0.f;  // -0.00001 must not read back as 359.99999
  return d;
}
}  // namespace

Transform::~Transform() {
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  // Children are detached, not deleted. They keep their local values, which from now on count as
  // world values.
  for (auto* child : children_) {
    child->parent_ = nullptr;
    child->MarkWorldChanged();
  }
}

void Transform::MarkWorldChanged() {
  if (isWorldStale_) return;
  isWorldStale_ = true;
  // Counts only the step from fresh to stale, so two setter calls with no read between them add
  // one.
  ++worldChanges_;
  for (Transform* child : children_) child->MarkWorldChanged();
}

void Transform::UpdateWorld() const {
  if (!isWorldStale_) return;
  // Applies scale first, then rotation, then translation.
  const glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.f), localScale_);
  if (parent_) {
    // A fresh transform must have fresh parents: MarkWorldChanged() relies on this when it stops
    // at a stale one.
    parent_->UpdateWorld();
    world_ = parent_->world_ * local;
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    // A plain product per axis that ignores rotation, so under an unevenly scaled parent a turned
    // child's real stretch can differ from it.
    lossyScale_ = parent_->lossyScale_ * localScale_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    lossyScale_ = localScale_;
  }
  isWorldStale_ = false;
  isInverseStale_ = true;
}

const glm::mat4& Transform::GetWorldToLocalMatrix() const {
  UpdateWorld();
  if (isInverseStale_) {
    inverseWorld_ = glm::inverse(world_);
    isInverseStale_ = false;
  }
  return inverseWorld_;
}

std::uint64_t Transform::GetWorldChangeCount() const {
  // Clears the stale mark so that the next change is counted; otherwise MarkWorldChanged() would
  // return early and the count would stand still.
  UpdateWorld();
  return worldChanges_;
}

glm::quat Transform::FromEuler(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;  // z applied first, then x, then y
}

glm::vec3 Transform::ToEuler(glm::quat q) {
  // R = Ry * Rx * Rz. Row/column reads below follow from multiplying the three matrices out.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column-major: m[col][row].
  const float sinX = std::clamp(-m[2][1], -1.f, 1.f);
  // asin gives -90..90, so an x of 100 reads back as the equal rotation (80, 180, 180).
  float x = std::asin(sinX);
  float y, z;
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock (x = +-90): only y -+ z is defined; put it all in y
    z = 0.f;
    // For example, (90, 50, 20) reads back as (90, 30, 0), the same rotation.
    y = sinX > 0.f ? std::atan2(m[1][0], m[0][0]) : std::atan2(-m[1][0], m[0][0]);
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

const glm::mat4& Transform::GetLocalToWorldMatrix() const {
  UpdateWorld();
  return world_;
}

glm::vec3 Transform::GetPosition() const {
  UpdateWorld();
  return glm::vec3(world_[3]);
}

void Transform::SetPosition(glm::vec3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

glm::quat Transform::GetRotation() const {
  UpdateWorld();
  return worldRotation_;
}

void Transform::SetRotation(glm::quat world) {
  // World is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? glm::inverse(parent_->GetRotation()) * world : world);
}

glm::vec3 Transform::GetLossyScale() const {
  UpdateWorld();
  return lossyScale_;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(GetLocalToWorldMatrix() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(GetWorldToLocalMatrix() * glm::vec4(world, 1.f));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // The active state and world pose must be read before relinking, since afterwards they would be
  // worked out under the new parent.
  const bool wasActive = owner_.IsActiveInHierarchy();
  const glm::vec3 worldPos = GetPosition();
  const glm::quat worldRot = GetRotation();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  MarkWorldChanged();
  // A child at world x 5 under an unrotated, unscaled parent at x 2 gets local x 3. Scale is not
  // compensated: a parent scaled by 2 doubles the child's size.
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  owner_.OnParentChanged(wasActive);
}

Transform* Transform::Find(const std::string& childName) const {
  for (auto* child : children_)
    if (child->owner_.GetName() == childName) return child;
  return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
  // Starts at this transform, so it counts as its own child.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

}  // namespace engine
