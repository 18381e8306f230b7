// The controls page: every action with its key and controller input; a chosen row
// takes the next key, mouse button or controller input pressed, unless that would lock
// the player out of the menus.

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

void ShowNote(int note) {
    controlsPage.note = note;
    controlsPage.noteFrames = CONTROLS_NOTE_FRAMES;
}

// key and pad: the presses of this frame, the one that chose the row among them.
void StartWaiting(int row, int key, int pad) {
    ControlsPageState& p = controlsPage;
    p.chosen = row;
    p.waiting = true;
    p.chooserHeld = true;
    p.chooserKey = key;
    p.chooserPad = pad;
    p.note = CONTROLS_NOTE_NONE;
    RequestEffect(SE_LS_HIT);
}

// True when the new bindings take a menu click or right click from the keyboard and
// mouse, or from a connected controller, that the old ones gave it.
bool LosesMenuGesture(const Bindings& before, const Bindings& after) {
    const bool keys = (MenuGestures(before, false) & ~MenuGestures(after, false)) != 0;
    const bool pad = (MenuGestures(before, true) & ~MenuGestures(after, true)) != 0;
    return keys || (pad && GetPadCount() > 0);
}

void Apply(const Bindings& next) {
    if (LosesMenuGesture(ActiveBindings(), next)) {
        ShowNote(CONTROLS_NOTE_REFUSED);
        RequestEffect(SE_BACK);
        return;
    }
    ActiveBindings() = next;
    SaveBindings();
    RequestEffect(SE_LS_HIT);
}

// While a row waits: once the press that chose it is let go, the first key or button
// pressed binds it.
void UpdateWaiting() {
    ControlsPageState& p = controlsPage;
    const int key = TakeKeyPress();
    const int pad = TakePadPress();
    if (p.chooserHeld) {
        // Whatever is pressed while the choosing press is held is dropped.
        p.chooserHeld = AnythingHeld();
        return;
    }
    Bindings next = ActiveBindings();
    if (key != BIND_NONE) {
        // The choosing input again, Escape or another reserved key: cancelled.
        if (key == p.chooserKey || IsReservedKey(key)) {
            p.waiting = false;
        } else if (BindKey(&next, p.chosen, key)) {
            p.waiting = false;
            Apply(next);
        }
    } else if (pad != BIND_NONE) {
        if (pad == p.chooserPad) {
            p.waiting = false;
        } else if (BindPad(&next, p.chosen, pad)) {
            p.waiting = false;
            Apply(next);
        }
    }
    if (!p.waiting)
        p.waitRelease = true;
}

// Escape held long enough: the defaults, whatever the page was doing.
void UpdateEscapeHold() {
    ControlsPageState& p = controlsPage;
    if (!input.keyState[KEY_ESCAPE]) {
        p.escapeHeldFrames = 0;
        if (p.note == CONTROLS_NOTE_HOLDING)
            p.note = CONTROLS_NOTE_NONE;
        return;
    }
    const bool reached = p.escapeHeldFrames == CONTROLS_RESET_HOLD_FRAMES - 1;
    if (p.escapeHeldFrames < CONTROLS_RESET_HOLD_FRAMES)
        p.escapeHeldFrames++;
    if (p.escapeHeldFrames < CONTROLS_RESET_HOLD_FRAMES) {
        // A tap (the cancel key) shows nothing; a hold says what it leads to.
        if (p.escapeHeldFrames > CONTROLS_RESET_HOLD_FRAMES / 6)
            ShowNote(CONTROLS_NOTE_HOLDING);
        return;
    }
    if (reached) {
        ActiveBindings() = DefaultBindings();
        SaveBindings();
        RequestEffect(SE_LS_HIT);
        p.waiting = false;
        p.waitRelease = true;
    }
    ShowNote(CONTROLS_NOTE_RESTORED);
}

}  // namespace

const char* ControlsNoteText(int note) {
    static const char* const TEXTS[CONTROLS_NOTE_COUNT] = {
        "", "Not bound: menus need a way to confirm and go back",
        "Keep holding Escape for the default controls", "Default controls restored"};
    return note > CONTROLS_NOTE_NONE && note < CONTROLS_NOTE_COUNT ? TEXTS[note] : "";
}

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
    for (int note = CONTROLS_NOTE_NONE + 1; note < CONTROLS_NOTE_COUNT; ++note)
        PrepareStringToHandle(Words(ControlsNoteText(note)), assets.statFont);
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
    if (p.note != CONTROLS_NOTE_NONE)
        DrawStringToHandle(CONTROLS_NOTE_X, CONTROLS_NOTE_Y, Words(ControlsNoteText(p.note)),
                           p.note == CONTROLS_NOTE_REFUSED ? game.colorRed : game.colorWhite,
                           assets.statFont, game.colorBlack);
    DrawGraph(CONTROLS_RESET_X, CONTROLS_RESET_Y, assets.controlsReset[OverReset() ? 1 : 0], TRUE);
    DrawBackButton();
    DrawMenuCursor();
}

void UpdateControlsPage() {
    ControlsPageState& p = controlsPage;
    if (p.noteFrames > 0 && --p.noteFrames == 0)
        p.note = CONTROLS_NOTE_NONE;
    UpdateEscapeHold();
    if (p.waiting) {
        UpdateWaiting();
        return;
    }
    // This frame's presses: the one that chooses a row below is among them.
    const int key = TakeKeyPress();
    const int pad = TakePadPress();
    if (p.waitRelease) {
        if (AnythingHeld())
            return;
        p.waitRelease = false;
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
        StartWaiting(under >= 0 ? under : p.chosen, key, pad);
    else if (KeyPressed(KEY_ENTER) || KeyPressed(KEY_SPACE))
        StartWaiting(p.chosen, key, pad);
}
