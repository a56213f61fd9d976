#pragma once
// The UI's logical canvas and its frame work: 1280 x 720 canvas units laid over the screen by matching the
// tighter of width and height (as the renderer's canvas scaler does), so the reference area is always whole on
// screen: a wider screen shows more canvas at the sides, a narrower or portrait one more above and below;
// widgets anchored to the canvas follow the visible edges. Canvas space has its origin at
// the centre of the reference area and Y up; the draw list it builds has its origin at the reference area's
// top-left corner and Y down.
//
// A System and a service (GetEngine().GetService<UiCanvas>()), also publishing its draw list as the engine's
// UiDrawList service. Each frame: at its start, layout, then the frame's input is routed to the touch areas;
// at its end (after destruction and scene loading), layout again and the draw list is rebuilt.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/ui/UiBounds.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

class Engine;
class InputField;
class TouchArea;
class Widget;

class UiCanvas : public System {
 public:
  static constexpr float kReferenceWidth = 1280.f;
  static constexpr float kReferenceHeight = 720.f;

  explicit UiCanvas(Engine& engine);
  ~UiCanvas() override;
  UiCanvas(const UiCanvas&) = delete;
  UiCanvas& operator=(const UiCanvas&) = delete;

  Engine& GetEngine() const { return engine_; }

  // The screen (window or surface) in pixels; 1280 x 720 until the platform says otherwise.
  glm::ivec2 GetScreenSize() const { return screen_; }
  void SetScreenSize(glm::ivec2 pixels);
  // Screen pixels per canvas unit.
  float GetScale() const;
  // The part of the canvas the screen shows, in canvas space.
  UiBounds GetVisibleBounds() const;
  // Screen pixels (origin top-left, Y down) to canvas space, and back.
  glm::vec2 ScreenToCanvas(glm::vec2 screen) const;
  glm::vec2 CanvasToScreen(glm::vec2 canvas) const;
  // Canvas space to draw-list coordinates (reference top-left origin, Y down).
  static glm::vec2 CanvasToDraw(glm::vec2 canvas);
  static UiRect ToDrawRect(const UiBounds& bounds);

  // The top-most active and enabled touch area whose widget (inside its panel's clip) holds the point.
  TouchArea* FindTouchAreaAt(glm::vec2 canvasPoint) const;

  // Every active and enabled widget that holds the point (inside its panel's clip), top-most first: what a
  // graphic raycaster reports under a finger.
  std::vector<Widget*> FindWidgetsAt(glm::vec2 canvasPoint) const;

  InputField* GetSelectedInput() const;
  // Selects one input field (deselecting the one before, without submitting it); null deselects.
  void SetSelectedInput(InputField* field);

  UiEventSystem& GetEvents() { return events_; }
  const UiDrawList& GetDrawList() const { return drawList_; }

  // Whether the frame ends by building the draw list (on by default). A run that draws nothing (headless)
  // turns it off and saves the walk over every widget; turning it on builds the list at once.
  void SetDrawListWanted(bool wanted);
  bool IsDrawListWanted() const { return isDrawListWanted_; }

  // The frame's steps, also callable on their own (tests, screenshots).
  void Layout();
  void RouteInput();
  void BuildDrawList();

  void BeginFrame() override;
  void EndFrame() override;

 private:
  Engine& engine_;
  glm::ivec2 screen_{1280, 720};
  bool isDrawListWanted_ = true;
  UiEventSystem events_{*this};
  UiDrawList drawList_;
  Ref<InputField> selected_;
};

}  // namespace engine
