#pragma once
// A floating crate: it bobs on the water like any floating prop, and the first body part of a diver that
// touches it offers the round 10 to 20 coins (the round opens its crate reward panel); the crate then disappears.
#include "diving/FloatingObject.h"
#include "engine/core/Core.h"

class WoodenBox : public FloatingObject {
 public:
  static constexpr int kMinCoins = 10;
  static constexpr int kMaxCoins = 20;  // inclusive

  // Raised once, when a body part opens the crate, with the coins it holds. The coins are drawn only when
  // someone listens, so a crate nobody rewards leaves the random sequence alone.
  engine::Event<int> onOpened;

  void OnCollisionEnter(const engine::Collision& collision) override;
};
