#pragma once
// The controls page, opened from the config screen: one row an action with its key or
// mouse button and its controller input. Choose a row (pointer, W/S or the arrow keys,
// the left stick), confirm it (click, Space, Enter, A), then press the new key, button
// or controller input: it is bound at once, swapped with the action that held it, and
// kept in Settings.ini. A reserved key (Escape, Enter, Y, N, Backspace, Alt) cancels.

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

struct ControlsPageState {
    bool open = false;
    int chosen = 0;            // the row the keys and the stick move
    bool waiting = false;      // the chosen row waits for its new key
    bool waitRelease = false;  // after a binding: nothing counts until all is let go
    int lastMouseX = -1, lastMouseY = -1;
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
