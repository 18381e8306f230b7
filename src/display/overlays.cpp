// Full-screen layers of the battle: the skill's colour overlay, the low-health
// darkening, the damage flash, the skill cut-in and the pictures that open and close a
// mission (the last sets missionOver, which hands the battle over to the results).

#include "app/assets.h"
#include "app/game_state.h"
#include "app/save_data.h"
#include "battle/battle_state.h"
#include "display/battle_display.h"
#include "display/display_local.h"

namespace {

// Steps the opacity of a closing picture towards 255; at 255 the mission is over.
void StepClosingPicture(ImageHandle picture, bool tutorialRule) {
    // Once cutAlpha reaches 255 this branch runs again every frame. Each time it zeroes the scene
    // fade and sets missionOver. For the completion picture in the tutorial it also sets
    // difficultyLevel to 2.
    if (battle.cutAlpha >= 255) {
        game.sceneFade = 0;
        if (tutorialRule && battle.gameMode == GAME_MODE_TUTORIAL)
            battle.difficultyLevel = 2;
        battle.missionOver = true;
    } else {
        // Climbing one step per frame, the picture takes 255 frames to go from 0 to full.
        battle.cutAlpha += 1;
        if (battle.cutAlpha != 0) {
            DrawAtOpacity(battle.cutAlpha, [&] { DrawGraph(0, 0, picture, TRUE); });
        }
    }
}

}  // namespace

void DrawSkillOverlay() {
    const ImageHandle pictures[4] = {assets.blurW, assets.blurB, assets.blurG, assets.blurR};
    const int skill = battle.player.skillType - 1;
    const ImageHandle picture = skill >= 0 && skill < 4 ? pictures[skill] : -1;
    if (!battle.skillActive) {
        battle.skillOverlayAlpha = 0;
        return;
    }
    const float g = battle.skillGauge;
    // The opacity follows the gauge down first, so once the gauge drains below it the overlay
    // fades with it. Otherwise it rises by 4 per frame and then holds at 255. Turning the skill
    // off resets it to 0 without drawing.
    if (battle.skillOverlayAlpha > g) {
        battle.skillOverlayAlpha = int(g);
        DrawAtOpacity(battle.skillOverlayAlpha, [&] { DrawGraph(0, 0, picture, TRUE); });
    } else if (battle.skillOverlayAlpha >= 255) {
        battle.skillOverlayAlpha = 255;
        DrawGraph(0, 0, picture, TRUE);
    } else {
        battle.skillOverlayAlpha += 4;
        DrawAtOpacity(battle.skillOverlayAlpha, [&] { DrawGraph(0, 0, picture, TRUE); });
    }
}

void DrawLowHealthOverlay() {
    const float health = battle.player.health;
    if (health > 600)
        return;
    // The darkening grows as health falls. Health 600 gives int(255 - 212.5) = 42, and health 0
    // gives 255.
    const int v = int(255 - health * 0.35416666666);
    if (!save.dNoiseEnabled) {
        DrawAtOpacity(v, [] { DrawGraph(0, 0, assets.blackScreen, TRUE); });
        return;
    }
    // The noise picture slides down one pixel per frame from y -720 to 0 and then starts over.
    // Each frame it is also moved sideways by a random offset.
    battle.noiseScroll = battle.noiseScroll == 720 ? 0 : battle.noiseScroll + 1;
    const int x = GetRand(50) - 50;
    DrawAtOpacity(v,
                  [&] { DrawGraph(x, battle.noiseScroll - 720, assets.blackScreenNoise, TRUE); });
}

void DrawDamageOverlay() {
    const bool softer = battle.gameMode == GAME_MODE_TUTORIAL ||
                        (battle.skillActive && battle.player.skillType == SKILL_GUARD);
    const ImageHandle picture = softer ? assets.damEffB : assets.damEff;
    // While damageTicks is set, the opacity climbs 37, 74, and on to 259 in seven frames, then
    // holds at 255. Without damage it drops 37 per frame, from 255 down to -4 (drawn clamped), and
    // is set to 0 on the next frame.
    if (battle.player.damageTicks != 0) {
        if (battle.damageOverlayAlpha >= 255) {
            battle.damageOverlayAlpha = 255;
            DrawGraph(0, 0, picture, TRUE);
        } else {
            battle.damageOverlayAlpha += 37;
            DrawAtOpacity(battle.damageOverlayAlpha, [&] { DrawGraph(0, 0, picture, TRUE); });
        }
    } else if (battle.damageOverlayAlpha > 0) {
        battle.damageOverlayAlpha -= 37;
        DrawAtOpacity(battle.damageOverlayAlpha, [&] { DrawGraph(0, 0, picture, TRUE); });
    } else {
        battle.damageOverlayAlpha = 0;
    }
}

void DrawSkillCutIn() {
    if (battle.skillCutIn != 1)
        return;
    const int a = battle.skillCutInAlpha;
    const int skill = battle.player.skillType - 1;
    const bool skillValid = skill >= 0 && skill < 4;
    const int character = battle.battleCharacter;
    const bool characterValid = character >= 0 && character < CHARACTER_COUNT;
    const ImageHandle backdrop = characterValid ? assets.chaCutin[character] : -1;
    const ImageHandle portrait = character == 7 ? assets.chaCutin07ex : backdrop;

    // The table and text use opacity a. The backdrop, drawn doubled from the corner, uses a - 120,
    // so it shows only once a passes 120. The portrait's x is skillCutInCounter, and character 7
    // has its own portrait.
    DrawAtOpacity(a, [&] {
        DrawRotaGraph(600, 430, 1.0, 0.0, skillValid ? assets.cutinTable[skill] : -1, TRUE);
    });
    DrawAtOpacity(a - 120, [&] { DrawRotaGraph2(0, 0, 0, 0, 2.0, 0.0, backdrop, TRUE); });
    DrawAtOpacity(a, [&] {
        DrawRotaGraph(battle.skillCutInCounter, 400, 1.0, 0.0, portrait, TRUE);
        DrawRotaGraph(600, 430, 1.0, 0.0, skillValid ? assets.cutinTxt[skill] : -1, TRUE);
    });
}

void DrawMissionPictures() {
    // The start picture fades out one step per frame from its cutAlpha. At 0 it clears startCutIn
    // and leaves cutAlpha at 0 for a closing picture to climb from.
    if (battle.startCutIn == 1) {
        if (battle.cutAlpha <= 0) {
            battle.startCutIn = 0;
            battle.cutAlpha = 0;
        } else {
            battle.cutAlpha -= 1;
            if (battle.cutAlpha != 0) {
                DrawAtOpacity(battle.cutAlpha, [] { DrawGraph(0, 0, assets.startCut, TRUE); });
            }
        }
    }
    if (battle.killCount >= battle.spawnBudget)
        StepClosingPicture(assets.completeCut, true);
    if (battle.timeLeft <= 0)
        StepClosingPicture(assets.timeup, false);
}
