// Per-frame cost of the results, the death screen and the tutorial's messages on the
// recording backend (drawing is only logged, so this is the game's own work).

#include <benchmark/benchmark.h>

#include <cstring>

#include "app/assets.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/save_data.h"
#include "app/sound.h"
#include "battle/battle_state.h"
#include "outcome/death_screen.h"
#include "outcome/results.h"
#include "outcome/tutorial_messages.h"
#include "platform/recording/recording.h"

namespace {

void FreshRun() {
    RecReset();
    std::memset(&game, 0, sizeof game);
    std::memset(&input, 0, sizeof input);
    SetSaveDefaults();
    InitColors();
    LoadLoadingScreenAssets();
    LoadImages();
    LoadSounds();
    battle = BattleState{};
    tutorial = TutorialState{};
}

// A shown results board of a free battle at level 3 with a record and a new
// achievement: the values, 27 digits, rank, records, achievement tests.
void BM_ResultsFrame(benchmark::State& state) {
    FreshRun();
    battle.gameMode = GAME_MODE_FREE;
    battle.battleMap = 2;
    battle.difficultyLevel = 3;
    battle.spawnBudget = 200;
    battle.killCount = 150;
    battle.maxCombo = 160;
    battle.score = 1234567;
    battle.player.health = HEALTH_MAX;
    game.sceneFade = FADE_SHOWN;
    for (auto _ : state) {
        UpdateResults();
        RecClearLogs();
    }
}
BENCHMARK(BM_ResultsFrame);

// The death screen fully shown, with its three formatted lines.
void BM_DeathScreenFrame(benchmark::State& state) {
    FreshRun();
    battle.timeLeft = 12.5f;
    battle.killCount = 37;
    battle.score = 4560;
    game.sceneFade = FADE_SHOWN;
    for (auto _ : state) {
        UpdateDeathScreen();
        RecClearLogs();
    }
}
BENCHMARK(BM_DeathScreenFrame);

// The frame a four-line message appears: 4 lines and 718 bar columns.
void BM_TutorialMessageFrame(benchmark::State& state) {
    FreshRun();
    StartTutorialMessages();
    for (auto _ : state) {
        tutorial.tutorialClock = 3600;
        UpdateTutorialMessages();
        DrawTutorialMessage();
        RecClearLogs();
    }
}
BENCHMARK(BM_TutorialMessageFrame);

}  // namespace

BENCHMARK_MAIN();
