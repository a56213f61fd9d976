#pragma once
// The tween library: easing curves and the runner of object tweens and real-time delayed calls.
#include "engine/tween/Ease.h"
#include "engine/tween/SmoothDamp.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenRunner.h"
