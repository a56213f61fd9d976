/*
 * Simulates the water surface as a row of nodes that springs pull back to a rest height, with a
 * mesh strip and a trigger box between neighbours. Start builds the row; each fixed step then
 * moves the nodes and afterwards copies their heights into the meshes. A splash adds velocity to
 * the nearest node, and the following steps spread it as waves. The node arrays share one index
 * and hold one entry more than there are pieces, so piece i lies between nodes i and i + 1.
 */
#include "diving/Water.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "diving/WaterDetector.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/view/View.h"

namespace {
// Nearest integer, an exact half going to the even neighbour.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }
}  // namespace

void Water::Start() { SpawnWater(spawnLeft, spawnWidth, spawnTop, spawnBottom); }

void Water::SpawnWater(float Left, float Width, float Top, float Bottom) {
  // Rounded only for the count; the pieces still fill the exact width, so 7.6 gives 8 pieces of
  // 0.95.
  const int edges = static_cast<int>(std::lround(Width));
  if (edges < 1) return;  // nothing to build on an empty span
  const int nodes = edges + 1;
  xpositions.assign(nodes, 0.f);
  ypositions.assign(nodes, Top);
  velocities.assign(nodes, 0.f);
  accelerations.assign(nodes, 0.f);
  meshobjects.clear();
  colliders.clear();
  meshes.clear();
  baseheight = Top;
  left = Left;
  bottom = Bottom;
  for (int i = 0; i < nodes; ++i) xpositions[i] = Left + Width * i / edges;

  engine::Scene& scene = GetGameObject().GetScene();
  for (int i = 0; i < edges; ++i) {
    engine::GameObject* piece = nullptr;
    if (watermesh.build) {
      piece = &scene.Instantiate(watermesh, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
      piece->GetTransform().SetParent(&GetTransform(), true);
    }
    engine::MeshFilter* filter = piece ? piece->GetComponent<engine::MeshFilter>() : nullptr;
    if (filter) FillMesh(filter->mesh, i);
    // Stored even when null, so that the index in these lists stays the piece number that FillMesh
    // expects.
    meshobjects.emplace_back(piece);
    meshes.emplace_back(filter);
    AddTrigger(i, edges, Left, Width, Top);
  }
}

void Water::AddTrigger(int piece, int edges, float Left, float Width, float Top) {
  engine::GameObject& trigger = GetGameObject().GetScene().CreateObject("Trigger", &GetTransform());
  trigger.GetTransform().SetPosition({Left + Width * (piece + 0.5f) / edges, Top - 0.5f, 0.f});
  trigger.GetTransform().SetLocalScale({Width / edges, 1.f, 1.f});
  trigger.AddComponent<engine::BoxCollider>().SetTrigger(true);
  trigger.AddComponent<WaterDetector>();
  colliders.emplace_back(&trigger);
}

void Water::FillMesh(engine::Mesh& mesh, int i) const {
  mesh.vertices = {{xpositions[i], ypositions[i], z},
                   {xpositions[i + 1], ypositions[i + 1], z},
                   {xpositions[i], bottom, z},
                   {xpositions[i + 1], bottom, z}};
  // UVs and triangles that a template brings are kept; the defaults rely on the corner order top
  // left, top right, bottom left, bottom right.
  if (mesh.uv.empty()) mesh.uv = {{0.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {1.f, 0.f}};
  if (mesh.triangles.empty()) mesh.triangles = {0, 1, 3, 3, 2, 0};
  ++mesh.version;
}

void Water::FixedUpdate() {
  StepSurface();
  UpdateMeshes();
}

void Water::StepSurface() {
  const int n = GetNodeCount();
  // One unit of time per step: the step length does not enter, the surface was tuned per step.
  for (int i = 0; i < n; ++i) {
    // A node above rest height gets a positive force and so a negative acceleration. It moves with
    // the velocity it had before this acceleration is added.
    const float force = springconstant * (ypositions[i] - baseheight) + velocities[i] * damping;
    accelerations[i] = -force;
    ypositions[i] += velocities[i];
    velocities[i] += accelerations[i];
  }
  std::vector<float> leftDeltas(n, 0.f), rightDeltas(n, 0.f);
  for (int pass = 0; pass < kSpreadPasses; ++pass) {
    // Heights stay untouched until the pass has all its differences, so the sweep order does not
    // matter. With a spread of 0.05, a node 1.0 above its left neighbour gives it 0.05 of height
    // and velocity and loses the same, as the neighbour's own difference is -0.05.
    for (int i = 0; i < n; ++i) {
      if (i > 0) {
        leftDeltas[i] = spread * (ypositions[i] - ypositions[i - 1]);
        velocities[i - 1] += leftDeltas[i];
      }
      if (i < n - 1) {
        rightDeltas[i] = spread * (ypositions[i] - ypositions[i + 1]);
        velocities[i + 1] += rightDeltas[i];
      }
    }
    for (int i = 0; i < n; ++i) {
      if (i > 0) ypositions[i - 1] += leftDeltas[i];
      if (i < n - 1) ypositions[i + 1] += rightDeltas[i];
    }
  }
}

void Water::UpdateMeshes() {
  for (size_t i = 0; i < meshes.size(); ++i)
    if (engine::MeshFilter* filter = meshes[i].Get()) FillMesh(filter->mesh, static_cast<int>(i));
}

// Positions outside the row give -1, which makes Splash do nothing. With 21 nodes from -10 to 10,
// x = -8.5 gives a share of 1.5 and node 2, and -7.5 gives 2.5 and node 2 as well.
int Water::SplashIndex(float xpos) const {
  const int n = GetNodeCount();
  if (n < 2 || xpos < xpositions.front() || xpos > xpositions.back()) return -1;
  // Multiplied before dividing, so that a detector at a piece's centre lands on an exact half.
  const double share = (static_cast<double>(xpos) - xpositions.front()) * (n - 1) /
                       (static_cast<double>(xpositions.back()) - xpositions.front());
  return std::clamp(RoundHalfEven(share), 0, n - 1);
}

float Water::SurfacePush(float velocity, float broadside) {
  // A broadside of 1 passes on the full kSurfaceShare of the speed, 0 only kEndFirstShare of that,
  // and values between are blended linearly.
  const float flat = std::clamp(broadside, 0.f, 1.f);
  return velocity * kSurfaceShare * (kEndFirstShare + (1.f - kEndFirstShare) * flat);
}

void Water::Splash(float xpos, float velocity, float broadside) {
  const int index = SplashIndex(xpos);
  if (index < 0) return;
  velocities[index] += SurfacePush(velocity, broadside);
  ThrowSplashEffect(index, velocity);
}

void Water::ThrowSplashEffect(int index, float velocity) {
  if (!splash.build) return;
  engine::Scene& scene = GetGameObject().GetScene();
  const glm::vec3 at{xpositions[index], ypositions[index] - 0.35f, 5.f};
  const glm::vec3 toward{xpositions[GetNodeCount() / 2], baseheight + 8.f, 5.f};
  const glm::vec3 direction = toward - at;
  glm::quat rotation(1.f, 0.f, 0.f, 0.f);
  if (glm::length(direction) > 1e-6f) rotation = glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0));
  engine::GameObject& effect = scene.Instantiate(splash, at, rotation);
  // A velocity of -4 gives 0.93 + 0.28 = 1.21 s of life and a start speed of 9 + 2 * 2 = 13; the
  // effect is destroyed after 1.51 s.
  const float lifetime = 0.93f + 0.07f * std::abs(velocity);
  if (auto* particles = effect.GetComponent<engine::ParticleSystem>()) {
    particles->startSpeed = 9.f + 2.f * std::sqrt(std::abs(velocity));
    particles->startLifetime = lifetime;
  } else {
    scene.Destroy(effect);  // a template without a particle effect throws nothing
    return;
  }
  scene.Destroy(effect, lifetime + 0.3f);
}
