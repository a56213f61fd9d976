#pragma once
// Draws the UI toolkit's draw list over the world: the list is in the logical canvas (1280 x 720, Y down) and
// the canvas scaler maps it to the output, so text is rendered at the output's real pixel size (sharp on
// high-density screens) and pictures are painted at the size they are shown. One painter serves a renderer for
// its whole life, keeping its panel pictures between frames.
#include <vector>
#include <SDL2/SDL.h>

#include "engine/render/CanvasScaler.h"
#include "engine/render/LruCache.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/StreamTextures.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Painter;
class PictureStreams;
class SpriteAtlas;
class TextRenderer;

class UiPainter {
 public:
  UiPainter(Painter& painter, SpriteAtlas& atlas, TextRenderer& text) : painter_(painter), atlas_(atlas), text_(text) {}

  // Panel pictures kept (the painter lives as long as its renderer): a few dozen, and no more pixels than a
  // handful of full screens, however many sizes a resized window or a fading panel has passed through.
  static constexpr std::size_t kPanelCount = 48;
  static constexpr long kPanelBudgetBytes = 16L * 1024 * 1024;

  void Draw(const UiDrawList& list, const CanvasScaler& scaler);
  // The published picture streams (a playing video) that sprites of the same name show; null for none.
  void SetStreams(const PictureStreams* streams) { streams_ = streams; }
  const StreamTextures* GetStreamTextures() const { return streamTextures_.get(); }
  std::size_t GetPanelCount() const { return panels_.GetSize(); }
  long GetPanelBytes() const { return panelBytes_; }

 private:
  void Fill(const UiFillRect& command);
  void Sprite(const UiSprite& command);
  void Text(const UiText& command);
  void PushClip(const UiRect& rect);
  void PopClip();
  SDL_Rect ToOutput(const UiRect& rect) const;
  // Translucent panels as a cached picture: the software renderer blends a 1:1 copy several times faster than
  // it blends a filled rectangle. A panel fading in or out makes a picture per step of its alpha.
  SDL_Texture* PanelTexture(glm::ivec2 size, const UiFillRect& command);
  void KeepPanelsWithinBudget();

  Painter& painter_;
  SpriteAtlas& atlas_;
  TextRenderer& text_;
  CanvasScaler scaler_;
  std::vector<SDL_Rect> clips_;
  LruCache<std::string, TexturePtr> panels_{kPanelCount};
  const PictureStreams* streams_ = nullptr;
  std::unique_ptr<StreamTextures> streamTextures_;
  long panelBytes_ = 0;
};

}  // namespace engine
