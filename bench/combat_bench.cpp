// The combat part of one battle frame on the recording backend: shots against all 256
// enemies, enemy attacks against the player, explosions, bombs, popups and supplies,
// with every pool full; the whole battle frame with the same pools; and empty pools.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/assets.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/save_data.h"
#include "app/scenes.h"
#include "app/sound.h"
#include "battle/battle_state.h"
#include "battle/projectiles.h"
#include "battle/rewards.h"
#include "battle/skills.h"
#include "enemy/enemy_table.h"
#include "frontend/mission_setup.h"
#include "platform/platform.h"
#include "platform/recording/recording.h"

namespace {

enum Fill { EMPTY, HITS, NEAR_MISSES };

BattleState savedBattle;
EnemySlot savedEnemies[ENEMY_SLOT_COUNT];

void SetUpBattle(Fill fill) {
    RecReset();
    SetSaveDefaults();
    for (int i = 0; i < 9; ++i)
        assets.shotImage[i] = LoadGraph("data\\Image\\sys\\shot\\s.png");
    for (int i = 0; i < 12; ++i)
        assets.attackImage[i] = LoadGraph("data\\Image\\sys\\attack\\a.png") + i;
    InitWeaponTable();
    InitEnemyTypeTable();
    StartFreeMission(0, 1, 3);  // air strike
    game.scene = SCENE_BATTLE;
    game.sceneFade = FADE_SHOWN;
    battle.startCutIn = 0;
    battle.cutAlpha = 0;
    battle.spawnCounter = battle.spawnBudget;
    if (fill != EMPTY) {
        // 256 enemies on a 32 x 8 grid at level 3: the shots leave them alive, the
        // blasts kill many (kills, chain and score included).
        for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
            InitEnemySlot(i, i % 24, 3);
            EnemyTable[i].x = 40.0 + (i % 32) * 38;
            EnemyTable[i].y = 120.0 + (i / 32) * 50;
        }
        for (int i = 0; i < SHOT_COUNT; ++i) {
            if (fill == HITS) {
                // Each shot moving up through the enemy of its own slot, which lies in
                // the last row the shots reach in slot order.
                const double x = EnemyTable[i].x;
                const double y = EnemyTable[i].y + 10.0;
                battle.shots[i] = Shot{true, 1, x, y, x, y + 20.0, 0.0, 1, false, 25};
            } else {
                // Every enemy within the box of every shot's move, none within reach:
                // the full segment test for all 65536 pairs.
                battle.shots[i] = Shot{true, 1, 600.0, 380.0, 600.0, 400.0, 0.0, 0, false, 25};
                const double a = i * (2.0 * PI / ENEMY_SLOT_COUNT);
                EnemyTable[i].x = 600.0 + std::sin(a) * 15.8;
                EnemyTable[i].y = 390.0 + std::cos(a) * 25.5;
                if (std::fabs(EnemyTable[i].x - 600.0) < 15.5)
                    EnemyTable[i].x = 600.0 + (EnemyTable[i].x < 600.0 ? -15.5 : 15.5);
            }
        }
        for (int i = 0; i < ENEMY_ATTACK_COUNT; ++i) {
            battle.enemyAttacks[i] = EnemyAttack{
                true, assets.attackImage[i % 12], 200.0 + i * 3, 600.0, 1.0, 2.0, 120, 20, 500};
        }
        // Every explosion's blast acts this frame.
        for (int i = 0; i < EXPLOSION_COUNT; ++i) {
            battle.explosions[i] = Explosion{
                true, 40.0 + (i % 32) * 38, 120.0 + (i / 32) * 50, 0.0, 300, 9, OWNER_PLAYER};
        }
        for (int i = 0; i < BOMB_COUNT; ++i)
            battle.bombs[i] = Bomb{true, 600, 300, 100 + i, 0.0, OWNER_PLAYER};
        for (SupplyItem& s : battle.supplies)
            s = SupplyItem{true, 50, 650, 2000, 1, SUPPLY_A, 0.0};
        for (TimeBonusPopup& t : battle.timeBonusPopups)
            t = TimeBonusPopup{true, 700, 300, 300, 10, 1};
        for (Scorch& s : battle.scorches)
            s = Scorch{true, 500, 500, 800, 0.0};
        battle.skillActive = true;
        battle.skillWasActive = true;
        battle.skillGauge = 400.0f;
    }
    std::memcpy(&savedBattle, &battle, sizeof battle);
    std::memcpy(savedEnemies, EnemyTable, sizeof EnemyTable);
}

// The combat routines of one frame, in the battle frame's order.
void CombatUpdate() {
    UpdateSkill();
    UpdateBombs();
    UpdateSupplyPickup();
    UpdateEnemyAttacks();
    UpdateTimeBonusPopups();
    UpdateShotHits();
    UpdateShots();
    UpdatePlayerHits();
    UpdateExplosions();
}

void Run(benchmark::State& state, Fill fill, bool wholeFrame) {
    SetUpBattle(fill);
    int clock = 10000;
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(&battle, &savedBattle, sizeof battle);
        std::memcpy(EnemyTable, savedEnemies, sizeof EnemyTable);
        std::memset(sound.effectRequest, 0, sizeof sound.effectRequest);
        RecClearLogs();
        clock += 17;
        RecSetClock(clock);
        game.frameStartMs = clock;
        state.ResumeTiming();
        if (wholeFrame) {
            UpdateBattle();
        } else {
            CombatUpdate();
        }
        benchmark::DoNotOptimize(battle.score);
    }
}

void BM_CombatFullPoolsHits(benchmark::State& state) {
    Run(state, HITS, false);
}
void BM_CombatFullPoolsNearMisses(benchmark::State& state) {
    Run(state, NEAR_MISSES, false);
}
void BM_CombatEmptyPools(benchmark::State& state) {
    Run(state, EMPTY, false);
}
void BM_BattleFrameFullCombat(benchmark::State& state) {
    Run(state, HITS, true);
}

// The fastest repetition as well: on a busy machine it is the steadiest figure.
double Fastest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
#define COMBAT_BENCHMARK(fn) \
    BENCHMARK(fn)->Repetitions(9)->ReportAggregatesOnly(true)->ComputeStatistics("min", Fastest)
COMBAT_BENCHMARK(BM_CombatFullPoolsHits);
COMBAT_BENCHMARK(BM_CombatFullPoolsNearMisses);
COMBAT_BENCHMARK(BM_CombatEmptyPools);
COMBAT_BENCHMARK(BM_BattleFrameFullCombat);

}  // namespace

BENCHMARK_MAIN();
