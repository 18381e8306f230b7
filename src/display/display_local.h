#pragma once
// Helpers shared by the battle display's files.

#include "platform/platform.h"

// Draws with alpha blending at opacity v (clamped by the platform), then resets.
template <typename Draw>
void DrawAtOpacity(int v, Draw draw) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, v);
    draw();
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// The world layers under the panel.
void DrawWorldLayers();
// Muzzle flashes (aged here), explosions.
void DrawMuzzleFlashes();
void DrawExplosions();
// Air-strike markers (turned here).
void DrawAirStrikeMarkers();
// The skill, low-health and damage overlays.
void DrawSkillOverlay();
void DrawLowHealthOverlay();
void DrawDamageOverlay();
// Enemies left, the score and the health gauge.
void DrawEnemiesLeft();
void DrawScore();
void DrawHealthGauge();
// The start, completion and time-up pictures.
void DrawMissionPictures();
