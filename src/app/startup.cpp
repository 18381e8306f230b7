// What runs before the frame loop: window options, colours, start values of the frame
// and sound state, the unlock snapshots and the display-mode prompt.

#include <cstring>

#include "app/game_state.h"
#include "app/input.h"
#include "app/save_data.h"
#include "app/sound.h"
#include "platform/platform.h"

namespace {

// The prompt window has exactly the size of its picture.
constexpr int PROMPT_WIDTH = 212;
constexpr int PROMPT_HEIGHT = 202;

struct PromptBox {
    int x, y, w, h;
};
// Clickable squares in the prompt picture's own pixels, as x, y, width and height; the prompt
// window is exactly that picture's size.
constexpr PromptBox FULL_SCREEN_BOX = {65, 35, 14, 14};
constexpr PromptBox WINDOW_BOX = {65, 51, 14, 14};
constexpr PromptBox DEPTH16_BOX = {65, 119, 14, 14};
constexpr PromptBox DEPTH32_BOX = {65, 139, 14, 14};
constexpr PromptBox CONFIRM_BUTTON = {116, 170, 88, 24};

// True only while the mouse is inside b (IsMouseInRect must answer exactly 1).
bool InBox(const PromptBox& b) {
    return IsMouseInRect(b.x, b.y, b.w, b.h) == 1;
}

}  // namespace

void InitWindow() {
    SetMainWindowText(" QRND -Vellmoreth- (update_1.1) ");
    // The loader option of this step is left at its default: our loader needs none.
    SetWindowIconID(101);
    // The window first opens at the prompt's size. The game's screen size is set only after the
    // player confirms.
    SetGraphMode(PROMPT_WIDTH, PROMPT_HEIGHT, 32, 60);
    ChangeWindowMode(TRUE);
    SetBackgroundColor(255, 255, 255);
    SetWaitVSyncFlag(FALSE);
    SetOutApplicationLogValidFlag(FALSE);
    SetValidMousePointerWindowOutClientAreaMoveFlag(TRUE);
    SetDoubleStartValidFlag(FALSE);
    SetWindowStyleMode(2);
    SetWindowUserCloseEnableFlag(FALSE);
}

void InitColors() {
    game.colorGrey = GetColor(180, 180, 180);
    game.colorRed = GetColor(255, 0, 0);
    game.colorBlue = GetColor(0, 0, 255);
    game.colorGreen = GetColor(0, 255, 0);
    game.colorWhite = GetColor(255, 255, 255);
    game.colorBlack = GetColor(0, 0, 0);
}

void InitFrameState() {
    game.scene = SCENE_LOGO;
    game.quitRequested = 0;
    game.quitPromptOpen = 0;
    game.paused = 0;
    game.loading = 1;
    game.sceneFade = -90;
    // Zeroing sound clears every music, effect and heartbeat request, so the first UpdateSound
    // starts nothing. masterVolume 250 then gives PlatformVolume(50, 250) = 50 × 250 / 100 = 125
    // on the 0..255 scale.
    std::memset(&sound, 0, sizeof sound);
    save.musicVolume = 50;
    save.soundVolume = 50;
    save.masterVolume = 250;
}

void SnapshotUnlockFlags() {
    // chapterLocked is copied from index 1, so the snapshot holds entries 1..5 of that array.
    std::memcpy(save.chapterLockedSeen, save.chapterLocked + 1, 5);
    std::memcpy(save.extraMissionLockedSeen, save.extraMissionLocked, 6);
    save.freeModeLockedSeen = save.freeModeLocked;
    std::memcpy(save.achievementSnapshot, save.achievementLocked, 10);
}

void RunDisplayPrompt() {
    const ImageHandle picture = LoadGraph("data\\Image\\sys\\pop\\pop_00.png");
    const ImageHandle check = LoadGraph("data\\Image\\sys\\pop\\check.png");
    // Starts from the saved choices, so the prompt shows the last settings. If ProcessMessage
    // fails first, the loop ends and nothing is stored.
    int windowChoice = save.windowMode;
    int depthChoice = save.imageColorDepth;

    while (ProcessMessage() == 0) {
        ReadMouse();
        SnapshotKeyboard();
        ClearDrawScreen();

        // One click sets at most one choice, because the boxes are tested in turn with else-if.
        if (LeftClicked()) {
            if (InBox(FULL_SCREEN_BOX)) {
                windowChoice = 0;
            } else if (InBox(WINDOW_BOX)) {
                windowChoice = 1;
            } else if (InBox(DEPTH16_BOX)) {
                depthChoice = 16;
            } else if (InBox(DEPTH32_BOX)) {
                depthChoice = 32;
            }
        }

        DrawGraph(0, 0, picture, FALSE);
        // windowChoice 0 (full screen) draws the mark at y 36, any other value at y 56. depth 16
        // draws it at y 120, any other value at y 140.
        DrawGraph(66, windowChoice != 0 ? 56 : 36, check, FALSE);
        DrawGraph(66, depthChoice == 16 ? 120 : 140, check, FALSE);

        if (CheckHitKey(KEY_Y) == 1 || CheckHitKey(KEY_ENTER) == 1 ||
            (LeftClicked() && InBox(CONFIRM_BUTTON))) {
            SetGraphMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32, 60);
            // windowChoice goes straight to ChangeWindowMode: 1 means a window, 0 means full
            // screen.
            ChangeWindowMode(windowChoice);
            SetCreateGraphColorBitDepth(depthChoice);
            SetValidMousePointerWindowOutClientAreaMoveFlag(FALSE);
            SetSysCommandOffFlag(TRUE, nullptr);
            SetBackgroundColor(0, 0, 0);
            SetWindowStyleMode(0);
            DeleteGraph(picture);
            DeleteGraph(check);
            save.windowMode = windowChoice;
            save.imageColorDepth = depthChoice;
            return;
        }
        // A confirming frame returns before this line, so only frames without a confirmation are
        // shown.
        ScreenFlip();
    }
}
