#include "engine/ui/UiCanvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TouchArea.h"
#include "engine/ui/Widget.h"
#include "engine/ui/internal/UiDrawOrder.h"
#include "engine/ui/internal/UiLayout.h"

namespace engine {
namespace {

bool SameBounds(const UiBounds& a, const UiBounds& b) { return a.min == b.min && a.max == b.max; }

}  // namespace

UiCanvas::UiCanvas(Engine& engine) : engine_(engine) {
  engine_.AddSystem(*this);
  engine_.SetService<UiCanvas>(this);
  engine_.SetService<UiDrawList>(&drawList_);
}

UiCanvas::~UiCanvas() {
  engine_.RemoveSystem(*this);
  if (engine_.GetService<UiCanvas>() == this) engine_.SetService<UiCanvas>(nullptr);
  if (engine_.GetService<UiDrawList>() == &drawList_) engine_.SetService<UiDrawList>(nullptr);
}

void UiCanvas::SetScreenSize(glm::ivec2 pixels) { screen_ = glm::max(pixels, glm::ivec2(1)); }

float UiCanvas::GetScale() const {
  // The tighter of the two axes, so the whole reference area is always on screen: a wider screen shows more
  // canvas at the sides, a narrower (or portrait) one more above and below, and nothing laid out inside the
  // reference is ever cut.
  return std::min(static_cast<float>(screen_.x) / kReferenceWidth, static_cast<float>(screen_.y) / kReferenceHeight);
}

UiBounds UiCanvas::GetVisibleBounds() const {
  const glm::vec2 half = glm::vec2(screen_) / GetScale() * 0.5f;
  return {-half, half};
}

glm::vec2 UiCanvas::ScreenToCanvas(glm::vec2 screen) const {
  // The reference area is centred on the screen, so the screen's centre is the canvas origin.
  const glm::vec2 fromCentre = (screen - glm::vec2(screen_) * 0.5f) / GetScale();
  return {fromCentre.x, -fromCentre.y};
}

glm::vec2 UiCanvas::CanvasToScreen(glm::vec2 canvas) const {
  return glm::vec2(screen_) * 0.5f + glm::vec2(canvas.x, -canvas.y) * GetScale();
}

glm::vec2 UiCanvas::CanvasToDraw(glm::vec2 canvas) {
  return {canvas.x + kReferenceWidth * 0.5f, kReferenceHeight * 0.5f - canvas.y};
}

UiRect UiCanvas::ToDrawRect(const UiBounds& b) {
  const glm::vec2 topLeft = CanvasToDraw({b.min.x, b.max.y});
  const glm::vec2 size = b.GetSize();
  return {topLeft.x, topLeft.y, size.x, size.y};
}

TouchArea* UiCanvas::FindTouchAreaAt(glm::vec2 p) const {
  const std::vector<UiOrderedWidget> items = UiDrawOrder::Collect(engine_.GetScene());
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    TouchArea* area = it->widget->GetGameObject().GetComponent<TouchArea>();
    if (!area || !area->IsActiveAndEnabled() || area->GetWidget() != it->widget) continue;
    if (!it->bounds.Contains(p)) continue;
    if (it->clipped && !it->clip.Contains(p)) continue;  // scrolled out of its window
    return area;
  }
  return nullptr;
}

std::vector<Widget*> UiCanvas::FindWidgetsAt(glm::vec2 p) const {
  const std::vector<UiOrderedWidget> items = UiDrawOrder::Collect(engine_.GetScene());
  std::vector<Widget*> found;
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->bounds.Contains(p)) continue;
    if (it->clipped && !it->clip.Contains(p)) continue;
    found.push_back(it->widget);
  }
  return found;
}

InputField* UiCanvas::GetSelectedInput() const {
  InputField* field = selected_.Get();
  return field && field->IsActiveAndEnabled() ? field : nullptr;
}

void UiCanvas::SetSelectedInput(InputField* field) {
  InputField* before = selected_.Get();
  if (before == field) return;
  selected_ = field;
  if (before) before->SetSelectedFlag(false);
  if (field) field->SetSelectedFlag(true);
}

void UiCanvas::Layout() { UiLayout::Run(engine_.GetScene(), *this); }

void UiCanvas::RouteInput() { events_.Process(engine_.GetInput().GetFrameEvents()); }

void UiCanvas::BuildDrawList() {
  drawList_.Clear();
  bool isClipOpen = false;  // a clip is pushed and not yet popped
  UiBounds open;
  for (const UiOrderedWidget& item : UiDrawOrder::Collect(engine_.GetScene())) {
    const Widget& widget = *item.widget;
    const float alpha = widget.GetFinalAlpha();
    if (alpha <= 0.f) continue;
    if (item.clipped && !item.bounds.Overlaps(item.clip)) continue;  // scrolled out of sight
    if (isClipOpen && (!item.clipped || !SameBounds(open, item.clip))) {
      drawList_.commands.emplace_back(UiClipPop{});
      isClipOpen = false;
    }
    if (item.clipped && !isClipOpen) {
      drawList_.commands.emplace_back(UiClipPush{ToDrawRect(item.clip)});
      open = item.clip;
      isClipOpen = true;
    }
    UiDrawInfo info;
    info.rect = ToDrawRect(item.bounds);
    info.scale = widget.GetPose().scale;
    info.alpha = alpha;
    info.tint = widget.GetTint();
    widget.AppendDraw(drawList_, info);
  }
  if (isClipOpen) drawList_.commands.emplace_back(UiClipPop{});
}

void UiCanvas::BeginFrame() {
  // Objects made since the last frame (a scene built between frames) must be in place before they are hit.
  if (engine_.GetInput().GetFrameEvents().empty()) return;
  Layout();
  RouteInput();
}

void UiCanvas::SetDrawListWanted(bool wanted) {
  if (wanted == isDrawListWanted_) return;
  isDrawListWanted_ = wanted;
  if (wanted) {
    Layout();
    BuildDrawList();
  } else {
    drawList_.Clear();
  }
}

void UiCanvas::EndFrame() {
  Layout();
  if (isDrawListWanted_) BuildDrawList();
}

}  // namespace engine
