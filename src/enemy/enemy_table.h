#pragma once
// Enemy types and the table of live enemies. The 29 types are constant for the whole
// run; the 256 slots hold the enemies of the current battle and are cleared by
// ResetBattle together with the battle's other pools.

#include <cstdint>

#include "platform/platform.h"

constexpr int ENEMY_TYPE_COUNT = 29;
constexpr int ENEMY_SLOT_COUNT = 256;
constexpr int ENEMY_TIER_COUNT = 4;

// Quota class, kill time bonus and drop rule of an enemy.
enum EnemyTier : int32_t {
    ENEMY_TIER_LIGHT = 0,
    ENEMY_TIER_MEDIUM = 1,
    ENEMY_TIER_HEAVY = 2,
    ENEMY_TIER_BOSS = 3,
};

// The summoned minion: no drop, no kill credit, hit points never scaled by the level.
constexpr int MINION_TYPE = 24;

// Spawn quota per battle of each tier: quota x (level + 1) in story and free battles.
constexpr int TIER_QUOTA_PER_LEVEL[ENEMY_TIER_COUNT] = {24, 15, 10, 1};
// Spawn quota per tier in the tutorial.
constexpr int TIER_TUTORIAL_QUOTA[ENEMY_TIER_COUNT] = {12, 7, 5, 1};
// Seconds added to the time limit by a kill of each tier.
constexpr int TIER_TIME_BONUS[ENEMY_TIER_COUNT] = {1, 2, 5, 10};

// One enemy type: its sprite and the values copied into each spawned slot.
struct EnemyType {
    ImageHandle image;  // sprite, facing up; loaded by the asset catalogue
    double speed;       // base pixels per frame
    int32_t attackPower;
    int32_t baseHp;     // hit points at level 0
    int32_t score;      // kill value before multipliers
    int32_t behaviour;  // pattern 0..24
    EnemyTier tier;
};

// One live enemy.
struct EnemySlot {
    bool active;
    int32_t score;
    bool hitFlag;           // hit by a player shot; starts the hit stun
    double x, y;            // centre
    double angle;           // facing and direction of movement
    double hitEffectAngle;  // rotation of the hit spark
    double speed;
    ImageHandle image;
    int32_t behaviour;
    int32_t attackPower;
    int32_t hp;
    int32_t stunTimer;    // frames of hit stun elapsed
    int32_t actionTimer;  // the behaviour's countdown
    int32_t rangeOffset;  // extra distance of the close range of some patterns
    EnemyTier tier;
};

// The constant per-type values (everything but the sprite), as filled at start-up.
struct EnemyTypeData {
    double speed;
    int32_t baseHp;
    int32_t attackPower;
    int32_t score;
    int32_t behaviour;
    EnemyTier tier;
};
extern const EnemyTypeData ENEMY_TYPE_DATA[ENEMY_TYPE_COUNT];

extern EnemyType EnemyTypeTable[ENEMY_TYPE_COUNT];
extern EnemySlot EnemyTable[ENEMY_SLOT_COUNT];

// Fills every type row from the constant data, the sprite from the asset catalogue.
void InitEnemyTypeTable();
// Lowest free slot of EnemyTable, or -1 when all 256 are live.
int FindFreeEnemySlot();
// Makes slot a live enemy of the type at difficulty level L (hp = baseHp x (L + 1));
// position and angle are left to the caller.
void InitEnemySlot(int slot, int type, int level);
// Every slot free, with position, angle, speed, image, attack power and hp zeroed.
void ClearEnemyTable();
// True for a summoned minion (its sprite is the minion type's).
bool IsMinion(const EnemySlot& e);
