#pragma once
// The platform module: the game's window and its renderer, the pump that drains the window system's events into
// the engine's input (and raises focus and pause), the frame pacer that holds the target frame rate, and the
// still screen's low rate.
#include "engine/platform/EventPump.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/HeapPolicy.h"
#include "engine/platform/StillScreen.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowMetrics.h"
