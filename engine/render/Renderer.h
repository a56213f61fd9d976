#pragma once
// Draws one frame of a scene on an SDL renderer: the backdrops (or a sky gradient when none covers the view),
// the world's shapes through the main camera, then the UI toolkit's draw list on top. Owns the fonts, the text
// cache and the sprite atlas of that renderer, and provides the TTF-backed text measurer.
#include <functional>
#include <memory>

#include "engine/render/CanvasScaler.h"
#include "engine/render/Color.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/StaticLayerCache.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TtfTextMeasurer.h"
#include "engine/render/WorldDrawList.h"
#include "engine/ui/UiDrawList.h"

struct SDL_Renderer;  // SDL's renderer: a handle here, used where SDL is included

namespace engine {

class Camera2D;
class Engine;
class Scene;
class UiPainter;

struct FrameStats {
  int drawItems = 0;
  int keptItems = 0;  // items of the back copied from the kept picture (or kept this frame)
  BatchStats batch;
};

class Renderer {
 public:
  using UiSource = std::function<const UiDrawList*()>;
  // Adds drawables that are not ShapeRenderers (the game's looks, meshes, particles); sorted with the rest.
  using ItemSource = std::function<void(Engine& engine, std::vector<DrawItem>& items)>;

  explicit Renderer(SDL_Renderer* renderer);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  SDL_Renderer* GetSdlRenderer() const { return renderer_; }
  SpriteAtlas& GetAtlas() { return atlas_; }
  TextRenderer& GetText() { return text_; }
  TextMeasurer& GetTextMeasurer() { return measurer_; }
  Painter& GetPainter() { return painter_; }

  // Where physics-driven objects are between steps (see PoseSource); unset draws the transforms.
  void SetPoseSource(PoseSource poses) { poses_ = std::move(poses); }
  // The UI list to draw on top; when unset, the engine's UiDrawList service (if any) is drawn.
  void SetUiSource(UiSource source) { ui_ = std::move(source); }
  void SetItemSource(ItemSource source) { items_ = std::move(source); }
  // The sky behind everything when no backdrop covers the view.
  void SetSky(Color top, Color bottom) { skyTop_ = top; skyBottom_ = bottom; }

  // Registers this renderer's text measurer as the engine's TextMeasurer service.
  void Attach(Engine& engine);
  void Detach();

  // Draws the frame into the renderer's current target (call SDL_RenderPresent, or read the pixels, after).
  // False when it was left undrawn: it would look exactly like the last frame drawn and unchanged frames are
  // skipped (the target still holds that picture; there is nothing new to present).
  bool DrawFrame(Engine& engine);
  // A still screen then costs no drawing. Off by default: a target read after each frame wants every one drawn.
  void SetSkipsUnchangedFrames(bool isOn) { skipsUnchanged_ = isOn; }
  // The next frame is drawn whatever it looks like (the target lost its picture: the window was exposed).
  void RedrawNextFrame() { hasPicture_ = false; }
  const FrameStats& GetLastStats() const { return stats_; }
  // Keeps the unchanging back of the picture between frames (on by default).
  void SetKeepsStillLayers(bool isOn) { keepsStillLayers_ = isOn; }

 private:
  void DrawBackdrops(const Scene& scene, glm::ivec2 output);
  // What the back of the picture depends on besides the items: output size, view, backdrops, sky.
  std::uint64_t BackSetting(const Scene& scene, glm::ivec2 output, const Camera2D& view, bool withBackdrops) const;

  SDL_Renderer* renderer_;
  FontLibrary fonts_;
  TextRenderer text_;
  TtfTextMeasurer measurer_{text_};
  SpriteAtlas atlas_;
  Painter painter_;
  std::unique_ptr<UiPainter> uiPainter_;  // keeps its panel pictures from frame to frame
  StaticLayerCache layers_;
  PoseSource poses_;
  UiSource ui_;
  ItemSource items_;
  Color skyTop_ = Color::FromBytes(94, 188, 255);
  Color skyBottom_ = Color::FromBytes(190, 235, 255);
  Engine* attached_ = nullptr;
  FrameStats stats_;
  bool keepsStillLayers_ = true;
  bool skipsUnchanged_ = false;
  bool hasPicture_ = false;  // the target holds the picture of lastPicture_
  std::uint64_t lastPicture_ = 0;
};

}  // namespace engine
