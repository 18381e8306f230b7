// The controls page: every action with its key and controller input; a chosen row
// takes the next key, mouse button or controller input pressed.

#include "frontend/controls_screen.h"

#include <array>
#include <cstdio>

#include "app/assets.h"
#include "app/bindings_file.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/sound.h"
#include "frontend/widgets.h"
#include "platform/common/input_bindings.h"
#include "platform/platform.h"

ControlsPageState controlsPage;

namespace {

constexpr int KEY_UP_ARROW = 0xC8;
constexpr int KEY_DOWN_ARROW = 0xD0;

// The page's words in the active language (English is the original, kept in Japanese).
const char* Words(const char* english) {
    const char* translated = GetTranslation("controls", english);
    return translated ? translated : english;
}

int RowY(int row) {
    return CONTROLS_ROW_Y0 + CONTROLS_ROW_PITCH * row;
}

// The row under the pointer, or -1.
int RowUnderPointer() {
    for (int r = 0; r < ACTION_COUNT; ++r)
        if (IsMouseInRect(CONTROLS_ROW_X, RowY(r), CONTROLS_ROW_W, CONTROLS_ROW_H))
            return r;
    return -1;
}

bool OverReset() {
    return IsMouseInRect(CONTROLS_RESET_X, CONTROLS_RESET_Y, CONTROLS_RESET_W, CONTROLS_RESET_H) ==
           1;
}

// The controller column's words: the binding, and the shoulders while they also switch
// weapons beside the default trigger.
const char* PadText(const Bindings& b, int action) {
    static char text[96];
    const std::array<int, 2> extras = ActivePadExtras(b, action);
    std::snprintf(text, sizeof text, "%s%s%s", Words(PadInputLabel(b.pad[action])),
                  extras[0] != BIND_NONE ? ", LB" : "", extras[1] != BIND_NONE ? ", RB" : "");
    return text;
}

bool AnythingHeld() {
    if (input.leftDown || input.rightDown)
        return true;
    for (char k : input.keyState)
        if (k)
            return true;
    return false;
}

void StartWaiting(int row) {
    ControlsPageState& p = controlsPage;
    p.chosen = row;
    p.waiting = true;
    // Presses so far (the one that chose the row among them) are not the new key.
    TakeKeyPress();
    TakePadPress();
    RequestEffect(SE_LS_HIT);
}

// While a row waits: the first key or button pressed binds it.
void UpdateWaiting() {
    ControlsPageState& p = controlsPage;
    const int key = TakeKeyPress();
    const int pad = TakePadPress();
    if (key != BIND_NONE) {
        if (IsReservedKey(key)) {
            p.waiting = false;  // Escape and the other reserved keys cancel
        } else if (BindKey(&ActiveBindings(), p.chosen, key)) {
            p.waiting = false;
            SaveBindings();
            RequestEffect(SE_LS_HIT);
        }
    } else if (pad != BIND_NONE && BindPad(&ActiveBindings(), p.chosen, pad)) {
        p.waiting = false;
        SaveBindings();
        RequestEffect(SE_LS_HIT);
    }
    if (!p.waiting)
        p.waitRelease = true;
}

}  // namespace

void PrepareControlsGlyphs() {
    // Every key name of an ASCII layout, and the page's words in the active language.
    PrepareStringToHandle(
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ"
        "[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
        assets.statFont);
    for (int a = 0; a < ACTION_COUNT; ++a)
        PrepareStringToHandle(Words(ActionLabel(a)), assets.statFont);
    for (int input = BIND_NONE; input <= PAD_IN_RIGHT_TRIGGER; ++input)
        PrepareStringToHandle(Words(PadInputLabel(input)), assets.statFont);
    for (int input = BIND_MOUSE_LEFT; input <= BIND_MOUSE_X2; ++input)
        PrepareStringToHandle(Words(KeyInputLabel(input)), assets.statFont);
}

