#pragma once
// Draws the UI toolkit's draw list over the world: the list is in the logical canvas (1280 x 720, Y down) and
// the canvas scaler maps it to the output, so text is rendered at the output's real pixel size (sharp on
// high-density screens) and pictures are painted at the size they are shown. One painter serves a renderer for
// its whole life, keeping its panel pictures between frames.
#include <string>
#include <unordered_map>
#include <vector>
#include <SDL2/SDL.h>

#include "engine/render/CanvasScaler.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/ShownTextureCache.h"
#include "engine/render/StreamTextures.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class FrameDigest;
class Painter;
class PictureStreams;
class SpriteAtlas;
class TextRenderer;

class UiPainter {
 public:
  UiPainter(Painter& painter, SpriteAtlas& atlas, TextRenderer& text) : painter_(painter), atlas_(atlas), text_(text) {}

  // Panel pictures kept (the painter lives as long as its renderer): a few dozen, and no more pixels than
  // kPanelBudgetBytes, however many sizes a resized window or a fading panel has passed through; except that
  // every panel the frame being drawn shows is kept whatever their size (one full-screen panel at 3840 x 2160 is
  // 33 MB: a cap below what a frame shows would paint it again every frame), with kPanelSpareBytes of others.
  static constexpr std::size_t kPanelCount = 48;
  static constexpr long kPanelBudgetBytes = 16L * 1024 * 1024;
  static constexpr long kPanelSpareBytes = 4L * 1024 * 1024;

  void Draw(const UiDrawList& list, const CanvasScaler& scaler);
  // Adds what Draw would paint of the list to a frame's digest: places and sizes in output pixels, as painted,
  // so a text drifting by a fraction of a pixel (a slow pulse) leaves the picture, and the digest, the same.
  static void AddToDigest(FrameDigest& digest, const UiDrawList& list, const CanvasScaler& scaler);
  // A rectangle of the logical canvas in whole output pixels, as every command is painted.
  static SDL_Rect ToOutput(const UiRect& rect, const CanvasScaler& scaler);
  // The published picture streams (a playing video) that sprites of the same name show; null for none.
  void SetStreams(const PictureStreams* streams) { streams_ = streams; }
  const StreamTextures* GetStreamTextures() const { return streamTextures_.get(); }
  std::size_t GetPanelCount() const { return panels_.GetSize(); }
  long GetPanelBytes() const { return panels_.GetBytes(); }
  // Of those, the bytes of the panels the last frame drawn showed.
  long GetShownPanelBytes() const { return panels_.GetShownBytes(); }
  // Panels painted since this painter began (a panel painted again each frame is one the cache lost).
  long GetPanelsPainted() const { return panelsPainted_; }

 private:
  void Fill(const UiFillRect& command);
  void Sprite(const UiSprite& command);
  void Text(const UiText& command);
  void PushClip(const UiRect& rect);
  void PopClip();
  SDL_Rect ToOutput(const UiRect& rect) const { return ToOutput(rect, scaler_); }
  // Translucent panels as a cached picture: the software renderer blends a 1:1 copy several times faster than
  // it blends a filled rectangle. A panel fading in or out makes a picture per step of its alpha. `part` is
  // the piece of the panel (in its own pixels) that can be seen: a band laid out wider than any screen is
  // painted and kept only as wide as the output.
  // While the panel's alpha changes from frame to frame (a fade), its picture at full alpha is copied at the
  // panel's alpha instead (`alphaMod` below 1), so a fade paints two pictures, not one per step; an alpha held
  // for kSettleFrames gets its own picture again, for the faster copy.
  SDL_Texture* PanelTexture(glm::ivec2 size, SDL_Rect part, const UiFillRect& command, float& alphaMod);
  SDL_Texture* PaintPanel(const std::string& key, glm::ivec2 size, SDL_Rect part, const UiFillRect& command,
                          Uint8 alpha);
  static constexpr int kSettleFrames = 3;
  // The panel's shape in its colour at full alpha, the piece `part` of it, into a surface of that size.
  void PaintOpaquePanel(SDL_Surface& surface, glm::ivec2 size, SDL_Rect part, const UiFillRect& command) const;
  static void ApplyAlpha(SDL_Surface& surface, Uint8 alpha);

  Painter& painter_;
  SpriteAtlas& atlas_;
  TextRenderer& text_;
  CanvasScaler scaler_;
  std::vector<SDL_Rect> clips_;
  ShownTextureCache panels_{kPanelCount, kPanelBudgetBytes, kPanelSpareBytes};
  long panelsPainted_ = 0;
  struct Fade {
    Uint8 alpha = 0;
    long frame = -2;  // the last frame that drew the panel (none yet)
    int held = 0;     // frames running it was drawn at that alpha
  };
  std::unordered_map<std::string, Fade> fades_;  // by the panel's key without its alpha
  long frame_ = 0;
  const PictureStreams* streams_ = nullptr;
  std::unique_ptr<StreamTextures> streamTextures_;
};

}  // namespace engine
