#pragma once
// The two-player playing overlay. Minimal for now: the marks the judgement shows; the two-player screens issue
// completes it.
#include "engine/core/Core.h"

class UIPlaying2P : public engine::Component {
 public:
  void ShowNotiOK(float flips, float entry);
  void ShowNotiFail();
};
