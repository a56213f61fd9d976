#pragma once
// A triangle mesh in its object's local space, and the component that holds one for the drawing layer.
// Triangles index the vertices three at a time; uv has one entry per vertex (or none).
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct Mesh {
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec2> uv;
  std::vector<int> triangles;
  // Bumped by whoever changes the mesh, so a drawing layer can keep a cached copy until it changes.
  unsigned version = 0;
};

class MeshFilter : public Component {
 public:
  Mesh mesh;
};

}  // namespace engine
