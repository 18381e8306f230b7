// The update of one battle frame (world and drawing) on the recording backend, with
// every pool and every enemy slot full, and for comparison with empty pools.

#include <benchmark/benchmark.h>

#include <cstring>

#include "app/assets.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/save_data.h"
#include "app/scenes.h"
#include "app/sound.h"
#include "battle/battle_state.h"
#include "enemy/enemy_table.h"
#include "frontend/mission_setup.h"
#include "platform/platform.h"
#include "platform/recording/recording.h"

namespace {

// The world as it stands after setup. Every iteration copies it back, so each timed frame starts
// from the same state.
BattleState savedBattle;
EnemySlot savedEnemies[ENEMY_SLOT_COUNT];

// With fillPools false, only the mission start and the settings below shape the world.
void SetUpBattle(bool fillPools) {
    RecReset();
    SetSaveDefaults();
    for (int i = 0; i < 9; ++i)
        assets.shotImage[i] = LoadGraph("data\\Image\\sys\\shot\\s.png");
    InitWeaponTable();
    InitEnemyTypeTable();
    StartFreeMission(0, 0, 3);
    game.sceneFade = FADE_SHOWN;
    battle.startCutIn = 0;
    battle.cutAlpha = 0;
    if (fillPools) {
        // Shots are spaced 4 pixels apart in x from 100, all at y 400, with equal start and end
        // points.
        for (int i = 0; i < SHOT_COUNT; ++i) {
            battle.shots[i] =
                Shot{true, 1, 100.0 + i * 4, 400.0, 100.0 + i * 4, 400.0, 0.0, 0, false, 25};
        }
        for (int i = 0; i < ENEMY_ATTACK_COUNT; ++i) {
            battle.enemyAttacks[i] =
                EnemyAttack{true, 1, 100.0 + i * 4, 200.0, 3.0, 2.0, 0, 10, 500};
        }
        for (int i = 0; i < SHELL_CASE_COUNT; ++i) {
            battle.shellCases[i] = ShellCase{true, 300.0, 100.0 + i, 430, 1.0, 0.0, SHELL_CASE};
        }
        for (MuzzleFlash& f : battle.muzzleFlashes)
            f = MuzzleFlash{true, 2, 1.0f, {0, 1, 2}};
        for (int i = 0; i < EXPLOSION_COUNT; ++i) {
            battle.explosions[i] = Explosion{true, 200.0 + i * 5, 500.0, 0.0, 0, 10, OWNER_ENEMY};
        }
        for (Scorch& s : battle.scorches)
            s = Scorch{true, 500, 500, 800, 0.0};
        for (Bomb& b : battle.bombs)
            b = Bomb{true, 600, 300, 500, 0.0, OWNER_PLAYER};
        for (SupplyItem& s : battle.supplies)
            s = SupplyItem{true, 50, 650, 2000, 1, SUPPLY_A, 0.0};
        for (TimeBonusPopup& t : battle.timeBonusPopups)
            t = TimeBonusPopup{true, 700, 300, 300, 10, 1};
        for (BloodStain& s : battle.bloodStains)
            s = BloodStain{true, 800, 600, 800, 0.0};
        // A 32-column grid: slot i sits in column i % 32 and row i / 32, and takes type i % 24.
        // Slot 33 lands at x 40 + 38 = 78, y 120 + 70 = 190.
        for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
            InitEnemySlot(i, i % 24, 3);
            EnemyTable[i].x = 40.0 + (i % 32) * 38;
            EnemyTable[i].y = 120.0 + (i / 32) * 70;
        }
    }
    // Firing and walking every frame.
    RecSetKey(KEY_D, true);
    // The key and the button stay held on the recording backend. ReadMouse and SnapshotKeyboard
    // pick them up again each frame.
    RecSetButtons(MOUSE_INPUT_LEFT);
    // Taken last, so the copy holds every setting above.
    std::memcpy(&savedBattle, &battle, sizeof battle);
    std::memcpy(savedEnemies, EnemyTable, sizeof EnemyTable);
}

void RunFrames(benchmark::State& state, bool fillPools) {
    SetUpBattle(fillPools);
    int clock = 10000;
    for (auto _ : state) {
        // Restoring state, clearing logs, advancing the clock and reading input are all kept out
        // of the timing.
        state.PauseTiming();
        std::memcpy(&battle, &savedBattle, sizeof battle);
        std::memcpy(EnemyTable, savedEnemies, sizeof EnemyTable);
        RecClearLogs();
        // Each frame is 17 ms after the last: 10017, 10034, and so on.
        clock += 17;
        RecSetClock(clock);
        game.frameStartMs = clock;
        ReadMouse();
        SnapshotKeyboard();
        state.ResumeTiming();
        UpdateBattle();
        // Makes the frame's result observed, so the update cannot be optimised away.
        benchmark::DoNotOptimize(battle.player.posX);
    }
}

void BM_BattleFrameFullPools(benchmark::State& state) {
    RunFrames(state, true);
}
void BM_BattleFrameEmptyPools(benchmark::State& state) {
    RunFrames(state, false);
}

BENCHMARK(BM_BattleFrameFullPools);
BENCHMARK(BM_BattleFrameEmptyPools);

}  // namespace

BENCHMARK_MAIN();
