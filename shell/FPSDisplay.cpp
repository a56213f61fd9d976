#include "shell/FPSDisplay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

std::string FPSDisplay::Format(float dt) {
  // A zero or damaged average would print an infinite rate: show zeros instead.
  if (!(dt > 0.f) || !std::isfinite(dt)) return "0.0 ms (0 fps)";
  // Halves round away from zero, as the overlay's number formats always did ("0.0" and "0.").
  const long long tenthsOfMs = std::llround(static_cast<double>(dt) * 10000.0);
  const long long fps = std::llround(1.0 / dt);
  return fmt::format("{}.{} ms ({} fps)", tenthsOfMs / 10, tenthsOfMs % 10, fps);
}

void FPSDisplay::Awake() {
  engine::GameObject& text = GetEngine().GetScene().CreateObject("FPS", &GetTransform());
  engine::Label& label = text.AddComponent<engine::Label>();
  label.SetColor({1.f, 0.f, 0.f, 1.f});
  label.SetAlignment(engine::UiAlign::Start);
  label.SetVerticalAlignment(engine::UiAlign::Start);
  label.SetOverflow(engine::Label::Overflow::Overflow);  // a strip 2 % high with a font of 4 %: the text spills
  label.SetPivot({0.f, 1.f});
  label.SetDepth(1000);
  label_ = &label;
}

void FPSDisplay::Start() { GetEngine().GetTime().SetTargetFrameRate(kTargetFrameRate); }

void FPSDisplay::Update() {
  deltaTime += (GetEngine().GetTime().GetUnscaledDeltaTime() - deltaTime) * kSmoothing;
  Place();
  if (engine::Label* label = label_.Get()) label->SetText(Format(deltaTime));
}

void FPSDisplay::Place() {
  engine::Label* label = label_.Get();
  const engine::UiCanvas* canvas = GetEngine().GetService<engine::UiCanvas>();
  if (!label || !canvas) return;
  // Laid out in screen pixels, as the overlay always was: x 0, y = screen height - 100 from the top, the full
  // width, 2 % of the height high, a font of 4 % of the height (integer divisions).
  const glm::ivec2 screen = canvas->GetScreenSize();
  const int height = screen.y * 2 / 100;
  const int fontSize = screen.y * 4 / 100;
  const float scale = canvas->GetScale();
  const glm::vec2 topLeft = canvas->ScreenToCanvas({0.f, static_cast<float>(screen.y - 100)});
  // In screen terms whatever object carries the overlay, so undo the pose above the label.
  const engine::UiPose parent = engine::UiPose::OfParent(label->GetGameObject());
  label->GetTransform().SetLocalPosition({parent.ToLocal(topLeft), 0.f});
  const glm::vec2 parentScale = glm::abs(parent.SafeScale());
  label->SetSize(glm::vec2(screen.x, height) / scale / parentScale);
  label->SetFontSize(std::max(1.f, fontSize / scale / parentScale.y));
}
