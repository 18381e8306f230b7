// The game-over screen: the picture with the battle's figures at the moment of death,
// a slow fade in, silence, and a right click or Enter back to the title. A death
// records nothing.

#include "outcome/death_screen.h"

#include "app/assets.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/language.h"
#include "app/sound.h"
#include "battle/battle_state.h"
#include "outcome/outcome_local.h"
#include "platform/platform.h"

namespace {

void DrawDeathFigures() {
    const unsigned int green = GetColor(0, 255, 0);
    // The formats come from the language (their conversions are checked there).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    DrawFormatStringToHandle(100, 650, green, assets.statFont, RuntimeTextOf(TEXT_DEATH_TIME_LEFT),
                             double(battle.timeLeft));
    DrawFormatStringToHandle(100, 670, green, assets.statFont, RuntimeTextOf(TEXT_DEATH_KILL_COUNT),
                             battle.killCount);
    DrawFormatStringToHandle(100, 690, green, assets.statFont, RuntimeTextOf(TEXT_DEATH_SCORE),
                             battle.score);
#pragma GCC diagnostic pop
}

}  // namespace

void UpdateDeathScreen() {
    sound.stopHeartbeat = 1;
    // The silent track stops every other one: only effects are heard here.
    if (CheckSoundMem(sound.musicSlot[MUSIC_DEATH]) != 1)
        RequestMusic(MUSIC_DEATH);
    battle.skillActive = false;
    battle.skillWasActive = false;
    // From one step below 0, a fade of 256 frames.
    if (game.sceneFade < FADE_SHOWN)
        game.sceneFade += 1;

    DrawGraph(0, 0, assets.gameover, TRUE);
    DrawDeathFigures();

    if (!DrawOutcomeFade())
        return;
    if (RightClicked() || KeyPressed(KEY_ENTER)) {
        RequestEffect(SE_GO);
        game.scene = SCENE_TITLE;
        game.sceneFade = 0;
        battle.skillActive = false;
    }
}
