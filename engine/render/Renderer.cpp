/*
 * Draws a frame from back to front: sky and backdrops, then the sorted world items, then the UI.
 * DrawFrame first gathers its inputs and, when skipping is on, hashes them and stops if the hash
 * equals the previous one. BackSetting feeds both that hash and the key handed to the still
 * layers. Attach and Detach lend the text measurer to the engine and take it back.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/BackdropRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldPainter.h"
#include "engine/render/PictureStreams.h"
#include "engine/render/internal/FrameDigest.h"
#include "engine/render/internal/UiPainter.h"

namespace engine {

// uiPainter_ is built from painter_, atlas_ and text_, so these must be declared before it:
// members initialise in declaration order.
Renderer::Renderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      text_(renderer, fonts_),
      atlas_(renderer),
      painter_(renderer),
      uiPainter_(std::make_unique<UiPainter>(painter_, atlas_, text_)),
      layers_(renderer) {
  if (!text_.HasFont()) {
    Log::Warning("render: no font could be opened (" + fonts_.GetFontPath(true) + "); texts are left out");
  }
}

// The engine holds a pointer to a member of this object, so it has to be withdrawn before the
// member dies.
Renderer::~Renderer() { Detach(); }

void Renderer::Attach(Engine& engine) {
  attached_ = &engine;
  engine.SetService<TextMeasurer>(&measurer_);
}

void Renderer::Detach() {
  // Another measurer may have been registered since; only our own is cleared.
  if (attached_ && attached_->GetService<TextMeasurer>() == &measurer_) attached_->SetService<TextMeasurer>(nullptr);
  attached_ = nullptr;
}

void Renderer::DrawBackdrops(const Scene& scene, glm::ivec2 output) {
  std::vector<BackdropRenderer*> backdrops = scene.FindObjectsOfType<BackdropRenderer>();
  std::stable_sort(backdrops.begin(), backdrops.end(),
                   [](const BackdropRenderer* a, const BackdropRenderer* b) { return a->GetOrder() < b->GetOrder(); });
  // Only what lies above the last fully opaque backdrop can be seen.
  std::size_t first = 0;
  // With alphas 1, 0.5, 1, 0.3 in drawing order, first ends at 2 and the last two are drawn. A
  // picture the atlas lacks covers nothing, so the sky still shows behind it.
  bool covered = false;
  for (std::size_t i = 0; i < backdrops.size(); ++i) {
    if (backdrops[i]->GetAlpha() >= 1.f && atlas_.Has(backdrops[i]->GetPicture())) {
      first = i;
      covered = true;
    }
  }
  if (!covered) {
    painter_.FillOutputGradient(skyTop_, skyBottom_);
  }
  for (std::size_t i = first; i < backdrops.size(); ++i) {
    SDL_Texture* texture = atlas_.Get(backdrops[i]->GetPicture(), output);
    if (!texture || backdrops[i]->GetAlpha() <= 0.f) continue;
    painter_.SetAlpha(backdrops[i]->GetAlpha());
    // The picture that covers everything is copied without blending: several times faster in software.
    SDL_SetTextureBlendMode(texture, backdrops[i]->GetAlpha() >= 1.f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    painter_.DrawTexture(texture, nullptr, {0.f, 0.f, float(output.x), float(output.y)});
    // The painter's alpha multiplies whatever is drawn next, so it goes back to 1.
    painter_.SetAlpha(1.f);
  }
}

// Hashes what the back of the picture depends on besides the draw items. Sky and backdrops are
// left out when a world picture hides them, so changing them then forces no redraw.
std::uint64_t Renderer::BackSetting(const Scene& scene, glm::ivec2 output, const Camera2D& view,
                                    bool withBackdrops) const {
  std::uint64_t h = 14695981039346656037ull;
  auto add = [&h](const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  const glm::vec2 position = view.GetPosition();
  const float size = view.GetOrthographicSize();
  const glm::ivec2 viewport = view.GetViewportSize();
  add(&output, sizeof output);
  add(&position, sizeof position);
  add(&size, sizeof size);
  add(&viewport, sizeof viewport);
  add(&withBackdrops, sizeof withBackdrops);
  if (withBackdrops) {
    add(&skyTop_, sizeof skyTop_);
    add(&skyBottom_, sizeof skyBottom_);
    for (const BackdropRenderer* b : scene.FindObjectsOfType<BackdropRenderer>()) {
      const float alpha = b->GetAlpha();
      const int order = b->GetOrder();
      add(b->GetPicture().data(), b->GetPicture().size());
      add(&alpha, sizeof alpha);
      add(&order, sizeof order);
    }
  }
  return h;
}

// Returns false when the frame equals the last one and nothing was drawn; stats_ then still
// describes the last drawn frame.
bool Renderer::DrawFrame(Engine& engine) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  glm::ivec2 output(std::max(w, 1), std::max(h, 1));
  painter_.SetOutputSize(output);
  painter_.ResetStats();
  painter_.SetClip(std::nullopt);
  painter_.SetAlpha(1.f);
  Scene& scene = engine.GetScene();

  Camera* camera = Camera::GetMain(scene);
  std::vector<DrawItem> items;
  if (camera) {
    camera->SetPixelSize(output);
    items = CollectDrawItems(scene, poses_);
    if (items_) {
      items_(engine, items);
      // The callback may have added items anywhere, so the drawing order is restored.
      SortDrawItems(items);
    }
  }
  // A world picture that fills the view hides the sky and the backdrops.
  const int cover = camera ? WorldPainter::FindCover(items, camera->GetView()) : -1;
  const bool withBackdrops = cover < 0;
  // With cover at 5, items 0 to 4 are hidden and drawing starts at 5; with no cover (-1) it starts
  // at 0.
  const std::size_t first = static_cast<std::size_t>(std::max(cover, 0));
  const UiDrawList* ui = ui_ ? ui_() : engine.GetService<UiDrawList>();
  if (skipsUnchanged_) {
    FrameDigest digest;
    digest.Add(BackSetting(scene, output, camera ? camera->GetView() : Camera2D(), withBackdrops));
    digest.Add(items);
    if (ui) UiPainter::AddToDigest(digest, *ui, CanvasScaler(output));
    // A playing video changes the picture though the draw list stays the same.
    if (const auto* streams = engine.GetService<PictureStreams>()) digest.Add(streams->GetChanges());
    // hasPicture_ makes the first frame draw whatever its hash is.
    const bool isSame = hasPicture_ && digest.Get() == lastPicture_;
    lastPicture_ = digest.Get();
    hasPicture_ = true;
    if (isSame) return false;
  }
  atlas_.BeginFrame();
  text_.BeginFrame();
  WorldPainter world(painter_, &atlas_);
  // Draws the back and the items from first up to end, either for the still layers or directly.
  // The flush leaves no triangles pending when control returns.
  auto drawBack = [&](std::size_t end) {
    if (withBackdrops) DrawBackdrops(scene, output);
    if (camera) world.Draw(items, camera->GetView(), first, end);
    painter_.Flush();
  };
  std::optional<std::size_t> drawn;
  if (camera && keepsStillLayers_) {
    drawn = layers_.Draw(items, first, BackSetting(scene, output, camera->GetView(), withBackdrops), output, drawBack);
  }
  if (drawn) {
    // drawn is the index of the first item not yet on the output. With first 2, drawn 10 and 14
    // items, items 10 to 13 are drawn here and keptItems becomes 8.
    world.Draw(items, camera->GetView(), *drawn, items.size());
  } else {
    drawBack(items.size());
  }
  stats_.drawItems = static_cast<int>(items.size());
  stats_.keptItems = drawn ? static_cast<int>(*drawn - first) : 0;

  if (ui && !ui->commands.empty()) {
    uiPainter_->SetStreams(engine.GetService<PictureStreams>());
    uiPainter_->Draw(*ui, CanvasScaler(output));
  }
  painter_.Flush();
  // Read after the last flush, so that what it submits is counted too.
  stats_.batch = painter_.GetStats();
  return true;
}

}  // namespace engine
