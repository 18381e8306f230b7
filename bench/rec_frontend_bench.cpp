// Per-frame cost of the sound control, the loading screen and the title on the
// recording backend (drawing is only logged, so this is the game's own work).

#include <benchmark/benchmark.h>

#include <cstring>

#include "app/assets.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/save_data.h"
#include "app/scenes.h"
#include "app/sound.h"
#include "frontend/config_screen.h"
#include "frontend/free_select.h"
#include "frontend/logo_title.h"
#include "platform/recording/recording.h"

namespace {

void FreshRun() {
    RecReset();
    std::memset(&game, 0, sizeof game);
    std::memset(&input, 0, sizeof input);
    SetSaveDefaults();
    InitFrameState();
    loadingScreen = LoadingScreenState{};
    titleState = TitleState{};
    LoadLoadingScreenAssets();
    LoadImages();
    LoadSounds();
}

// Every voice busy: each frame pays the 128 state queries and drops its requests.
void BM_UpdateSoundFullPool(benchmark::State& state) {
    FreshRun();
    for (int i = 0; i < VOICE_POOL_SIZE; ++i) {
        RequestEffect(SE_HIT);
        UpdateSound();
    }
    RecClearLogs();
    for (auto _ : state) {
        RequestEffect(SE_GO);
        RequestEffect(SE_GUNSHOT_FIRST);
        UpdateSound();
        RecClearLogs();
    }
}
BENCHMARK(BM_UpdateSoundFullPool);

// The loading screen at 100 percent: 600 bar columns, digits and lamps.
void BM_LoadingFrameFull(benchmark::State& state) {
    FreshRun();
    game.loadTotal = 350;
    RecSetPendingLoads(1);
    for (auto _ : state) {
        UpdateLoadingProgress();
        DrawLoadingPercent();
        DrawLoadingBar();
        DrawLoadingLamps();
        RecClearLogs();
    }
}
BENCHMARK(BM_LoadingFrameFull);

void BM_TitleFrame(benchmark::State& state) {
    FreshRun();
    game.loading = 0;
    game.scene = SCENE_TITLE;
    game.sceneFade = FADE_SHOWN;
    input.mouseX = 100;
    input.mouseY = 420;
    for (auto _ : state) {
        UpdateTitleScene();
        UpdateSound();
        RecClearLogs();
    }
}
BENCHMARK(BM_TitleFrame);

// ---- Free select and config ---------------------------------------------------

// A fully shown menu scene with the pointer at (x, y).
void ShowMenuScene(int scene, int x, int y) {
    FreshRun();
    game.loading = 0;
    game.scene = scene;
    game.sceneFade = FADE_SHOWN;
    input.mouseX = x;
    input.mouseY = y;
    RecSetPointer(x, y);
}

// The character page with a character hovered: tiles, highlight and the sliding pictures.
void BM_FreeSelectCharacterFrame(benchmark::State& state) {
    ShowMenuScene(SCENE_FREE_SELECT, 570 + 40, 480);
    freeSelect = FreeSelectState{};
    freeSelect.freePage = FREE_PAGE_CHARACTER;
    for (auto _ : state) {
        UpdateFreeSelectScene();
        UpdateSound();
        RecClearLogs();
    }
}
BENCHMARK(BM_FreeSelectCharacterFrame);

// The config screen with full rows: 33 cells, their lit marks, digits, option, arrows.
void BM_ConfigFrame(benchmark::State& state) {
    ShowMenuScene(SCENE_CONFIG, 858, 586);
    save.musicVolume = 100;
    save.soundVolume = 100;
    save.masterVolume = 250;
    for (auto _ : state) {
        UpdateConfigScene();
        UpdateSound();
        RecClearLogs();
    }
}
BENCHMARK(BM_ConfigFrame);

}  // namespace

BENCHMARK_MAIN();
