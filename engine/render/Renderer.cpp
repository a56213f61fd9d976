#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/BackdropRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldPainter.h"
#include "engine/render/internal/UiPainter.h"

namespace engine {

Renderer::Renderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      text_(renderer, fonts_),
      atlas_(renderer),
      painter_(renderer),
      uiPainter_(std::make_unique<UiPainter>(painter_, atlas_, text_)) {
  if (!text_.HasFont()) {
    Log::Warning("render: no font could be opened (" + fonts_.GetFontPath(true) + "); texts are left out");
  }
}

Renderer::~Renderer() { Detach(); }

void Renderer::Attach(Engine& engine) {
  attached_ = &engine;
  engine.SetService<TextMeasurer>(&measurer_);
}

void Renderer::Detach() {
  if (attached_ && attached_->GetService<TextMeasurer>() == &measurer_) attached_->SetService<TextMeasurer>(nullptr);
  attached_ = nullptr;
}

void Renderer::DrawBackdrops(const Scene& scene, glm::ivec2 output) {
  std::vector<BackdropRenderer*> backdrops = scene.FindObjectsOfType<BackdropRenderer>();
  std::stable_sort(backdrops.begin(), backdrops.end(),
                   [](const BackdropRenderer* a, const BackdropRenderer* b) { return a->GetOrder() < b->GetOrder(); });
  // Only what lies above the last fully opaque backdrop can be seen.
  std::size_t first = 0;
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
    painter_.SetAlpha(1.f);
  }
}

void Renderer::DrawFrame(Engine& engine) {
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
      SortDrawItems(items);
    }
  }
  // A world picture that fills the view hides the sky and the backdrops.
  if (!camera || WorldPainter::FindCover(items, camera->GetView()) < 0) DrawBackdrops(scene, output);
  if (camera) {
    WorldPainter world(painter_, &atlas_);
    world.Draw(items, camera->GetView());
  }
  stats_.drawItems = static_cast<int>(items.size());

  const UiDrawList* ui = ui_ ? ui_() : engine.GetService<UiDrawList>();
  if (ui && !ui->commands.empty()) {
    uiPainter_->Draw(*ui, CanvasScaler(output));
  }
  painter_.Flush();
  stats_.batch = painter_.GetStats();
}

}  // namespace engine
