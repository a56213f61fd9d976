#pragma once
// A promoted video on a UI sprite: it asks the cross-promotion service for the video's file (downloaded once and
// kept), plays it on the engine's video player at the frame's real time, and shows its picture on the sprite.
// Until the UI can draw a picture that changes every frame, the sprite shows the video's first picture while
// the video runs; the video's sound is not played over the game's. Hidden with its panel, it stops.
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "engine/video/Video.h"

class PromotionVideo : public engine::Component {
 public:
  engine::Ref<engine::Sprite> screen;  // where its picture shows

  // Starts the video of that address (a new address stops the one playing).
  void Play(const std::string& url);
  void Stop();
  bool IsPlaying() const { return player_.IsPlaying(); }
  const std::string& GetUrl() const { return url_; }
  int GetPicturesShown() const { return player_.GetPicturesShown(); }
  double GetTime() const { return player_.GetTime(); }

  void Update() override;
  void OnDisable() override { Stop(); }

 private:
  engine::VideoPlayer player_;
  std::string url_;
  int request_ = 0;  // counts Play calls, so a file that arrives for an earlier one is not played
  bool pictureShown_ = false;
  std::vector<std::int16_t> sound_;
};
