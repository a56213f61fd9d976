#pragma once
// A picture that fills the whole view behind the world (the sky and the far scenery of a map), drawn in screen
// space so it stays put while the camera moves and zooms. Several backdrops stack by `order` (lower first);
// cross-fading two of them is a matter of tweening the upper one's alpha.
#include <string>

#include "engine/core/Component.h"

namespace engine {

class BackdropRenderer : public Component {
 public:
  const std::string& GetPicture() const { return picture_; }
  void SetPicture(std::string picture) { picture_ = std::move(picture); }
  float GetAlpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha < 0.f ? 0.f : (alpha > 1.f ? 1.f : alpha); }
  int GetOrder() const { return order_; }
  void SetOrder(int order) { order_ = order; }

 private:
  std::string picture_;
  float alpha_ = 1.f;
  int order_ = 0;
};

}  // namespace engine
