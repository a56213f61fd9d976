#pragma once
// A floating crate: it bobs on the water like any floating prop, and the first body part of a diver that
// touches it opens the round's crate reward panel with 10 to 20 coins; the crate then disappears.
#include "diving/FloatingObject.h"

class WoodenBox : public FloatingObject {
 public:
  static constexpr int kMinCoins = 10;
  static constexpr int kMaxCoins = 20;  // inclusive

  void OnCollisionEnter(const engine::Collision& collision) override;
};
