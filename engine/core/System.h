#pragma once
// An engine-wide service that takes part in the frame loop (physics, tweens, audio, drawing).
// Systems run after the components of the same phase.
namespace engine {

class System {
 public:
  virtual ~System() = default;
  virtual void BeginFrame() {}                      // after input, before anything else; the UI routes touches here
  virtual void FixedStep(float fixedDeltaTime) {}  // after FixedUpdate; physics steps and notifies here
  virtual void Update(float deltaTime) {}
  virtual void LateUpdate(float deltaTime) {}       // after LateUpdate; tweens advance here
  virtual void EndFrame() {}                        // after destruction and scene loading
};

}  // namespace engine
