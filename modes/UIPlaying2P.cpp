#include "modes/UIPlaying2P.h"

void UIPlaying2P::ShowNotiOK(float flips, float entry) {}
void UIPlaying2P::ShowNotiFail() {}
