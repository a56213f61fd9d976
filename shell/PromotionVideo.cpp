/*
 * Fetches a video file through a callback, runs the player on unscaled time and hands the first
 * picture it gets to the sprite, with a request number tying a late file to its Play.
 */
#include "shell/PromotionVideo.h"

#include "monetization/CrossPromotionManager.h"

void PromotionVideo::Play(const std::string& url) {
  Stop();
  url_ = url;
  pictureShown_ = false;
  auto* service = Mossgate::CrossPromotion::CrossPromotionManager::instance;
  if (!service || url.empty()) return;
  const int request = ++request_;
  engine::Ref<PromotionVideo> self(this);
  service->GetVideo(url, [self, request](std::filesystem::path file) {
    // Drops a file that arrives after this component is gone, after a newer Play or Stop, or while
    // the panel is hidden.
    if (!self || self->request_ != request || !self->GetGameObject().IsActiveInHierarchy()) return;
    self->player_.Open(file.string(), {});  // a file it cannot play is one log line and nothing shown
  });
}

void PromotionVideo::Stop() {
  // Outdates a file still on its way, even when nothing is playing yet.
  ++request_;
  if (player_.IsPlaying()) player_.Stop();
}

void PromotionVideo::Update() {
  if (!player_.IsPlaying()) return;
  player_.Update(GetEngine().GetTime().GetUnscaledDeltaTime());
  player_.TakeSound(sound_);
  sound_.clear();
  if (pictureShown_ || player_.GetPicture().empty()) return;
  auto* pictures = GetEngine().GetService<engine::SpritePictures>();
  auto* sprite = screen.Get();
  if (!pictures || !sprite) return;
  const std::string name = pictures->Add({player_.GetWidth(), player_.GetHeight(), player_.GetPicture()});
  if (name.empty()) return;
  sprite->SetSpriteName(name);
  pictureShown_ = true;
}
