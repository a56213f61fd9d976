#pragma once
// The back of the picture kept while it stays the same: the sky (or the backdrops) and the world's shapes from
// the back up to the first one that moves or changes, drawn once into a texture and copied each frame after it.
// While the camera holds still (standing, aiming, the result card) that copy replaces the sky's and the far
// scenery's fills. A back that has held still for two frames running is kept; a camera in motion changes it
// every frame and pays nothing but the comparison.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/SdlHandles.h"
#include "engine/render/WorldDrawList.h"

namespace engine {

class StaticLayerCache {
 public:
  // Draws backdrops (or the sky) and the items [first, end) into the current target.
  using DrawBack = std::function<void(std::size_t end)>;

  explicit StaticLayerCache(SDL_Renderer* renderer);

  // `setting` sums up everything else the back depends on (output size, view, backdrops, sky). Returns the
  // index of the first item still to draw when the output already holds the back up to it, or nothing when
  // the caller draws the whole frame itself.
  std::optional<std::size_t> Draw(const std::vector<DrawItem>& items, std::size_t first, std::uint64_t setting,
                                  glm::ivec2 output, const DrawBack& drawBack);
  // How many items the kept picture holds (0: none kept).
  std::size_t GetKeptCount() const { return kept_.size(); }

  // A digest of what an item looks like where it is drawn: its shape's every field and its placement.
  static std::uint64_t Signature(const DrawItem& item);

 private:
  bool Keep(std::size_t count, glm::ivec2 output, const std::vector<DrawItem>& items, std::size_t first,
            const DrawBack& drawBack);
  void Copy(glm::ivec2 output);

  SDL_Renderer* renderer_;
  bool isSupported_ = false;
  TexturePtr texture_;
  glm::ivec2 textureSize_{0};
  std::uint64_t keptSetting_ = 0;
  std::vector<std::uint64_t> kept_;      // signatures of the items the picture holds
  std::uint64_t lastSetting_ = 0;
  std::vector<std::uint64_t> last_;      // last frame's signatures
  std::vector<std::uint64_t> current_;
  std::size_t lastStable_ = 0;
};

}  // namespace engine
