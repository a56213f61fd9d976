/*
 * Passes a component's requests to its scene and to the engine's routines and invokes, handing
 * over *this as the owner. The engine is reached through gameObject_, so the invoke calls and
 * GetTransform need an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }
Engine& Component::GetEngine() const { return gameObject_->GetEngine(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before the scene is told, so code it runs from there already reads the new state.
  enabled_ = enabled;
  // Without an object there is no scene to tell, and only the flag changes.
  if (!gameObject_) return;
  Scene& scene = gameObject_->GetScene();
  if (enabled) scene.EnableComponent(*this);
  else scene.DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->IsActiveInHierarchy(); }

// A refused routine gives 0, which StopCoroutine ignores, so callers can keep the id unchecked.
RoutineId Component::StartCoroutine(Routine routine) {
  if (!IsActiveAndEnabled() || IsDestroying()) return 0;  // an inactive component cannot run routines
  return GetEngine().GetRoutines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
  if (id) GetEngine().GetRoutines().Stop(id);
}
void Component::StopAllCoroutines() { GetEngine().GetRoutines().StopAll(*this); }

void Component::Invoke(const std::string& name, float delay, std::function<void()> call) {
  // The -1 stands where InvokeRepeating passes its rate.
  GetEngine().GetInvokes().Add(*this, name, delay, -1.f, std::move(call));
}
void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call) {
  GetEngine().GetInvokes().Add(*this, name, delay, rate, std::move(call));
}
void Component::CancelInvoke(const std::string& name) { GetEngine().GetInvokes().Cancel(*this, name); }
void Component::CancelInvoke() { GetEngine().GetInvokes().CancelAll(*this); }
bool Component::IsInvoking(const std::string& name) const { return GetEngine().GetInvokes().IsInvoking(*this, &name); }
bool Component::IsInvoking() const { return GetEngine().GetInvokes().IsInvoking(*this, nullptr); }

}  // namespace engine
