#pragma once
// The rippling sea surface: a row of nodes moved like damped springs that pull their neighbours along, one mesh
// piece between each two neighbouring nodes (reshaped every physics step) and one trigger box above each piece
// whose WaterDetector makes the surface splash when a body falls in. Purely visual: the judgement of a jump
// uses the separate trigger volumes tagged "Water".
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/view/Mesh.h"

class Water : public engine::Component {
 public:
  static constexpr float springconstant = 0.001f;  // pull of a node toward the rest height
  static constexpr float damping = 0.01f;          // damping of a node's velocity
  static constexpr float spread = 0.01f;           // share of the height difference passed to a neighbour
  static constexpr float z = -1.f;                 // depth of the mesh vertices
  static constexpr int kSpreadPasses = 8;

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
  // xpos: world X of the entry; velocity: vertical velocity x mass / 40 of the body (negative pushes down).
  void Splash(float xpos, float velocity);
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
