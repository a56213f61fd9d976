/*
 * Turns a scene's widgets into one list sorted by draw key, each entry carrying its bounds and its
 * panel's clip. Collect gathers panels and widgets, Describe builds one entry with its key, and
 * the key's comparison drives the sort.
 */
#include "engine/ui/internal/UiDrawOrder.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Scene.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace engine {

bool UiOrderKey::operator<(const UiOrderKey& o) const {
  return std::tie(panelDepth, panelOrder, depth, order) < std::tie(o.panelDepth, o.panelOrder, o.depth, o.order);
}

// Only the left edge is tested, so the 1e9 clip given to a widget without a panel counts as
// unbounded.
bool UiDrawOrder::IsUnbounded(const UiBounds& clip) { return clip.min.x < -1e8f; }

UiOrderedWidget UiDrawOrder::Describe(Widget& widget, int order, const std::vector<Panel*>& panels) {
  UiOrderedWidget item;
  item.widget = &widget;
  item.panel = widget.FindPanel();
  item.key.depth = widget.GetDepth();
  item.key.order = order;
  if (item.panel) {
    item.key.panelDepth = item.panel->GetDepth();
    auto it = std::find(panels.begin(), panels.end(), item.panel);
    // Keeps panels of equal depth from interleaving: with panel orders 0 and 1, a depth 5 widget
    // of the first still sorts before a depth 1 widget of the second.
    item.key.panelOrder = static_cast<int>(it - panels.begin());
    item.clip = item.panel->GetCanvasClip();
    item.clipped = !IsUnbounded(item.clip);
  } else {
    item.clip = {glm::vec2(-1e9f), glm::vec2(1e9f)};
  }
  item.bounds = widget.GetBounds();
  return item;
}

std::vector<UiOrderedWidget> UiDrawOrder::Collect(const Scene& scene) {
  const std::vector<Panel*> panels = scene.FindObjectsOfType<Panel>();
  const std::vector<Widget*> widgets = scene.FindObjectsOfType<Widget>();
  std::vector<UiOrderedWidget> items;
  items.reserve(widgets.size());
  for (size_t i = 0; i < widgets.size(); ++i) items.push_back(Describe(*widgets[i], static_cast<int>(i), panels));
  std::stable_sort(items.begin(), items.end(),
                   [](const UiOrderedWidget& a, const UiOrderedWidget& b) { return a.key < b.key; });
  return items;
}

}  // namespace engine
