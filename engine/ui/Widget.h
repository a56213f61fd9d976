#pragma once
// A rectangle on the UI canvas: size, pivot, depth, colour and alpha, and an optional anchor. A bare Widget
// draws nothing (a container, or the area of an invisible touch area); Label, Sprite and ColorRect draw.
//
// Coordinates: the object's transform gives the pivot point in its parent's canvas space (origin at the
// centre of the 1280 x 720 canvas, Y up); the size is in the object's own units, so parent and own scale
// apply. Alpha multiplies down the tree: a widget shows with its own alpha times that of every widget and
// panel above it. Draw order: panel depth, then widget depth, then creation order.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiAnchor.h"
#include "engine/ui/UiBounds.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiPose.h"

namespace engine {

class Panel;
class UiCanvas;

// What the canvas hands a widget when it asks for its drawing commands.
struct UiDrawInfo {
  UiRect rect;         // the widget's rectangle in draw-list coordinates (top-left origin, Y down)
  glm::vec2 scale{1};  // canvas scale of the widget (font sizes and outlines follow it)
  float alpha = 1.f;   // final alpha: own times the tree above
  UiColor tint;        // press feedback, multiplies the colour
};

class Widget : public Component {
 public:
  glm::vec2 GetSize() const { return size_; }
  void SetSize(glm::vec2 size);
  float GetWidth() const { return size_.x; }
  void SetWidth(float width) { SetSize({width, size_.y}); }
  float GetHeight() const { return size_.y; }
  void SetHeight(float height) { SetSize({size_.x, height}); }
  // (0, 0) bottom-left, (0.5, 0.5) centre (the default), (0, 1) top-left.
  glm::vec2 GetPivot() const { return pivot_; }
  void SetPivot(glm::vec2 pivot) { pivot_ = pivot; }
  int GetDepth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }

  UiColor GetColor() const { return color_; }
  void SetColor(UiColor color) { color_ = color; }
  float GetAlpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }

  const UiAnchor& GetAnchor() const { return anchor_; }
  void SetAnchor(const UiAnchor& anchor) { anchor_ = anchor; }

  // Press feedback of a button: a colour multiplier and a scale of the subtree about the object's origin.
  // Kept apart from colour and transform so screens and tweens that set those do not fight the button.
  UiColor GetTint() const { return tint_; }
  void SetTint(UiColor tint) { tint_ = tint; }
  float GetFeedbackScale() const { return feedbackScale_; }
  void SetFeedbackScale(float scale) { feedbackScale_ = scale; }

  // Canvas space (centre origin, Y up).
  UiPose GetPose() const { return UiPose::Of(GetGameObject()); }
  UiBounds GetBounds() const;
  // Own alpha times the alpha of every widget and panel above (0 when any of them is 0).
  float GetFinalAlpha() const;
  // The nearest panel on this object or above; null when the widget belongs to the canvas's root panel.
  Panel* FindPanel() const;

  // Called by the canvas every frame before drawing, parents first (after anchors): fit size to content.
  virtual void UpdateLayout() {}
  virtual void AppendDraw(UiDrawList& list, const UiDrawInfo& info) const {}

 protected:
  // The canvas this widget is drawn on, when the engine has one.
  UiCanvas* FindCanvas() const;
  // For subclasses that resize themselves without triggering their own relayout.
  void SetSizeQuietly(glm::vec2 size) { size_ = size; }
  virtual void OnSizeChanged() {}

 private:
  glm::vec2 size_{100.f, 100.f};
  glm::vec2 pivot_{0.5f, 0.5f};
  int depth_ = 0;
  UiColor color_;
  UiColor tint_;
  float feedbackScale_ = 1.f;
  UiAnchor anchor_;
};

}  // namespace engine
