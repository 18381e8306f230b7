#pragma once
// The controls page, opened from the config screen: one row an action with its key or
// mouse button and its controller input. Choose a row (pointer, W/S or the arrow keys,
// the left stick), confirm it (click, Space, Enter, A), let go, then press the new key,
// button or controller input: it is bound at once, swapped with the action that held
// it, and kept in Settings.ini. The input that chose the row, pressed again, cancels,
// as does a reserved key (Escape, Enter, Y, N, Backspace, Alt). A binding that would
// take the last click or right click of menus from the keyboard and mouse, or from a
// connected controller, is refused with a note. Escape held for about two seconds
// brings the default controls back, whatever the mouse is bound to.

// The config screen's button that opens the page (cells of Controls_Button).
constexpr int CONTROLS_BUTTON_X = 190;
constexpr int CONTROLS_BUTTON_Y = 610;
constexpr int CONTROLS_BUTTON_W = 300;
constexpr int CONTROLS_BUTTON_H = 60;
// The page's rows (one an action, in BindAction order) and its text columns.
constexpr int CONTROLS_ROW_X = 140;
constexpr int CONTROLS_ROW_Y0 = 160;
constexpr int CONTROLS_ROW_PITCH = 32;
constexpr int CONTROLS_ROW_W = 1000;
constexpr int CONTROLS_ROW_H = 30;
constexpr int CONTROLS_LABEL_X = 160;
constexpr int CONTROLS_KEY_X = 560;
constexpr int CONTROLS_PAD_X = 860;
constexpr int CONTROLS_TEXT_DY = 5;
// The reset button.
constexpr int CONTROLS_RESET_X = 1010;
constexpr int CONTROLS_RESET_Y = 654;
constexpr int CONTROLS_RESET_W = 250;
constexpr int CONTROLS_RESET_H = 56;
// The note line between the back and reset buttons.
constexpr int CONTROLS_NOTE_X = 180;
constexpr int CONTROLS_NOTE_Y = 670;
// Frames Escape is held for the defaults (about two seconds), and frames a note stays.
constexpr int CONTROLS_RESET_HOLD_FRAMES = 120;
constexpr int CONTROLS_NOTE_FRAMES = 180;

enum ControlsNote : int {
    CONTROLS_NOTE_NONE,
    CONTROLS_NOTE_REFUSED,   // the binding would leave menus without a click or a way back
    CONTROLS_NOTE_HOLDING,   // Escape is held: the defaults come when it has been long enough
    CONTROLS_NOTE_RESTORED,  // the defaults are back
    CONTROLS_NOTE_COUNT
};
// The notes' words (English, also in Japanese; the catalogues' "controls" context).
const char* ControlsNoteText(int note);

struct ControlsPageState {
    bool open = false;
    int chosen = 0;            // the row the keys and the stick move
    bool waiting = false;      // the chosen row waits for its new key
    bool waitRelease = false;  // after a binding: nothing counts until all is let go
    int lastMouseX = -1, lastMouseY = -1;
    // The presses that chose the waiting row: held, nothing is taken; pressed again,
    // they cancel.
    bool chooserHeld = false;
    int chooserKey = 0, chooserPad = 0;
    int escapeHeldFrames = 0;
    int note = CONTROLS_NOTE_NONE;
    int noteFrames = 0;  // frames the note has left
};
extern ControlsPageState controlsPage;

// Once the fonts exist and the language is applied: the glyphs of the page's words and
// of every ASCII key name, so opening the page renders and allocates nothing.
void PrepareControlsGlyphs();
// The config screen's button: drawn (lit under the pointer), and true when clicked.
void DrawControlsButton();
bool ControlsButtonClicked();
// Opens the page with its first row chosen.
void OpenControlsPage();
// The page: panel, rows, names on the player's layout, reset and back buttons, cursor.
void DrawControlsPage();
// Choosing, waiting for a press, reset, and back to the config screen.
void UpdateControlsPage();
