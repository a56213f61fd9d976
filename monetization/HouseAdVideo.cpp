#include "monetization/HouseAdVideo.h"

#include "engine/audio/Audio.h"
#include "engine/render/Render.h"
#include "engine/video/Video.h"

namespace {

// An ad's video is short and small: a few seconds at up to 720p, well inside what the player allows.
engine::VideoPlayer::Limits AdLimits() {
  engine::VideoPlayer::Limits limits;
  limits.maxBytes = 16u << 20;
  limits.maxSeconds = 60.0;
  limits.sampleRate = engine::AudioClip::SampleRate;
  return limits;
}

}  // namespace

HouseAdVideo::HouseAdVideo(engine::PictureStreams* pictures, engine::AudioMixer* mixer, engine::SourceId sound)
    : pictures_(pictures), mixer_(mixer), sound_(sound), player_(std::make_unique<engine::VideoPlayer>(AdLimits())) {}

HouseAdVideo::~HouseAdVideo() {
  stopping_ = true;
  player_->Stop();
  if (pictures_) pictures_->Remove(kStreamName);
  if (mixer_ && sound_) mixer_->EndStream(sound_);
}

bool HouseAdVideo::Start(const std::string& path) {
  ended_ = failed_ = false;
  return player_->Open(path, [this] { OnDone(); });
}

void HouseAdVideo::OnDone() {
  if (stopping_) return;
  // The player says why when it broke off; a clean end is the whole video seen, and its last picture stays
  // until the ad closes, as an end card.
  if (player_->GetError().empty()) {
    ended_ = true;
    return;
  }
  failed_ = true;
  if (pictures_) pictures_->Remove(kStreamName);
}

void HouseAdVideo::Update(double seconds) {
  if (!player_->IsPlaying()) return;
  player_->Update(seconds);
  Publish();
  samples_.clear();
  player_->TakeSound(samples_);
  if (!samples_.empty() && mixer_ && sound_) {
    mixer_->PushStream(sound_, samples_);
    soundFrames_ += static_cast<std::int64_t>(samples_.size() / 2);
  }
}

void HouseAdVideo::Publish() {
  if (!pictures_ || !player_->IsPlaying() || player_->GetPicturesShown() == published_) return;
  const auto& picture = player_->GetPicture();
  if (picture.empty()) return;
  published_ = player_->GetPicturesShown();
  pictures_->Publish(kStreamName, player_->GetWidth(), player_->GetHeight(), picture);
}

bool HouseAdVideo::IsPlaying() const { return player_->IsPlaying(); }
double HouseAdVideo::GetTime() const { return player_->GetTime(); }
double HouseAdVideo::GetDuration() const { return player_->GetDuration(); }
int HouseAdVideo::GetPicturesShown() const { return player_->GetPicturesShown(); }
