#include "diving/Water.h"

void Water::Splash(float xpos, float velocity) {}
