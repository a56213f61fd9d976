#pragma once
// What the scene shows, as data the drawing layer reads (the cameras are engine/render's): meshes, particle
// emitters and tints.
// Nothing here draws; headless runs keep the same state as windowed ones.
#include "engine/view/Mesh.h"
#include "engine/view/ParticleSystem.h"
#include "engine/view/SpriteRenderer.h"
