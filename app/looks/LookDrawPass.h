#pragma once
// Gathers what the game shows each frame for the renderer: the look of every active object with a LookData,
// the water's mesh pieces (coloured by their look) and the particle bursts (splashes, fireworks), each placed
// where the physics says its body is between steps. Shapes built from a look are cached per object, so a
// frame costs only the placing and drawing.
//
// Depth: a look's own "z" orders it (backgrounds negative); the diver's parts sit in their own band in front
// of the scenery (left limbs behind the torso, right limbs in front). An object with a SpriteRenderer is a layer:
// its colour tints the whole look, and the whole look sits at its lowest depth plus 0.01 per sortingOrder, so
// the front picture of a cross-fade lies wholly over the back one.
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/looks/LookShapes.h"
#include "engine/render/Render.h"

namespace engine {
class Engine;
class SpriteAtlas;
class GameObject;
class MeshFilter;
class ParticleSystem;
}  // namespace engine

namespace app {

class LookData;

class LookDrawPass {
 public:
  // Depth of the diver's torso; the other parts lie within one unit of it.
  static constexpr float kDiverDepth = 10.f;
  // Depth of the water's mesh pieces when their look gives none: in front of the diver, who goes under.
  static constexpr float kWaterDepth = 20.f;
  static constexpr float kParticleDepth = 25.f;

  void Collect(engine::Engine& engine, const engine::PoseSource& poses, std::vector<engine::DrawItem>& items);

  // With an atlas, a look of several shapes in one see-through colour (a cloud of circles) is painted once as a
  // picture and drawn at that opacity as a whole, so its shapes do not show through each other.
  void SetAtlas(engine::SpriteAtlas* atlas) { atlas_ = atlas; }
  // The shared opacity of such a look, or nullopt when its shapes are opaque or differ.
  static std::optional<float> SharedTranslucency(const std::vector<engine::Shape>& shapes);

  // The context a look of this object is built with: its collider, the diver's palette, the arrow's tip.
  static LookContext ContextOf(const engine::GameObject& object);
  // Draw depth of a stickman part by its name (the twelve parts, the held prop, the arrow).
  static float DiverPartDepth(const std::string& partName);

  // Particle positions of a burst at `age` seconds (deterministic): tests and the drawing share it.
  struct Particle {
    glm::vec2 position;
    float size;
    engine::Color color;
  };
  static std::vector<Particle> SimulateBurst(const engine::ParticleSystem& system, glm::vec2 origin, glm::vec2 forward,
                                             float gravity, float age);

 private:
  struct Cached {
    const LookData* look = nullptr;
    std::vector<engine::Shape> shapes;
    float depth = 0.f;
    float alpha = 1.f;  // the whole look's opacity (a look painted as one picture)
    long seenFrame = 0;
    bool diverPart = false;   // a body part of a diver: drawn behind the water where it is under the surface
    glm::vec2 center{0.f};    // of its collider, in the object's frame
  };
  // The items of one diver part this frame and where its collider's centre is.
  struct PartItems {
    size_t first = 0, count = 0;
    glm::vec2 center{0.f};
  };
  const Cached& CachedFor(const LookData& look);
  void MakeGroupPicture(const LookData& look, Cached& entry, float alpha);
  void AddMesh(const engine::MeshFilter& mesh, const LookData* look, const engine::Placement2D& placement,
               std::vector<engine::DrawItem>& items);
  void FlushSurfaces(std::vector<engine::DrawItem>& items);
  // The ghost of the best dive: the live diver's own part looks, translucent and behind it, where the ghost's
  // parts are.
  void AddGhosts(engine::Engine& engine, std::vector<engine::DrawItem>& items);
  void AddParticles(engine::Engine& engine, const engine::ParticleSystem& system, std::vector<engine::DrawItem>& items);

  struct SurfaceGroup {
    engine::Color top, bottom;
    float depth = 0.f;
    std::vector<glm::vec2> crest;  // world points of the pieces' top edges
    float low = 1e30f;              // world Y of the lowest edge
  };
  // Parts under a surface drawn behind the water (it lies behind the diver otherwise): seen through it.
  void SinkUnderwaterParts(const SurfaceGroup& surface, std::vector<engine::DrawItem>& items) const;
  std::vector<SurfaceGroup> surfaces_;
  std::vector<PartItems> parts_;  // this frame's diver parts
  engine::SpriteAtlas* atlas_ = nullptr;
  std::unordered_map<std::uint64_t, Cached> cache_;
  std::deque<engine::Shape> frameShapes_;  // meshes and particles of this frame; stable addresses
  long frame_ = 0;
};

}  // namespace app
