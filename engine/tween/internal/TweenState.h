#pragma once
// One running tween as the runner keeps it: timing, easing, the object it belongs to and what it drives.
// Internal to the tween library; game code holds a TweenHandle instead.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

struct TweenState {
  Ref<GameObject> owner;  // empty for tweens that belong to nobody (plain delayed calls)
  bool hasOwner = false;  // distinguishes "no owner" from "owner destroyed"
  float duration = 0.f;   // seconds per leg
  float delay = 0.f;      // seconds before the first leg
  float elapsed = 0.f;    // seconds since the delay ended
  float waited = 0.f;     // seconds of delay spent
  Ease ease = Ease::Linear;
  bool ignoreTimeScale = false;
  bool pingPong = false;  // back and forth for ever; never completes
  bool began = false;
  bool finished = false;  // completed or cancelled: the runner drops it
  std::function<void()> begin;              // captures start values when the delay is over
  std::function<void(float eased)> apply;   // drives the target with the eased progress
  std::function<void(float value)> onUpdate;
  std::function<void()> onComplete;
  // Value tweens report the tweened value to onUpdate; the others report the eased progress.
  float from = 0.f, to = 1.f;
  bool reportsValue = false;
};

}  // namespace engine
