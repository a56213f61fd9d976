#pragma once
// A collider's extent as a world rectangle in the picture's plane: what the camera survey and the screen layout
// checks compare with the view and the screen's panels.
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"

namespace app::sim {

// The rectangle around the collider's sphere, capsule or box as its transform turns it (colliders are not scaled);
// empty at the collider's centre for any other shape.
engine::Rect2D ColliderBounds(const engine::Collider& collider);

}  // namespace app::sim
