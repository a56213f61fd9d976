#pragma once
// The drawing module: cameras (the world's orthographic one and the UI's 2D one), colours and shapes, the
// painter that draws in output pixels on an SDL renderer, the world's draw list and painter, the sprite atlas,
// the frame renderer and the off-screen surface target that screenshots and benchmarks draw on.
#include "engine/render/BackdropRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Color.h"
#include "engine/render/Painter.h"
#include "engine/render/Rect2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"
#include "engine/render/ShapePath.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/PictureStreams.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SurfaceTarget.h"
#include "engine/render/WorldDrawList.h"
#include "engine/render/WorldPainter.h"
