#pragma once
// What the fuzz targets share: the input as text, a quiet log (the readers log every damaged input), and a
// headless engine with physics and an in-memory store for readers that build objects.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PreferenceStore.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Keeps the readers' log lines out of the fuzzer's output (a capture that nobody reads).
struct QuietLog {
  engine::LogCapture capture;
};

// One engine for the whole run: building one per input would cost more than the reader under test.
struct Headless {
  engine::PreferenceStore prefs{":memory:"};
  engine::PhysicsWorld physics;
  engine::Engine engine;
  Headless() {
    engine.SetService<engine::PreferenceStore>(&prefs);
    physics.Attach(engine);
  }
  ~Headless() {
    physics.Detach();
  }
  // Builds objects under a root, runs a frame over them (physics step included) and removes them again.
  template <typename BuildFunction>
  void BuildAndClear(BuildFunction&& build) {
    engine::GameObject& root = engine.GetScene().CreateObject("fuzz");
    build(root);
    engine.RunFrames(1);
    engine.GetScene().Destroy(root);
    engine.RunFrames(1);
  }
};

}  // namespace fuzz
