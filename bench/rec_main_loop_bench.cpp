// The frame loop's own cost on the recording backend: one whole frame (input,
// scene dispatch, sound requests, overlays, notice, flip and pacing) on a scene whose
// routine draws little, and on the loading screen.

#include <benchmark/benchmark.h>

#include <cstring>

#include "app/assets.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/save_data.h"
#include "platform/recording/recording.h"

namespace {

void StartRun() {
    RecReset();
    std::memset(&game, 0, sizeof game);
    std::memset(&input, 0, sizeof input);
    SetSaveDefaults();
    InitColors();
    InitFrameState();
    LoadLoadingScreenAssets();
    LoadImages();
    LoadSounds();
}

void BM_FrameOnScene(benchmark::State& state) {
    StartRun();
    game.loading = 0;
    game.scene = int(state.range(0));
    game.sceneFade = FADE_SHOWN;
    input.sensitivityNoticeFrames = 1 << 30;
    for (auto _ : state) {
        RecClearLogs();
        RunFrame();
    }
}
BENCHMARK(BM_FrameOnScene)->Arg(SCENE_TITLE)->Arg(SCENE_HELP);

void BM_LoadingFrame(benchmark::State& state) {
    StartRun();
    RecSetPendingLoads(200);
    game.loadTotal = 342;
    for (auto _ : state) {
        RecClearLogs();
        RunFrame();
    }
}
BENCHMARK(BM_LoadingFrame);

}  // namespace

BENCHMARK_MAIN();
