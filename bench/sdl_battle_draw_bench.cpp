// The drawing of one battle frame into the offscreen software renderer, with the
// generated pictures (the data/ folder beside the executable): every pool and every
// enemy slot full, and for comparison an empty field; the full frame also with the
// backend's own picture copies (QRND_DRAW=software, the path of a window without a
// GPU).

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/assets.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/save_data.h"
#include "battle/battle_state.h"
#include "display/battle_display.h"
#include "enemy/enemy_table.h"
#include "frontend/mission_setup.h"
#include "platform/platform.h"
#include "platform/platform_control.h"
#include "platform/sdl/raster.h"
#include "support/full_battle_frame.h"

namespace {

BattleState savedBattle;
EnemySlot savedEnemies[ENEMY_SLOT_COUNT];
std::string workDir;

// Starts the headless backend, drawing with SDL's copies or the backend's own (again
// when that changes), and loads every picture of the catalogue.
void StartPlatform(bool ownCopies = false) {
    static int started = -1;
    if (started == int(ownCopies))
        return;
    if (started >= 0)
        DxLib_End();
    started = int(ownCopies);
    if (workDir.empty()) {
        char folder[] = "/tmp/qrnd-bench-XXXXXX";
        workDir = mkdtemp(folder) ? folder : "/tmp";
    }
    if (ownCopies)
        setenv("QRND_DRAW", "software", 1);
    else
        unsetenv("QRND_DRAW");
    PlatformOptions options;
    options.headless = true;
    options.workDir = workDir.c_str();
    PlatformConfigure(options);
    SetGraphMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32);
    DxLib_Init();
    LoadWholeCatalogue();
}

void SetUpBattle(bool fillPools, bool ownCopies) {
    StartPlatform(ownCopies);
    SetUpFullBattle(fillPools);
    std::memcpy(&savedBattle, &battle, sizeof battle);
    std::memcpy(savedEnemies, EnemyTable, sizeof EnemyTable);
}

void DrawFrames(benchmark::State& state, bool fillPools, bool ownCopies = false) {
    SetUpBattle(fillPools, ownCopies);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(&battle, &savedBattle, sizeof battle);
        std::memcpy(EnemyTable, savedEnemies, sizeof EnemyTable);
        state.ResumeTiming();
        ClearDrawScreen();
        DrawBattle();
        ScreenFlip();
    }
}

void BM_BattleDrawFullPools(benchmark::State& state) {
    DrawFrames(state, true);
    state.SetLabel("software renderer; target: at most 17 ms");
}
void BM_BattleDrawEmptyField(benchmark::State& state) {
    DrawFrames(state, false);
}
// The same full frame in a headless run that writes no screenshot of it: every draw
// call made and queued, no pixel touched.
void BM_BattleDrawFullPoolsOnDemand(benchmark::State& state) {
    StartPlatform();
    RasterSetDeferred(true);
    DrawFrames(state, true);
    RasterSetDeferred(false);
    state.SetLabel("headless, no screenshot; target: 1/20 of the software renderer's");
}
// The same full frame drawn with the backend's own copies (turned, scaled, blended
// without SDL's temporary surfaces).
void BM_BattleDrawFullPoolsOwnCopies(benchmark::State& state) {
    DrawFrames(state, true, true);
    state.SetLabel("own copies (no GPU); target: at most 17 ms");
}
BENCHMARK(BM_BattleDrawFullPools)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleDrawEmptyField)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleDrawFullPoolsOnDemand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleDrawFullPoolsOwnCopies)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The backend's loader threads end with it.
    DxLib_End();
    if (!workDir.empty() && workDir != "/tmp") {
        unlink((workDir + "/.qrnd.lock").c_str());
        rmdir(workDir.c_str());
    }
    return 0;
}
