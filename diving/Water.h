#pragma once
// The rippling sea surface: a row of nodes moved like damped springs that pull their neighbours along, one mesh
// piece between each two neighbouring nodes (reshaped every physics step) and one trigger box above each piece
// whose WaterDetector makes the surface splash when a body falls in. Purely visual: the judgement of a jump
// uses the separate trigger volumes tagged "Water".
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Core.h"
#include "engine/view/View.h"

class Water : public engine::Component {
 public:
  static constexpr float springconstant = 0.001f;  // pull of a node toward the rest height
  // Damping of a node's velocity. The spring's slow swell (a period of about 200 steps) kept a third of an
  // entry's peak after 3 s with 0.01, when the next jump begins; 0.03 leaves under a tenth.
  static constexpr float damping = 0.03f;
  static constexpr float spread = 0.01f;           // share of the height difference passed to a neighbour
  static constexpr float z = -1.f;                 // depth of the mesh vertices
  static constexpr int kSpreadPasses = 8;
  // Share of a splash's velocity (momentum / 40) the surface takes. The whole of it, written for lighter bodies,
  // dipped the surface 90 to 190 units under a diver whose twelve parts cross about fifty trigger boxes; this
  // share keeps a plain entry's peak within a few units.
  static constexpr float kSurfaceShare = 1.f / 30.f;
  // A body entering end first (a clean dive) takes a tenth of the share of one falling flat (a belly flop).
  static constexpr float kEndFirstShare = 0.1f;

  std::vector<float> xpositions, ypositions, velocities, accelerations;
  std::vector<engine::Ref<engine::GameObject>> meshobjects;  // the visible pieces
  std::vector<engine::Ref<engine::GameObject>> colliders;    // the trigger boxes
  std::vector<engine::Ref<engine::MeshFilter>> meshes;       // the geometry of the pieces
  engine::Prefab splash;     // an object with a ParticleSystem, thrown at every splash
  engine::Prefab watermesh;  // an object with a MeshFilter (and its look)
  float baseheight = 0.f;
  float left = 0.f;
  float bottom = 0.f;
  bool isSplashing = false;  // kept from the scene's values; nothing reads it

  // The span the first frame builds: left X, width, surface height and lower edge. A scene places the
  // surface at its own water line by setting these before the first frame.
  float spawnLeft = -40.f, spawnWidth = 80.f, spawnTop = -30.f, spawnBottom = -50.f;

  void Start() override;
  void FixedUpdate() override;

  void SpawnWater(float Left, float Width, float Top, float Bottom);
  // xpos: world X of the entry; velocity: vertical velocity x mass / 40 of the body (negative pushes down);
  // broadside: 0 for a body entering end first, 1 for one falling flat (see WaterDetector). The spray is sized
  // by velocity alone; the surface takes a share of it, more of a flat body's.
  void Splash(float xpos, float velocity, float broadside = 1.f);
  // The push a splash gives its node.
  static float SurfacePush(float velocity, float broadside);
  void UpdateMeshes();

  // One physics step of the springs and the spreading (without the mesh update).
  void StepSurface();
  // The node a splash at xpos moves, or -1 outside the surface.
  int SplashIndex(float xpos) const;
  int GetNodeCount() const { return static_cast<int>(xpositions.size()); }

 private:
  void FillMesh(engine::Mesh& mesh, int piece) const;
  void AddTrigger(int piece, int edges, float Left, float Width, float Top);
  void ThrowSplashEffect(int index, float velocity);
};