void DrawControlsButton() {
    const bool over = IsMouseInRect(CONTROLS_BUTTON_X, CONTROLS_BUTTON_Y, CONTROLS_BUTTON_W,
                                    CONTROLS_BUTTON_H) == 1;
    DrawGraph(CONTROLS_BUTTON_X, CONTROLS_BUTTON_Y, assets.controlsButton[over ? 1 : 0], TRUE);
}

bool ControlsButtonClicked() {
    return LeftClicked() && IsMouseInRect(CONTROLS_BUTTON_X, CONTROLS_BUTTON_Y, CONTROLS_BUTTON_W,
                                          CONTROLS_BUTTON_H) == 1;
}

void OpenControlsPage() {
    controlsPage = ControlsPageState{};
    controlsPage.open = true;
    controlsPage.waitRelease = true;  // the click that opened the page
    controlsPage.lastMouseX = input.mouseX;
    controlsPage.lastMouseY = input.mouseY;
    RequestEffect(SE_LS_HIT);
}

void DrawControlsPage() {
    const ControlsPageState& p = controlsPage;
    DrawGraph(0, 0, assets.aaBb[0], TRUE);
    DrawGraph(0, 0, assets.controlsTable, TRUE);
    DrawGraph(CONTROLS_ROW_X, RowY(p.chosen), assets.controlsRow[p.waiting ? 1 : 0], TRUE);
    const Bindings& b = ActiveBindings();
    for (int a = 0; a < ACTION_COUNT; ++a) {
        const int y = RowY(a) + CONTROLS_TEXT_DY;
        DrawStringToHandle(CONTROLS_LABEL_X, y, Words(ActionLabel(a)), game.colorWhite,
                           assets.statFont, game.colorBlack);
        if (p.waiting && a == p.chosen)
            continue;
        DrawStringToHandle(CONTROLS_KEY_X, y, GetKeyDisplayName(b.key[a]), game.colorWhite,
                           assets.statFont, game.colorBlack);
        DrawStringToHandle(CONTROLS_PAD_X, y, PadText(b, a), game.colorWhite, assets.statFont,
                           game.colorBlack);
    }
    DrawGraph(CONTROLS_RESET_X, CONTROLS_RESET_Y, assets.controlsReset[OverReset() ? 1 : 0], TRUE);
    DrawBackButton();
    DrawMenuCursor();
}

void UpdateControlsPage() {
    ControlsPageState& p = controlsPage;
    if (p.waiting) {
        UpdateWaiting();
        return;
    }
    if (p.waitRelease) {
        if (AnythingHeld())
            return;
        p.waitRelease = false;
        TakeKeyPress();
        TakePadPress();
    }

    // The pointer chooses the row it moves onto; the keys and the stick step.
    const bool moved = input.mouseX != p.lastMouseX || input.mouseY != p.lastMouseY;
    p.lastMouseX = input.mouseX;
    p.lastMouseY = input.mouseY;
    const int under = RowUnderPointer();
    if (moved && under >= 0)
        p.chosen = under;
    if (KeyPressed(KEY_W) || KeyPressed(KEY_UP_ARROW))
        p.chosen = (p.chosen + ACTION_COUNT - 1) % ACTION_COUNT;
    if (KeyPressed(KEY_S) || KeyPressed(KEY_DOWN_ARROW))
        p.chosen = (p.chosen + 1) % ACTION_COUNT;

    if (IsBackRequested()) {
        RequestEffect(SE_BACK);
        p.open = false;
        return;
    }
    if (LeftClicked() && OverReset()) {
        ActiveBindings() = DefaultBindings();
        SaveBindings();
        RequestEffect(SE_LS_HIT);
        return;
    }
    if (LeftClicked())
        StartWaiting(under >= 0 ? under : p.chosen);
    else if (KeyPressed(KEY_ENTER) || KeyPressed(KEY_SPACE))
        StartWaiting(p.chosen);
}
