#pragma once
// Draws the world's sorted drawables through a camera: each shape's outline is built in its local units (with
// as many segments as its size on screen needs), placed by its object and mapped to output pixels.
#include <vector>

#include "engine/render/Camera2D.h"
#include "engine/render/WorldDrawList.h"

namespace engine {

class Painter;
class SpriteAtlas;

class WorldPainter {
 public:
  WorldPainter(Painter& painter, SpriteAtlas* atlas) : painter_(painter), atlas_(atlas) {}

  // Draws from the last item that covers the whole view (see FindCover), or from the first.
  void Draw(const std::vector<DrawItem>& items, const Camera2D& camera);
  // Draws items [begin, end) as the whole list would draw them, but for what hides them: an item is left out only
  // under a later large opaque box before `end` (what the range draws must not depend on the items after it).
  void Draw(const std::vector<DrawItem>& items, const Camera2D& camera, std::size_t begin, std::size_t end);
  // The last item, in drawing order, that hides everything before it: an opaque, unturned box over the whole
  // view (a background's sky). -1 when there is none.
  static int FindCover(const std::vector<DrawItem>& items, const Camera2D& camera);
  void DrawOne(const DrawItem& item, const Camera2D& camera);

  // The closed outline of a box, circle, capsule or polygon in the shape's local units (empty for the others).
  static std::vector<glm::vec2> LocalOutline(const Shape& shape, float pixelScale);

 private:
  void DrawSprite(const DrawItem& item, const Camera2D& camera, float pixelScale);

  Painter& painter_;
  SpriteAtlas* atlas_;
  std::vector<glm::vec2> scratch_;
  std::vector<Color> tinted_;
};

}  // namespace engine
