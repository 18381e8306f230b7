// Every battle begins here: the loadout, the reset of the battle world, and the entry
// points that set the time limit, the enemy budget and the mode.

#include "frontend/mission_setup.h"

#include <cstring>

#include "app/game_state.h"
#include "app/save_data.h"
#include "app/sound.h"
#include "battle/battle_state.h"
#include "enemy/enemy_table.h"
#include "platform/platform.h"

namespace {

// Supplies dropped by light enemies get rarer as the level rises.
constexpr int DROP_THRESHOLD[4] = {350, 200, 150, 100};
// Music slot used for the tutorial map in place of MUSIC_BATTLE_FIRST + map.
constexpr int MUSIC_TUTORIAL = 3;
constexpr int CHARACTER_TUTORIAL = 8;

// Reads slotWeapon, so SetBattleLoadout must run first; every Start function calls it before
// ResetBattle.
void ResetPlayer() {
    PlayerState& p = battle.player;
    p.currentWeapon = p.slotWeapon[0];
    p.health = HEALTH_MAX;
    p.facing = 0.0;
    p.magazine[0] = WeaponTable[p.slotWeapon[0]].magazineSize;
    p.magazine[1] = WeaponTable[p.slotWeapon[1]].magazineSize;
    p.posX = PLAYER_START_X;
    p.posY = PLAYER_START_Y;
    p.currentSlot = 0;
    // Reserves hold four full magazines for slot 0 and three for slot 1: a 30-round magazine in
    // each slot gives 120 and 90.
    p.reserve[0] = 4 * p.magazine[0];
    p.reserve[1] = 3 * p.magazine[1];
    // Shot timing counts from the reset rather than from a time left over from an earlier battle.
    p.lastShotTime = GetNowCount();
    p.damageTicks = 0;
    p.burstCounter = 0;
    for (int s = 0; s < 2; ++s) {
        p.reloading[s] = false;
        p.reloadTimer[s] = 0;
    }
}

// Empties each pool, the enemy table, the pending ejection slots and the per-tier spawn counts, so
// nothing from a previous battle carries over.
void ClearPools() {
    ClearPool(battle.shots);
    ClearPool(battle.shellCases);
    ClearPool(battle.muzzleFlashes);
    ClearEnemyTable();
    ClearPool(battle.enemyAttacks);
    ClearPool(battle.bloodStains);
    ClearPool(battle.explosions);
    ClearPool(battle.scorches);
    ClearPool(battle.supplies);
    ClearPool(battle.bombs);
    ClearPool(battle.timeBonusPopups);
    for (int i = 0; i < PENDING_EJECTION_COUNT; ++i) {
        battle.pendingEjection[i] = 0;
        battle.ejectionDelay[i] = 0;
    }
    for (int& n : battle.tierSpawned)
        n = 0;
}

// Same effect as ChangeScene: the battle scene fades in from 0.
void EnterBattle() {
    game.scene = SCENE_BATTLE;
    game.sceneFade = 0;
}

}  // namespace

void SetBattleLoadout(int map, int character) {
    battle.battleMap = map;
    // Map 2, for example, plays MUSIC_BATTLE_FIRST + 2.
    battle.battleMusicTrack = map == TUTORIAL_MAP ? MUSIC_TUTORIAL : MUSIC_BATTLE_FIRST + map;
    battle.battleCharacter = character;
    const CharacterLoadout& row = CharacterLoadoutTable[character];
    battle.player.skillType = row.skillType;
    battle.player.slotWeapon[0] = row.slotWeapon[0];
    battle.player.slotWeapon[1] = row.slotWeapon[1];
}

void ResetBattle(int level) {
    ResetPlayer();
    ClearPools();

    battle.combo = 0.0f;
    battle.skillGauge = SKILL_GAUGE_MAX;
    battle.killCount = 0;
    battle.score = 0;
    battle.comboTimer = 0;
    battle.maxCombo = 0;
    battle.waveCounter = 0;
    battle.spawnCounter = 0;
    battle.spawnClock = 1;

    battle.missionOver = false;
    battle.skillActive = false;
    battle.skillCutIn = 0;
    battle.fireMarkerTimer = 0;
    battle.fireMarkerVisible = false;
    battle.hitMarkerTimer = 0;
    battle.hitMarkerVisible = false;
    battle.skillOverlayAlpha = 0;
    battle.damageOverlayAlpha = 0;
    battle.cutAlpha = 255;
    battle.startCutIn = 1;

    // The results show the achievements whose flag changed since this moment.
    std::memcpy(save.achievementSnapshot, save.achievementLocked, sizeof save.achievementSnapshot);

    battle.difficultyLevel = level;
    // The level indexes DROP_THRESHOLD, so only 0..3 are valid; level 2 gives a threshold of 150.
    battle.dropThreshold = DROP_THRESHOLD[level];
}

// storyMission is set first because ResetBattle leaves it alone. The budget is 50 x (level + 1)
// enemies and the limit is 30 x level + 30 seconds: level 0 gives 50 enemies and 30 s, level 3
// gives 200 and 120 s.
void StartStoryMission(int chapter, int character, int level, int mission) {
    battle.storyMission = mission;
    SetBattleLoadout(chapter, character);
    ResetBattle(level);
    battle.spawnBudget = 50 * (level + 1);
    battle.gameMode = GAME_MODE_STORY;
    EnterBattle();
    battle.timeLeft = float(30 * level + 30);
}

// Same budget and time as a story mission; storyMission keeps whatever the last story mission left
// in it.
void StartFreeMission(int map, int character, int level) {
    SetBattleLoadout(map, character);
    ResetBattle(level);
    battle.gameMode = GAME_MODE_FREE;
    battle.spawnBudget = 50 * (level + 1);
    EnterBattle();
    battle.timeLeft = float(30 * level + 30);
}

// Level 0 sets the drop threshold to 350, but time and budget are fixed at 90 s and 25 rather than
// the level-0 formula's 30 s and 50.
void StartTutorialMission() {
    SetBattleLoadout(TUTORIAL_MAP, CHARACTER_TUTORIAL);
    ResetBattle(0);
    battle.timeLeft = 90.0f;
    EnterBattle();
    battle.gameMode = GAME_MODE_TUTORIAL;
    battle.spawnBudget = 25;
}
