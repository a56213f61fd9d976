#pragma once
// The named sprites the UI may show and their native sizes in canvas units. Whoever owns the art (the
// renderer's atlas, or a test's table) registers one as the engine's SpriteLookup service; sprites ask it
// for their native size. A name it does not know still draws (the renderer decides how), it only has no size.
#include <optional>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

namespace engine {

class SpriteLookup {
 public:
  virtual ~SpriteLookup() = default;
  virtual bool HasSprite(const std::string& name) const = 0;
  // Nullopt for an unknown name.
  virtual std::optional<glm::vec2> GetSpriteSize(const std::string& name) const = 0;
};

// A plain table of names and sizes: tests, and tools that know their sprites up front.
class SpriteSizeTable : public SpriteLookup {
 public:
  void Add(const std::string& name, glm::vec2 nativeSize) { sizes_[name] = nativeSize; }
  void Clear() { sizes_.clear(); }
  bool HasSprite(const std::string& name) const override { return sizes_.count(name) > 0; }
  std::optional<glm::vec2> GetSpriteSize(const std::string& name) const override {
    auto it = sizes_.find(name);
    if (it == sizes_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::unordered_map<std::string, glm::vec2> sizes_;
};

}  // namespace engine
