#pragma once
// The canvas's layout pass, run every frame before drawing: grids whose children changed are repositioned,
// then every widget, parents before children, takes its anchored place and fits itself to its content.
// Internal to engine/ui.
namespace engine {

class Scene;
class UiCanvas;
class Widget;

class UiLayout {
 public:
  static void Run(Scene& scene, const UiCanvas& canvas);
  static void ApplyAnchor(Widget& widget, const UiCanvas& canvas);
};

}  // namespace engine
