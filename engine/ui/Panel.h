#pragma once
// A group of widgets drawn together: every widget on this object or below (up to the next panel) belongs to
// it. Panels draw in order of depth (equal depths in creation order), so a panel raised to depth 100 covers
// the others; its alpha multiplies into its widgets. With clipping on, its widgets are cut to the clip
// rectangle, given in the panel's local units about its origin; a scroll view slides the clip offset against
// its own movement so the visible window stays put while the content moves.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiBounds.h"

namespace engine {

class Panel : public Component {
 public:
  int GetDepth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }
  float GetAlpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }

  bool IsClipping() const { return clipping_; }
  void SetClipping(bool clipping) { clipping_ = clipping; }
  // Centre and size of the clip rectangle in the panel's local units.
  glm::vec2 GetClipCenter() const { return clipCenter_; }
  void SetClipCenter(glm::vec2 center) { clipCenter_ = center; }
  glm::vec2 GetClipSize() const { return clipSize_; }
  void SetClipSize(glm::vec2 size) { clipSize_ = size; }
  glm::vec2 GetClipOffset() const { return clipOffset_; }
  void SetClipOffset(glm::vec2 offset) { clipOffset_ = offset; }
  // Clip rectangle in the panel's local units, offset included.
  UiBounds GetLocalClip() const;

  // The clip rectangle on the canvas, cut by the clips of the panels above; without clipping anywhere up the
  // tree, an unbounded rectangle.
  UiBounds GetCanvasClip() const;
  // This panel's own clip on the canvas (ignoring panels above); meaningful only when clipping.
  UiBounds GetOwnCanvasClip() const;

 private:
  int depth_ = 0;
  float alpha_ = 1.f;
  bool clipping_ = false;
  glm::vec2 clipCenter_{0.f};
  glm::vec2 clipSize_{400.f, 300.f};
  glm::vec2 clipOffset_{0.f};
};

}  // namespace engine
