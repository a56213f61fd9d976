/*
 * Checks pictures, stores them in a queue under running names and passes each to one callback,
 * replaying the held ones when a callback is set later.
 */
#include "engine/ui/SpritePictures.h"

namespace engine {

std::string SpritePictures::Add(Picture picture) {
  if (picture.width <= 0 || picture.height <= 0 || picture.width > kMaxSide || picture.height > kMaxSide ||
      picture.rgba.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4)
    return {};
  std::string name = "picture:" + std::to_string(next_++);
  pictures_.emplace_back(name, std::move(picture));
  while (pictures_.size() > kMaxPictures) pictures_.pop_front();
  // Trimming takes from the front, so back() is still the new picture: the 33rd one added drops
  // the first.
  if (added_) added_(name, pictures_.back().second);
  return name;
}

const SpritePictures::Picture* SpritePictures::Find(const std::string& name) const {
  for (const auto& [held, picture] : pictures_)
    if (held == name) return &picture;
  return nullptr;
}

void SpritePictures::SetOnAdded(Added added) {
  added_ = std::move(added);
  if (!added_) return;
  for (const auto& [name, picture] : pictures_) added_(name, picture);
}

}  // namespace engine
