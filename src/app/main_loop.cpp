// The program's frame loop: input, the loading screen or one scene, sound, the fade
// overlay and the overlays, the sensitivity notice, the title's line about a save that
// could not be read, the flip and the frame pacing.

#include "app/assets.h"
#include "app/bindings_file.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/language.h"
#include "app/player_options.h"
#include "app/save_data.h"
#include "app/scenes.h"
#include "app/sound.h"
#include "battle/battle_state.h"
#include "enemy/enemy_table.h"
#include "frontend/config_screen.h"
#include "frontend/controls_screen.h"
#include "platform/platform.h"

#ifndef QRND_ARCHIVE_KEY
#define QRND_ARCHIVE_KEY "Vellmoreth26"
#endif

GameState game;

namespace {

void DrawSensitivityNotice() {
    if (input.sensitivityNoticeFrames <= 0 || game.scene == SCENE_CONFIG)
        return;
    const int percent = input.sensitivityPercent;
    // The formats come from the language (their conversions are checked there).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    if (percent >= 200) {
        DrawFormatStringToHandle(40, 680, game.colorRed, assets.noticeFont,
                                 RuntimeTextOf(TEXT_SENSITIVITY_MAXIMUM), percent);
    } else if (percent > 10) {
        DrawFormatStringToHandle(40, 680, game.colorGrey, assets.noticeFont,
                                 RuntimeTextOf(TEXT_SENSITIVITY), percent);
    } else {
        DrawFormatStringToHandle(40, 680, game.colorBlue, assets.noticeFont,
                                 RuntimeTextOf(TEXT_SENSITIVITY_MINIMUM), percent);
    }
#pragma GCC diagnostic pop
}

// The title's first showing, once Save.dat could not be read: a line saying that this
// run's progress is not saved (qrnd.log says why). Said once: not after the title is left.
struct SaveNotice {
    bool shown = false;
    bool done = false;
};
SaveNotice saveNotice;

void DrawSaveNotice() {
    if (saveNotice.done || !SaveFileUnreadable())
        return;
    if (game.scene != SCENE_TITLE || game.loading != 0) {
        saveNotice.done = saveNotice.shown;
        return;
    }
    saveNotice.shown = true;
    DrawStringToHandle(40, 700, RuntimeTextOf(TEXT_SAVE_NOT_READ), game.colorRed,
                       assets.noticeFont);
}

void RunLoadingScreen() {
    UpdateLoadingProgress();
    DrawGraph(0, 0, assets.lsBackGround, TRUE);
    DrawLoadingPercent();
    DrawLoadingBar();
    DrawLoadingLamps();
    game.paused = 0;
    game.quitPromptOpen = 0;
}

void DrawFadeOverlay() {
    if (game.sceneFade == FADE_SHOWN)
        return;
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 255 - game.sceneFade);
    DrawGraph(0, 0, assets.black, FALSE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

}  // namespace

void RunScene() {
    switch (game.scene) {
        case SCENE_LOGO:
            // A close request during the logo is dropped.
            game.paused = 0;
            game.quitPromptOpen = 0;
            UpdateLogoScene();
            break;
        case SCENE_TITLE:
            game.paused = 0;
            UpdateTitleScene();
            break;
        case SCENE_CONFIG:
            game.paused = 0;
            UpdateConfigScene();
            break;
        case SCENE_FREE_SELECT:
            game.paused = 0;
            UpdateFreeSelectScene();
            break;
        case SCENE_BATTLE:
            // The battle keeps its pause: the frame returns at once while it is set.
            UpdateBattle();
            break;
        case SCENE_STORY_SELECT:
            game.paused = 0;
            UpdateStorySelectScene();
            break;
        case SCENE_STORY_BRIEFING:
            game.paused = 0;
            UpdateBriefingScene(0);
            break;
        case SCENE_STORY_DEBRIEFING:
            game.paused = 0;
            UpdateBriefingScene(1);
            break;
        case SCENE_HELP:
            game.paused = 0;
            UpdateHelpScene();
            break;
        case SCENE_ACHIEVEMENTS:
            game.paused = 0;
            UpdateAchievementsScene();
            break;
        default:
            break;
    }
}

int FramePeriodMs() {
    return SlowMotionSkillRunning() ? FRAME_PERIOD_SLOW_MS : FRAME_PERIOD_MS;
}

void PaceFrame() {
    const int period = FramePeriodMs();
    if (GetNowCount() - game.frameStartMs < period) {
        Sleep(game.frameStartMs + period - GetNowCount());
    }
}

bool LoopShouldRun() {
    return ProcessMessage() == 0 && game.quitRequested == 0;
}

void RunFrame() {
    game.frameStartMs = GetNowCount();
    UpdateAim();
    ReadMouse();
    SnapshotKeyboard();
    ClearDrawScreen();

    // The close button never ends the game by itself: it opens the quit prompt (over
    // the pause menu in a battle).
    if (GetWindowUserCloseFlag(TRUE) == 1) {
        game.paused = 1;
        game.quitPromptOpen = 1;
    }
    if (KeyPressed(KEY_ESCAPE) && game.paused == 0) {
        game.paused = 1;
        // A fresh snapshot, so the pause menu does not see this Escape as a new press.
        ReadMouse();
        SnapshotKeyboard();
    }
    PauseOnFocusLoss();

    if (game.loading != 0) {
        RunLoadingScreen();
    } else {
        RunScene();
        UpdateSound();
    }

    DrawFadeOverlay();
    if (game.paused == 1)
        DrawPauseMenu();
    if (game.quitPromptOpen == 1)
        UpdateQuitPrompt();
    DrawSensitivityNotice();
    DrawSaveNotice();

    // Undo pointer motion made during the frame: the next aim update measures from here.
    SetMousePoint(input.mouseX, input.mouseY);
    ScreenFlip();
    PaceFrame();
}

int GameMain() {
    InitWindow();
    InitColors();
    InitFrameState();

    save.mouseSensitivity = -1.0f;
    ReadSaveFile();
    LoadBindings();
    // --reset-controls: a way back for a player whose mouse no longer clicks the menus.
    if (playerOptions.resetControls) {
        ActiveBindings() = DefaultBindings();
        SaveBindings();
    }
    SnapshotUnlockFlags();

    if (DxLib_Init() == -1)
        return -1;
    SetDrawScreen(DX_SCREEN_BACK);

    SetUseDXArchiveFlag(TRUE);
    SetDXArchiveExtension("QOVRAX");
    SetDXArchiveKeyString(QRND_ARCHIVE_KEY);

    // The display prompt's picture has words: the language it shows them in comes first.
    StartLanguage();
    RunDisplayPrompt();
    SetMouseDispFlag(FALSE);

    LoadLoadingScreenAssets();
    ApplyLanguage();
    PrepareControlsGlyphs();
    SetUseASyncLoadFlag(TRUE);
    LoadImages();
    LoadSounds();
    SetUseASyncLoadFlag(FALSE);
    game.loadTotal = GetASyncLoadNum();
    LoadLanguageControl();

    InitEnemyTypeTable();
    InitWeaponTable();

    while (LoopShouldRun())
        RunFrame();

    DxLib_End();
    return 0;
}
