// The enemy type table and the slots of the live enemies.

#include "app/assets.h"
#include "battle/pool.h"
#include "enemy/enemy_table.h"

// Filled once from ENEMY_TYPE_DATA by InitEnemyTypeTable; InitEnemySlot copies a row into a slot
// at each spawn or summon.
EnemyType EnemyTypeTable[ENEMY_TYPE_COUNT];
EnemySlot EnemyTable[ENEMY_SLOT_COUNT];

namespace {
// Short names so the rows of ENEMY_TYPE_DATA below stay on one line.
constexpr EnemyTier LIGHT = ENEMY_TIER_LIGHT;
constexpr EnemyTier MEDIUM = ENEMY_TIER_MEDIUM;
constexpr EnemyTier HEAVY = ENEMY_TIER_HEAVY;
constexpr EnemyTier BOSS = ENEMY_TIER_BOSS;
}  // namespace

// speed, base hp, attack power, score, behaviour, tier. Types 25..28 are the
// tutorial's harmless copies of 20..23; type 24 is the summoned minion.
const EnemyTypeData ENEMY_TYPE_DATA[ENEMY_TYPE_COUNT] = {
    {0.6, 35, 120, 500, 0, LIGHT},    {1.5, 26, 120, 1250, 1, MEDIUM},
    {0.6, 90, 240, 2500, 2, HEAVY},   {0.8, 310, 240, 50000, 3, BOSS},
    {0.5, 37, 120, 500, 4, LIGHT},    {1.2, 26, 120, 1250, 5, MEDIUM},
    {0.4, 105, 120, 2500, 6, HEAVY},  {0.9, 337, 360, 5000, 7, BOSS},
    {0.3, 26, 120, 500, 8, LIGHT},    {0.7, 35, 120, 1250, 9, MEDIUM},
    {0.4, 90, 240, 2500, 10, HEAVY},  {0.5, 310, 360, 5000, 11, BOSS},
    {0.4, 26, 120, 500, 12, LIGHT},   {0.7, 36, 240, 1250, 13, MEDIUM},
    {0.6, 90, 120, 2500, 14, HEAVY},  {1.2, 310, 360, 5000, 15, BOSS},
    {0.4, 26, 240, 500, 16, LIGHT},   {0.6, 35, 120, 1250, 17, MEDIUM},
    {1.2, 35, 120, 2500, 18, HEAVY},  {2.4, 150, 240, 5000, 19, BOSS},
    {0.6, 40, 120, 500, 20, LIGHT},   {0.6, 130, 240, 1250, 21, HEAVY},
    {1.2, 70, 120, 2500, 22, MEDIUM}, {0.8, 350, 240, 5000, 23, BOSS},
    {0.6, 16, 120, 10, 8, MEDIUM},    {0.6, 40, 0, 10000, 20, LIGHT},
    {0.6, 130, 0, 25000, 21, HEAVY},  {1.2, 70, 0, 50000, 22, MEDIUM},
    {0.8, 350, 0, 100000, 24, BOSS},
};

// Each type's sprite handle is copied from assets.enemySprite as it stands at the call, so the
// sprites need to be loaded first.
void InitEnemyTypeTable() {
    for (int t = 0; t < ENEMY_TYPE_COUNT; ++t) {
        const EnemyTypeData& d = ENEMY_TYPE_DATA[t];
        EnemyType& e = EnemyTypeTable[t];
        e.image = assets.enemySprite[t];
        e.speed = d.speed;
        e.attackPower = d.attackPower;
        e.baseHp = d.baseHp;
        e.score = d.score;
        e.behaviour = d.behaviour;
        e.tier = d.tier;
    }
}

// Scans from index 0, so new enemies fill the lowest free slots first.
int FindFreeEnemySlot() {
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
        if (!EnemyTable[i].active)
            return i;
    }
    return -1;
}

// Overwrites every per-enemy value a pattern reads except position and angle, so nothing carries
// over from the slot's last enemy; the timers start at 0.
void InitEnemySlot(int slot, int type, int level) {
    const EnemyType& t = EnemyTypeTable[type];
    EnemySlot& e = EnemyTable[slot];
    e.active = true;
    e.image = t.image;
    e.speed = t.speed;
    e.attackPower = t.attackPower;
    e.score = t.score;
    e.behaviour = t.behaviour;
    e.tier = t.tier;
    // Hit points grow linearly with the level: baseHp 35 at level 2 gives 35 x 3 = 105.
    e.hp = t.baseHp * (level + 1);
    e.rangeOffset = 100;
    e.hitFlag = false;
    e.stunTimer = 0;
    e.actionTimer = 0;
}

// Behaviour, timers, tier and score are left as they were; InitEnemySlot resets them when a slot
// is reused.
void ClearEnemyTable() {
    for (EnemySlot& e : EnemyTable) {
        e.active = false;
        e.x = 0.0;
        e.y = 0.0;
        e.angle = 0.0;
        e.speed = 0.0;
        e.image = 0;
        e.attackPower = 0;
        e.hp = 0;
    }
}

// Compares sprite handles, so it depends on InitEnemySlot having copied the type's image into the
// slot.
bool IsMinion(const EnemySlot& e) {
    return e.image == EnemyTypeTable[MINION_TYPE].image;
}
