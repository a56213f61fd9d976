#pragma once
// Says that no video is available on a reward button, in place of the button's own icon and caption, so the
// button never looks live while a press on it could do nothing. Sits on a child of the button's face.
#include "engine/core/Core.h"

class NoVideoMark : public engine::Component {
 public:
  // Shows this mark and hides its siblings (no video), or the other way round.
  void SetNoVideo(bool noVideo);
  bool IsNoVideo() const { return GetGameObject().IsActiveSelf(); }
};
