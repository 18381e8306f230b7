// The enemy walk of one frame (UpdateEnemies) with all 256 slots live across every
// behaviour, once with room in the attack pool and once with the attack pool full.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include "app/assets.h"
#include "app/save_data.h"
#include "app/sound.h"
#include "battle/battle_state.h"
#include "enemy/enemy_table.h"
#include "enemy/enemy_update.h"
#include "frontend/mission_setup.h"
#include "platform/platform.h"
#include "platform/recording/recording.h"

namespace {

BattleState savedBattle;
EnemySlot savedEnemies[ENEMY_SLOT_COUNT];
// The world walks on for this many frames before it is put back, so the patterns pass
// through their walking, aiming and striking phases.
constexpr int FRAMES_PER_RUN = 600;

void SetUpEnemies(bool fullAttackPool) {
    RecReset();
    SRand(1);
    SetSaveDefaults();
    for (int i = 0; i < 9; ++i)
        assets.shotImage[i] = LoadGraph("data\\Image\\sys\\shot\\s.png");
    for (int t = 0; t < ENEMY_TYPE_COUNT; ++t)
        assets.enemySprite[t] = 1000 + t;
    InitWeaponTable();
    InitEnemyTypeTable();
    StartFreeMission(0, 0, 3);
    // Every type in turn, on rings from 10 to 640 pixels around the player.
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
        InitEnemySlot(i, i % ENEMY_TYPE_COUNT, 3);
        EnemySlot& e = EnemyTable[i];
        const double r = 10.0 + (i % 64) * 10.0;
        const double a = i * 0.7;
        e.x = battle.player.posX + std::sin(a) * r;
        e.y = battle.player.posY - std::cos(a) * r;
        e.angle = a + PI;
        e.actionTimer = i % 120;
    }
    if (fullAttackPool) {
        for (EnemyAttack& a : battle.enemyAttacks)
            a = EnemyAttack{true, 1, 100.0, 200.0, 0.0, 3.0, 120, 10, 500};
    }
    std::memcpy(&savedBattle, &battle, sizeof battle);
    std::memcpy(savedEnemies, EnemyTable, sizeof EnemyTable);
}

void RunFrames(benchmark::State& state, bool fullAttackPool) {
    SetUpEnemies(fullAttackPool);
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (frame++ % FRAMES_PER_RUN == 0) {
            std::memcpy(&battle, &savedBattle, sizeof battle);
            std::memcpy(EnemyTable, savedEnemies, sizeof EnemyTable);
        }
        // Attacks do not move here; the pool is either emptied or left full.
        if (!fullAttackPool)
            ClearPool(battle.enemyAttacks);
        ClearPool(battle.bloodStains);
        std::memset(sound.effectRequest, 0, sizeof sound.effectRequest);
        state.ResumeTiming();
        UpdateEnemies();
        benchmark::DoNotOptimize(EnemyTable[0].x);
    }
}

void BM_UpdateEnemiesEveryPattern(benchmark::State& state) {
    RunFrames(state, false);
}
void BM_UpdateEnemiesAttackPoolFull(benchmark::State& state) {
    RunFrames(state, true);
}

BENCHMARK(BM_UpdateEnemiesEveryPattern);
BENCHMARK(BM_UpdateEnemiesAttackPoolFull);

}  // namespace

BENCHMARK_MAIN();
