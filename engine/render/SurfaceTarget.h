#pragma once
// A picture in memory with SDL's software renderer drawing into it: the screenshot mode and tests draw frames
// this way without any display. WritePng saves it.
#include <string>

#include <glm/glm.hpp>

#include "engine/render/SdlHandles.h"

namespace engine {

class SurfaceTarget {
 public:
  explicit SurfaceTarget(glm::ivec2 size);

  bool IsValid() const { return surface_ && renderer_; }
  SDL_Surface* GetSurface() const { return surface_.get(); }
  SDL_Renderer* GetRenderer() const { return renderer_.get(); }
  glm::ivec2 GetSize() const { return size_; }

  // Writes the pixels as an RGBA PNG; false (with one log line) when the file cannot be written.
  bool WritePng(const std::string& path) const;

 private:
  glm::ivec2 size_;
  SurfacePtr surface_;
  RendererPtr renderer_;
};

// Writes any 32-bit surface as PNG; false with one log line on failure.
bool WriteSurfacePng(SDL_Surface* surface, const std::string& path);

}  // namespace engine
