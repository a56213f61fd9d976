#pragma once
// What an object looks like, as its template describes it. Factories put one on every object whose template has
// a "look"; the drawing layer turns it into drawables. Keeping the description as data lets the diving code and
// the templates stay free of drawing code, and lets headless runs skip drawing altogether.
//
// A look is one shape or an array of shapes, in the object's local units (its transform applies):
//   {"shape": "box",     "size": [w, h], "corner": r}                 centred on the object unless "offset"
//   {"shape": "circle",  "radius": r}
//   {"shape": "capsule", "radius": r, "height": h}                    along local Y, h the whole length
//   {"shape": "polygon", "points": [[x, y], ...]}
//   {"shape": "line",    "points": [[x, y], ...], "width": w}
// with optional "color" ("#rrggbb" or "#rrggbbaa"), "gradient" (the colour at the bottom, for a vertical
// gradient), "outline", "outlineWidth", "offset" [x, y], "rotation" (degrees about Z) and "z" (draw order: larger
// is in front; backgrounds use negative values). Stickman parts use their own form ("draw": "torso", "head",
// "limb" with "features"), read by the same drawing layer.
#include <nlohmann/json.hpp>

#include "engine/core/Core.h"

namespace app {

class LookData : public engine::Component {
 public:
  nlohmann::json look;
};

}  // namespace app
