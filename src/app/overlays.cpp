// The pause menu of the battle and the quit prompt: overlays drawn after the scene and
// its fade, which darken the scene by setting sceneFade every frame.

#include "app/assets.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/save_data.h"
#include "app/scenes.h"
#include "app/sound.h"
#include "battle/skills.h"
#include "platform/platform.h"

namespace {

struct Rect {
    int x0, y0, x1, y1;  // half-open: x0 <= x < x1, y0 <= y < y1
};

bool InRect(const Rect& r) {
    return IsMouseInRect(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0) == 1;
}

// Pause menu buttons from top to bottom: back to the title, quit, resume.
constexpr int PAUSE_BUTTON_X = 24;
constexpr int PAUSE_BUTTON_Y[3] = {125, 165, 205};
constexpr Rect PAUSE_BUTTON_RECT[3] = {
    {18, 116, 228, 154}, {18, 156, 228, 194}, {18, 196, 228, 234}};

constexpr Rect QUIT_YES_RECT = {548, 371, 636, 403};
constexpr Rect QUIT_NO_RECT = {644, 371, 732, 403};

constexpr int PAUSE_FADE = 150;
constexpr int QUIT_FADE = 100;
constexpr int RESUME_FADE = 200;

void PauseButtonAction(int i) {
    switch (i) {
        case 0:
            // Back to the title: a running skill ends with the battle it belongs to.
            ClearSkillState();
            game.sceneFade = 0;
            game.scene = SCENE_TITLE;
            break;
        case 1:
            game.quitPromptOpen = 1;
            break;
        default:
            game.paused = 0;
            game.sceneFade = RESUME_FADE;
            break;
    }
}

}  // namespace

void DrawPauseMenu() {
    game.sceneFade = PAUSE_FADE;
    DrawGraph(250, 0, assets.helpScreenS, TRUE);
    DrawGraph(0, 0, assets.table, TRUE);

    if (game.quitPromptOpen == 1) {
        // Only a backdrop under the prompt, with the quit button shown selected.
        DrawGraph(PAUSE_BUTTON_X, PAUSE_BUTTON_Y[0], assets.escButton00, TRUE);
        DrawGraph(PAUSE_BUTTON_X, PAUSE_BUTTON_Y[2], assets.escButton00, TRUE);
        DrawGraph(PAUSE_BUTTON_X, PAUSE_BUTTON_Y[1], assets.escButton01, TRUE);
        return;
    }

    for (int i = 0; i < 3; ++i) {
        if (InRect(PAUSE_BUTTON_RECT[i])) {
            DrawGraph(PAUSE_BUTTON_X, PAUSE_BUTTON_Y[i], assets.escButton01, TRUE);
            if (LeftClicked()) {
                RequestEffect(SE_BACK);
                PauseButtonAction(i);
            }
        } else {
            DrawGraph(PAUSE_BUTTON_X, PAUSE_BUTTON_Y[i], assets.escButton00, TRUE);
        }
    }
    DrawRotaGraph(640, 360, 1.0, 0.0, assets.pause, TRUE);
    DrawRotaGraph(input.mouseX, input.mouseY, 1.0, 0.0, assets.cursor00, TRUE);

    if (KeyPressed(KEY_ESCAPE)) {
        RequestEffect(SE_BACK);
        game.paused = 0;
        game.sceneFade = RESUME_FADE;
    }
}

void UpdateQuitPrompt() {
    game.sceneFade = QUIT_FADE;

    // A held key counts: no press edge is needed to answer the prompt.
    if (CheckHitKey(KEY_Y) == 1 || CheckHitKey(KEY_ENTER) == 1 ||
        (LeftClicked() && InRect(QUIT_YES_RECT))) {
        game.quitRequested = 1;
        WriteSaveFile();
        SetMouseDispFlag(FALSE);
        game.sceneFade = 0;
    }
    if (CheckHitKey(KEY_N) == 1 || CheckHitKey(KEY_BACKSPACE) == 1 ||
        (LeftClicked() && InRect(QUIT_NO_RECT))) {
        game.quitPromptOpen = 0;
        // A fresh snapshot, so the answer is no new press for what lies underneath.
        ReadMouse();
        SnapshotKeyboard();
    }

    DrawGraph(512, 296, assets.pop01, TRUE);
    const bool overButton = InRect(QUIT_YES_RECT) || InRect(QUIT_NO_RECT);
    DrawRotaGraph(input.mouseX, input.mouseY, 1.0, 0.0,
                  overButton ? assets.cursor01 : assets.cursor00, TRUE);
}
