// Enemy spawning: each map's beat pattern, the tier quotas and the entry from just
// outside the screen edges.

#include "enemy/spawning.h"

#include "battle/battle_state.h"
#include "enemy/enemy_patterns.h"
#include "enemy/enemy_table.h"
#include "platform/platform.h"

namespace {

// One conditional group of a beat: `count` enemies of `type` when the wave number is a
// multiple of `divisor`.
struct WaveGroup {
    int divisor;
    int count;
    int type;
};

// A map's beat pattern: every `period` frames one enemy of `everyBeat`, then the three
// groups in order.
struct MapSchedule {
    int period;
    int everyBeat;
    WaveGroup groups[3];
};

const MapSchedule MAP_SCHEDULES[MAP_COUNT] = {
    {180, 0, {{6, 4, 1}, {8, 4, 2}, {24, 1, 3}}},
    {180, 4, {{6, 4, 5}, {8, 4, 6}, {24, 1, 7}}},
    {180, 8, {{6, 4, 9}, {8, 4, 10}, {24, 1, 11}}},
    {180, 12, {{6, 4, 13}, {8, 4, 14}, {24, 1, 15}}},
    {180, 16, {{6, 4, 17}, {8, 4, 18}, {24, 1, 19}}},
    {120, 20, {{6, 4, 21}, {8, 4, 22}, {24, 1, 23}}},
    // The tutorial: slower beats, its own rhythm.
    {300, 25, {{5, 4, 27}, {7, 3, 26}, {14, 1, 28}}},
};

// Entry distance beyond each screen edge.
constexpr int EDGE_MARGIN = 50;
constexpr int SCREEN_W = 1280;
constexpr int SCREEN_H = 720;

int TierQuota(EnemyTier tier) {
    if (battle.gameMode == GAME_MODE_TUTORIAL)
        return TIER_TUTORIAL_QUOTA[tier];
    return TIER_QUOTA_PER_LEVEL[tier] * (battle.difficultyLevel + 1);
}

}  // namespace

void UpdateSpawning() {
    // A map without a schedule spawns nothing; the clock still runs.
    if (battle.battleMap >= 0 && battle.battleMap < MAP_COUNT) {
        const MapSchedule& s = MAP_SCHEDULES[battle.battleMap];
        if (battle.spawnClock % s.period == 0) {
            TrySpawnEnemy(s.everyBeat);
            battle.waveCounter += 1;
            for (const WaveGroup& g : s.groups) {
                if (battle.waveCounter % g.divisor != 0)
                    continue;
                for (int i = 0; i < g.count; ++i)
                    TrySpawnEnemy(g.type);
            }
        }
    }
    battle.spawnClock += 1;
}

void TrySpawnEnemy(int type) {
    const EnemyTier tier = EnemyTypeTable[type].tier;
    if (battle.tierSpawned[tier] >= TierQuota(tier))
        return;
    SpawnEnemy(type);
    battle.tierSpawned[tier] += 1;
}

void SpawnEnemy(int type) {
    battle.spawnCounter += 1;
    const int slot = FindFreeEnemySlot();
    if (slot < 0)
        return;
    InitEnemySlot(slot, type, battle.difficultyLevel);
    EnemySlot& e = EnemyTable[slot];
    // The four edges are equally likely; the position along the edge is uniform.
    if (GetRand(1) == 0) {
        e.x = GetRand(SCREEN_W);
        e.y = GetRand(1) == 0 ? -EDGE_MARGIN : SCREEN_H + EDGE_MARGIN;
    } else {
        e.y = GetRand(SCREEN_H);
        e.x = GetRand(1) == 0 ? -EDGE_MARGIN : SCREEN_W + EDGE_MARGIN;
    }
    FacePlayer(slot);
}
