// The battle frame's drawing, in its fixed order: each step paints over the earlier ones.

#include "display/battle_display.h"

#include "app/assets.h"
#include "app/game_state.h"
#include "app/input.h"
#include "battle/battle_state.h"
#include "display/display_local.h"
#include "maths/maths.h"

namespace {

// Runs from a point 27 pixels ahead of the player along its facing to the mouse. With Sin for x
// and minus Cos for y, facing 0 points up the screen.
void DrawLaserSight() {
    const PlayerState& p = battle.player;
    DrawLine(int(p.posX + maths::Sin(p.facing) * 27), int(p.posY - maths::Cos(p.facing) * 27),
             input.mouseX, input.mouseY, game.colorRed, 1);
}

}  // namespace

void DrawBattle() {
    DrawGraph(0, 0, assets.mapBackground[battle.battleMap], TRUE);
    DrawWorldLayers();  // steps 2 to 9
    // The laser sight and the crosshair are both left out while a skill cut-in is set.
    if (!battle.skillCutIn)
        DrawLaserSight();
    DrawMuzzleFlashes();
    DrawExplosions();
    DrawSkillOverlay();
    if (!battle.skillCutIn)
        DrawCrosshair();
    DrawAmmoGauges();
    DrawAirStrikeMarkers();
    DrawLowHealthOverlay();
    // The black cover fades the world and the overlays drawn so far. The damage flash, cut-in and
    // panel come after it and are not faded.
    if (game.sceneFade != FADE_SHOWN) {
        DrawAtOpacity(255 - game.sceneFade, [] { DrawGraph(0, 0, assets.black, FALSE); });
    }
    DrawDamageOverlay();
    DrawSkillCutIn();
    DrawGraph(0, 0, assets.gameT, TRUE);
    DrawEnemiesLeft();
    DrawTimer();
    DrawScore();
    DrawHealthGauge();
    DrawWeaponPanel();
    if (battle.combo >= 2)
        DrawCombo();
    DrawSkillGauge();
    DrawMissionPictures();
}
