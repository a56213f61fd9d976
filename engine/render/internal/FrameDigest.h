#pragma once
// A digest of everything one frame's picture is made of (the world's items as placed, the UI's commands as
// painted, what the back depends on), so a frame that would look exactly like the last one drawn can be left undrawn: a still
// screen (pause, a dialog, the menu between its animations) then costs no drawing at all. A running FNV-1a hash;
// equal pictures give equal digests, and a different one is missed only by a 64-bit collision.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/render/WorldDrawList.h"

namespace engine {

class FrameDigest {
 public:
  void Add(const void* data, std::size_t size);
  void Add(const std::string& text);
  void Add(std::uint64_t value) { Add(&value, sizeof value); }
  void Add(const std::vector<DrawItem>& items);
  void AddFloats(std::initializer_list<float> values);
  std::uint64_t Get() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace engine
