/*
 * Draws two whole numbers per child and uses them as local coordinates, so the clouds stay
 * relative to this object.
 */
#include "diving/CloudGene.h"

#include "engine/core/Core.h"

void CloudGene::RePosition() {
  engine::Random& random = GetEngine().GetRandom();
  for (engine::Transform* child : GetTransform().GetChildren()) {
    const int x = random.Range(-150, 150);
    const int y = random.Range(-45, 150);
    child->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0.f});
  }
}
