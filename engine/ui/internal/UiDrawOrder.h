#pragma once
// The widgets of the scene in the order they are drawn and hit: panel depth, then the panel's creation
// order (a panel's widgets stay together), then widget depth, then widget creation order. Widgets outside
// any panel belong to the root panel (depth 0, before every panel of depth 0). Internal to engine/ui.
#include <vector>

#include "engine/ui/UiBounds.h"

namespace engine {

class Panel;
class Scene;
class Widget;

struct UiOrderKey {
  int panelDepth = 0;
  int panelOrder = -1;
  int depth = 0;
  int order = 0;
  bool operator<(const UiOrderKey& o) const;
};

struct UiOrderedWidget {
  Widget* widget = nullptr;
  Panel* panel = nullptr;
  UiOrderKey key;
  UiBounds bounds;
  UiBounds clip;  // the panel's clip on the canvas (unbounded without clipping)
  bool clipped = false;
};

class UiDrawOrder {
 public:
  // Every active and enabled widget, sorted.
  static std::vector<UiOrderedWidget> Collect(const Scene& scene);
  // The same for one widget, given its creation index.
  static UiOrderedWidget Describe(Widget& widget, int order, const std::vector<Panel*>& panels);
  static bool IsUnbounded(const UiBounds& clip);
};

}  // namespace engine
