#pragma once
// Pictures that change every frame (a playing video), published by name from the game's side and drawn by a
// Sprite widget of the same name. Publishing copies the pixels and needs no renderer (headless runs publish
// too); each renderer keeps its own textures of them (StreamTextures), so no texture outlives its renderer.
// Main thread only.
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class PictureStreams {
 public:
  static constexpr int kMaxSide = 4096;
  struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // width x height RGBA, rows packed
    std::uint64_t version = 0;         // how many pictures the name has had
  };

  // Width x height RGBA bytes, copied. False (one log line per name) when the sizes do not agree or a side is
  // empty or past kMaxSide; the name then keeps its last good picture.
  bool Publish(const std::string& name, int width, int height, std::span<const std::uint8_t> rgba);
  void Remove(const std::string& name);
  bool Has(const std::string& name) const { return pictures_.count(name) > 0; }
  // The newest picture; null for an unknown name or one without a good picture yet.
  const Picture* Find(const std::string& name) const;
  std::uint64_t GetVersion(const std::string& name) const;
  // Grows with every picture published or name removed: a still-screen check redraws when it moves.
  std::uint64_t GetChanges() const { return changes_; }

 private:
  std::unordered_map<std::string, Picture> pictures_;
  std::unordered_map<std::string, bool> reported_;
  std::uint64_t changes_ = 0;
};

}  // namespace engine
