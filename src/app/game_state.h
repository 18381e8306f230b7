#pragma once
// The frame state of the run: which scene runs, its fade, the overlays and the
// loading screen. One instance, `game`, lives for the whole run.

#include <cstdint>

enum SceneId : int {
    SCENE_LOGO = 0,
    SCENE_TITLE = 1,
    SCENE_CONFIG = 2,
    SCENE_FREE_SELECT = 3,
    SCENE_BATTLE = 4,
    SCENE_STORY_SELECT = 5,
    SCENE_STORY_BRIEFING = 6,
    SCENE_STORY_DEBRIEFING = 7,
    SCENE_HELP = 8,
    SCENE_ACHIEVEMENTS = 9,
};
constexpr int SCENE_COUNT = 10;

// The fade level at which a scene is fully shown and accepts input.
constexpr int FADE_SHOWN = 255;
// Frame periods of the main loop in milliseconds.
constexpr int FRAME_PERIOD_MS = 17;
constexpr int FRAME_PERIOD_SLOW_MS = 25;

struct GameState {
    int scene;           // SceneId run by this frame
    int sceneFade;       // 255: no overlay; else Black.png at alpha 255 - sceneFade
    int paused;          // battle pause menu open
    int quitPromptOpen;  // quit confirmation open
    int quitRequested;   // the loop ends before the next frame
    uint8_t loading;     // loading screen runs instead of the scenes
    int frameStartMs;    // clock at the start of the frame
    int loadTotal;       // pending loads right after everything was queued

    // The six named colours (GetColor values).
    unsigned int colorGrey, colorRed, colorBlue, colorGreen, colorWhite, colorBlack;
};

extern GameState game;

// The whole program: start-up, the frame loop, shut-down. -1 when the platform
// cannot start, else 0.
int GameMain();

// One frame of the loop (steps 1 to 16). Exposed for tests and benchmarks.
void RunFrame();
// True while the loop goes on: the message pump first, then quitRequested.
bool LoopShouldRun();
// Calls the routine of game.scene with the scene step's preparations.
void RunScene();
// Frame period of this frame in milliseconds (17, or 25 under the slow-motion skill).
int FramePeriodMs();
// Sleeps to the end of the frame period that began at game.frameStartMs.
void PaceFrame();

// Start-up steps run before the platform starts.
void InitWindow();
void InitColors();
void InitFrameState();
// Copies the unlock flags as read from the save file into the "seen" snapshots.
void SnapshotUnlockFlags();
// The 212 x 202 display prompt; returns when confirmed or when the pump ends.
void RunDisplayPrompt();
