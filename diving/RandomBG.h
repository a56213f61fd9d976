#pragma once
// Changes the background: a new picture, never the one shown now, goes on the back layer while the old one, on
// the front layer, fades out over it; the water picture of the site follows, and exactly the water object of
// the new picture is active. Pictures are scene objects (each one whole background with its look); a layer is
// the draw order of a picture's SpriteRenderer.
#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"

class RandomBG : public engine::Component {
 public:
  static constexpr float kAutoSeconds = 10.f;  // between changes when isAutoRandomBG

  bool isAutoRandomBG = false;
  std::vector<engine::Ref<engine::GameObject>> BG;     // the background pictures
  std::vector<engine::Ref<engine::GameObject>> Water;  // the water picture of each background (optional)
  std::vector<engine::Ref<engine::GameObject>> objWaters;  // one per background; only the shown one is active
  float fadeSeconds = 1.f;   // the fade of the front layer
  bool hasWaterFade = true;  // the water pictures fade too
  engine::TweenHandle twaBG2, twaWater2;
  int indexBG = -1;
  engine::Ref<engine::GameObject> sprR;  // kept from the scene's values; nothing reads it

  void Awake() override;
  void Random();

 private:
  // Shows picture `shown` on the back layer and `fading` on the front layer, fading it out.
  engine::TweenHandle Layer(std::vector<engine::Ref<engine::GameObject>>& pictures, int shown, int fading);
};
