#pragma once
// What the UI toolkit asks to be drawn in one frame, in back-to-front order, in the logical canvas's coordinates
// (origin at the top left, Y down, 1280 x 720 by default; the canvas scaler maps it to the window). The UI builds
// it from its widgets; the renderer draws it. Nothing here knows of SDL, so the toolkit runs headless in tests.
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct UiColor {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
};

struct UiRect {
  float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
};

struct UiFillRect {
  UiRect rect;
  UiColor color;
  float cornerRadius = 0.f;
  float borderWidth = 0.f;  // above 0: only a frame of that width inside the rectangle's edge
};

// How a filled sprite shows its share: a bar from the left or the bottom, or a clock hand from the top.
enum class UiFillMethod { None, Horizontal, Vertical, Radial };

struct UiSprite {
  std::string name;  // a named sprite of the atlas
  UiRect rect;
  UiColor tint;
  UiFillMethod fillMethod = UiFillMethod::None;
  float fillAmount = 1.f;  // 0..1
};

enum class UiAlign { Start, Center, End };

struct UiText {
  std::string text;  // UTF-8; '\n' breaks lines
  UiRect rect;       // the box the text is aligned and wrapped in
  float fontSize = 32.f;
  UiColor color;
  UiColor outlineColor{0.f, 0.f, 0.f, 0.f};
  float outlineWidth = 0.f;
  UiAlign horizontal = UiAlign::Center;
  UiAlign vertical = UiAlign::Center;
  bool wrap = false;
};

struct UiClipPush {
  UiRect rect;
};
struct UiClipPop {};

using UiDrawCommand = std::variant<UiFillRect, UiSprite, UiText, UiClipPush, UiClipPop>;

struct UiDrawList {
  std::vector<UiDrawCommand> commands;
  void Clear() { commands.clear(); }
};

}  // namespace engine
