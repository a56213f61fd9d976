#pragma once
// A launch pad: a body part of a diver that enters its trigger or strikes it starts the diver's push (after
// 0.1 s the torso is thrown up and forward).
#include "engine/core/Core.h"

class BoosterJump : public engine::Component {
 public:
  void OnTriggerEnter(const engine::Collision& collision) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  static void Push(const engine::Collision& collision, const char* logLine);
};
