#pragma once
// Pictures made while the game runs (downloaded ones, a video's picture) that UI sprites show by name. Each
// picture added gets a name of its own ("picture:N"), so a renderer that keeps painted sprites by name and size
// never shows an older picture under it. The renderer hears of every picture (SetOnAdded) and paints it as it
// paints its own sprites; headless runs keep the pictures only. The oldest go beyond kMaxPictures.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class SpritePictures {
 public:
  struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
  };
  using Added = std::function<void(const std::string& name, const Picture& picture)>;
  static constexpr std::size_t kMaxPictures = 32;
  static constexpr int kMaxSide = 4096;

  // The sprite name the picture is shown by; empty (nothing kept) for a picture without pixels, larger than
  // kMaxSide, or whose bytes do not match its size.
  std::string Add(Picture picture);
  // Null for a name it does not hold (never added, or forgotten since).
  const Picture* Find(const std::string& name) const;
  std::size_t Count() const { return pictures_.size(); }
  // Told of every picture held now, then of each one added.
  void SetOnAdded(Added added);

 private:
  std::deque<std::pair<std::string, Picture>> pictures_;
  int next_ = 1;
  Added added_;
};

}  // namespace engine
