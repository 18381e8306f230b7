#pragma once
// Helpers shared by the results and the death screen.

#include "app/assets.h"
#include "app/game_state.h"
#include "platform/platform.h"

// The screen's own copy of the fade overlay (the main loop draws another one on top, so
// the picture darkens twice while it fades in). True once the screen is fully shown and
// may take input.
inline bool DrawOutcomeFade() {
    if (game.sceneFade != FADE_SHOWN) {
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 255 - game.sceneFade);
        DrawGraph(0, 0, assets.black, FALSE);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
    return game.sceneFade >= FADE_SHOWN;
}
