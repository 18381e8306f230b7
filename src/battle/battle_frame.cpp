// The battle scene: which situation the battle is in (paused, playing, skill cut-in,
// time up, mission over, dying, dead), the world's updates in their fixed order, the
// display, and the cap on the time limit.

#include "app/game_state.h"
#include "app/input.h"
#include "app/scenes.h"
#include "battle/battle_state.h"
#include "battle/player_move.h"
#include "battle/projectiles.h"
#include "battle/rewards.h"
#include "battle/shell_cases.h"
#include "battle/skills.h"
#include "display/battle_display.h"
#include "enemy/enemy_update.h"
#include "enemy/spawning.h"
#include "outcome/death_screen.h"
#include "outcome/results.h"
#include "outcome/tutorial_messages.h"

namespace {

// One frame of the running world. The order matters: the weapons read the aim the
// movement set, the shots are tested before they move, blasts land after the hits.
void UpdateBattleWorld() {
    if (!battle.skillActive)
        battle.timeLeft -= FRAME_SECONDS;
    if (battle.combo > float(battle.maxCombo))
        battle.maxCombo = int(battle.combo);

    UpdateSkill();
    UpdateBombs();
    UpdatePlayerMove();
    UpdateShellCases();
    UpdateAim();
    if (battle.spawnCounter < battle.spawnBudget)
        UpdateSpawning();
    UpdateEnemies();
    UpdateEnemyAttacks();
    UpdateTimeBonusPopups();
    UpdateShotHits();
    UpdateShots();
    UpdatePlayerHits();
    UpdateExplosions();
}

void UpdateLivingBattle() {
    battle.deathCountdown = DEATH_DELAY;
    if (battle.missionOver) {
        UpdateResults();
        return;
    }
    StartTutorialMessages();
    if (game.sceneFade <= FADE_SHOWN) {
        game.sceneFade += 5;
        if (game.sceneFade > FADE_SHOWN)
            game.sceneFade = FADE_SHOWN;
    }
    // While the skill cut-in plays the world, the time limit and the chain stand still.
    if (battle.skillCutIn == 0) {
        if (battle.timeLeft > 0.0f) {
            UpdateBattleWorld();
        } else {
            // Time up: the world stands still while the time-up picture fades in.
            battle.timeLeft = 0.0f;
        }
    }
    UpdateSkillTrigger();
    if (game.scene != SCENE_TITLE) {
        DrawBattle();
        if (battle.gameMode == GAME_MODE_TUTORIAL) {
            UpdateTutorialMessages();
            DrawTutorialMessage();
        }
    }
}

// The frozen world darkens for DEATH_DELAY frames, then the death screen takes over.
void UpdateDeadBattle() {
    if (battle.deathCountdown > 0) {
        battle.deathCountdown -= 1;
        if (battle.deathCountdown > 255) {
            game.sceneFade = FADE_SHOWN;
        } else {
            // Ends one step below 0; the black overlay's blending treats that as 0.
            game.sceneFade -= 1;
        }
        DrawBattle();
    } else {
        UpdateDeathScreen();
    }
}

}  // namespace

void UpdateBattle() {
    if (game.paused == 1)
        return;
    if (battle.player.health > 0.0f) {
        UpdateLivingBattle();
    } else {
        UpdateDeadBattle();
    }
    // The results or the death screen handed over: no skill outlives its battle.
    if (game.scene != SCENE_BATTLE)
        ClearSkillState();
    // Time bonuses may have pushed the limit over during the frame.
    if (battle.timeLeft >= TIME_LEFT_MAX)
        battle.timeLeft = TIME_LEFT_MAX;
}
