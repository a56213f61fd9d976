#pragma once
// The names of the sprites the renderer can draw and their native sizes in canvas units. The canvas owns one;
// whoever loads or draws the art (the renderer) fills it. Unknown names still draw (the renderer decides how),
// they only have no native size.
#include <optional>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

namespace engine {

class SpriteAtlas {
 public:
  void Add(const std::string& name, glm::vec2 nativeSize) { sizes_[name] = nativeSize; }
  bool Has(const std::string& name) const { return sizes_.count(name) > 0; }
  std::optional<glm::vec2> GetNativeSize(const std::string& name) const {
    auto it = sizes_.find(name);
    if (it == sizes_.end()) return std::nullopt;
    return it->second;
  }
  void Clear() { sizes_.clear(); }

 private:
  std::unordered_map<std::string, glm::vec2> sizes_;
};

}  // namespace engine
