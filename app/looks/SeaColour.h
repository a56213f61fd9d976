#pragma once
// Gives the scene's rippling surface the colours of the site's sea. The surface belongs to the scene and is
// the same on every site; a site's water look may name its own surface colours:
//   "surface": ["#rrggbbaa" (at the crest), "#rrggbb" (deep)]
// The map factory puts this on the site's water volume; once the surface has built its pieces (on its first
// frame), their looks take those colours, and the component switches itself off. A site without the key, or a
// damaged value, leaves the surface as it is.
#include <nlohmann/json.hpp>

#include "engine/core/Core.h"

namespace app {

class SeaColour : public engine::Component {
 public:
  nlohmann::json surface;  // ["top", "deep"]

  void Update() override;
  // True when the value is two colour strings.
  static bool IsValid(const nlohmann::json& surface);
};

}  // namespace app
