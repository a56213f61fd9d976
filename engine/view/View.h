#pragma once
// What the scene shows, as data the drawing layer reads: orthographic cameras, meshes and particle emitters.
// Nothing here draws; headless runs keep the same state as windowed ones.
#include "engine/view/Mesh.h"
#include "engine/view/OrthoCamera.h"
#include "engine/view/ParticleSystem.h"
#include "engine/view/SpriteRenderer.h"
