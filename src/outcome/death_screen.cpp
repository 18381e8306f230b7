// The game-over screen: the picture with the battle's figures at the moment of death,
// a slow fade in, silence, and a right click or Enter back to the title. A death
// records nothing.

#include "outcome/death_screen.h"

#include "app/assets.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/sound.h"
#include "battle/battle_state.h"
#include "outcome/outcome_local.h"
#include "platform/platform.h"

namespace {

// Shift-JIS lines of the statistics.
// "死亡時の残り時間 %.2f sec"
constexpr char TIME_LEFT_FORMAT[] =
    "\x8e\x80\x96S\x8e\x9e\x82\xcc\x8e"
    "c\x82\xe8\x8e\x9e\x8a\xd4 %.2f sec";
// "死亡時のキルカウント %d"
constexpr char KILL_COUNT_FORMAT[] =
    "\x8e\x80\x96S\x8e\x9e\x82\xcc\x83L\x83\x8b\x83J\x83"
    "E\x83\x93\x83g %d";
// "死亡時のスコア %d "
constexpr char SCORE_FORMAT[] =
    "\x8e\x80\x96S\x8e\x9e\x82\xcc\x83X\x83R\x83"
    "A %d ";

void DrawDeathFigures() {
    const unsigned int green = GetColor(0, 255, 0);
    DrawFormatStringToHandle(100, 650, green, assets.statFont, TIME_LEFT_FORMAT,
                             double(battle.timeLeft));
    DrawFormatStringToHandle(100, 670, green, assets.statFont, KILL_COUNT_FORMAT, battle.killCount);
    DrawFormatStringToHandle(100, 690, green, assets.statFont, SCORE_FORMAT, battle.score);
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
