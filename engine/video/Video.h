#pragma once
// The video module: a player that decodes a video file's pictures and sound off the frame.
#include "engine/video/VideoPlayer.h"
