#pragma once
// The UI toolkit: widgets on the logical 1280 x 720 canvas (labels, sprites and filled sprites, rectangles),
// panels with depth, alpha and clipping, grids, scroll views with a spring mover and centre-on-click, buttons
// and touch areas with event routing, input fields, and position, scale and alpha tweens. The app creates one
// UiCanvas; the renderer draws its UiDrawList.
#include "engine/ui/Button.h"
#include "engine/ui/CenterOnClick.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PressArea.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteLookup.h"
#include "engine/ui/SpritePictures.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/TouchArea.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UiAnchor.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiPose.h"
#include "engine/ui/Widget.h"
