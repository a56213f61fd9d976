#pragma once
// How a text is drawn by the canvas. Sizes are in the units of the canvas's coordinate mode: logical pixels in
// screen mode, world units in world mode (so world labels scale with the camera's zoom).
#include "engine/render/Color.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
// Where the text block sits relative to the given position, as seen on screen.
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  float size = 32.f;  // the font's pixel size (roughly the height of capitals plus descenders)
  Color color = Color::White();
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  Color outlineColor = Color::Black();
  float outlineWidth = 0.f;  // 0: no outline
  bool isBold = true;
  float lineSpacing = 1.f;  // multiplies the font's own line distance for texts with "\n"
};

}  // namespace engine
