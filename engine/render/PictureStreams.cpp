/*
 * Keeps the latest picture under each name and counts changes, so that readers can tell by a
 * number whether to look again. Publish checks the sizes before it touches the stored picture.
 */
#include "engine/render/PictureStreams.h"

#include "engine/core/Log.h"

namespace engine {

bool PictureStreams::Publish(const std::string& name, int width, int height, std::span<const std::uint8_t> rgba) {
  // The sides are checked before they are multiplied, so negative values never reach the casts. A
  // 2x2 picture needs exactly 16 bytes.
  const bool fits = width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
                    rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
  if (!fits) {
    if (!reported_[name])
      Log::Warning("render: picture stream \"" + name + "\" got a picture of the wrong size (" +
                   std::to_string(width) + "x" + std::to_string(height) + ", " + std::to_string(rgba.size()) +
                   " bytes), kept the last one");
    reported_[name] = true;
    return false;
  }
  // A new name starts at version 0 here and leaves this function at 1.
  Picture& picture = pictures_[name];
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(rgba.begin(), rgba.end());
  ++picture.version;
  ++changes_;
  return true;
}

void PictureStreams::Remove(const std::string& name) {
  // Removing an unknown name is not a change.
  if (pictures_.erase(name) > 0) ++changes_;
}

const PictureStreams::Picture* PictureStreams::Find(const std::string& name) const {
  const auto it = pictures_.find(name);
  return it == pictures_.end() || it->second.version == 0 ? nullptr : &it->second;
}

std::uint64_t PictureStreams::GetVersion(const std::string& name) const {
  const Picture* picture = Find(name);
  return picture ? picture->version : 0;
}

}  // namespace engine
