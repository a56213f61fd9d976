#pragma once
// A touch area: reports a press when a finger or the left mouse button goes down on it and a release when that
// same pointer comes up (wherever it is then). The whole screen unless a pixel rectangle is given. Reports
// nothing while its object is inactive, which is how screens take the touch input away. A finger that goes down
// on a UI touch area (a button drawn over the gameplay) belongs to that widget and is not reported here.
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class PressArea : public Component {
 public:
  std::function<void()> onPress;
  std::function<void()> onRelease;
  // In window pixels (origin top-left): x, y, width, height. None: the whole screen.
  std::optional<glm::vec4> rect;

  void Update() override;
  void OnDisable() override { held_.clear(); }

 private:
  bool Contains(glm::vec2 position) const;
  bool IsTakenByWidget(glm::vec2 position) const;
  std::vector<int> held_;  // pointers pressed on the area: finger ids, and -1 for the mouse
};

}  // namespace engine
