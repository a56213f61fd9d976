#pragma once
// One renderer's textures of the published picture streams: a name's texture is filled from its newest picture
// when drawn, once per new picture (a picture published several times between two draws is uploaded once), and
// forgotten once the name is no longer published. Lives with its renderer, so its textures never outlive it.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/StreamingTexture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class PictureStreams;

class StreamTextures {
 public:
  explicit StreamTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

  // The texture of the name's newest picture; null when the name has none (or the texture cannot be made).
  SDL_Texture* Get(const PictureStreams& streams, const std::string& name);
  std::uint64_t GetUploads() const { return uploads_; }
  std::size_t GetCount() const { return textures_.size(); }

 private:
  struct Entry {
    StreamingTexture texture;
    std::uint64_t version = 0;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Entry> textures_;
  std::uint64_t uploads_ = 0;
};

}  // namespace engine
