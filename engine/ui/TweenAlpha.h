#pragma once
// Tweens the alpha of the object's widget (or, without one, its panel), which fades the whole subtree since
// alpha multiplies down the tree. Without either it keeps the value for itself.
#include "engine/ui/UiTween.h"

namespace engine {

class GameObject;

class TweenAlpha : public UiTween {
 public:
  float GetFrom() const { return from_; }
  void SetFrom(float from) { from_ = from; }
  float GetTo() const { return to_; }
  void SetTo(float to) { to_ = to; }
  // The alpha now (the widget's, else the panel's, else the last sampled).
  float GetValue() const;
  void SetValue(float alpha);
  void SetStartToCurrentValue() { from_ = GetValue(); }
  void SetEndToCurrentValue() { to_ = GetValue(); }

  static TweenAlpha& Begin(GameObject& object, float duration, float to);

 protected:
  void OnSample(float amount, bool isFinished) override;

 private:
  float from_ = 1.f;
  float to_ = 1.f;
  float value_ = 1.f;
};

}  // namespace engine
