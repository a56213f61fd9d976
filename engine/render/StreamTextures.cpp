/*
 * Gives a named stream's newest picture as a texture, uploading only when its version differs from
 * the one held.
 */
#include "engine/render/StreamTextures.h"

#include "engine/render/PictureStreams.h"

namespace engine {

SDL_Texture* StreamTextures::Get(const PictureStreams& streams, const std::string& name) {
  const PictureStreams::Picture* picture = streams.Find(name);
  if (!picture) {
    textures_.erase(name);  // a video that ended leaves no picture-sized texture behind
    return nullptr;
  }
  Entry& entry = textures_[name];
  if (entry.version != picture->version || !entry.texture.Get()) {
    if (!entry.texture.Upload(renderer_, picture->width, picture->height, picture->pixels.data())) return nullptr;
    // Recorded only after a successful upload, so a failed one is tried again on the next call.
    entry.version = picture->version;
    ++uploads_;
  }
  return entry.texture.Get();
}

}  // namespace engine
