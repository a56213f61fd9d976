#pragma once
// The platform module: the game's window and its renderer, the pump that drains the window system's events into
// the engine's input (and raises focus and pause), and the frame pacer that holds the target frame rate.
#include "engine/platform/EventPump.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/HeapPolicy.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowMetrics.h"
