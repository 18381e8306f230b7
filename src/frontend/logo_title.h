#pragma once
// The logo sequence and the title menu: their state, kept for the whole run.

enum TitleButton : int {
    TITLE_TUTORIAL = 0,
    TITLE_STORY = 1,
    TITLE_FREE = 2,
    TITLE_ACHIEVEMENTS = 3,
    TITLE_CONFIG = 4,
    TITLE_HELP = 5,
    TITLE_QUIT = 6,
};
constexpr int TITLE_BUTTON_COUNT = 7;
// Hover value when no button is hovered.
constexpr int TITLE_NO_HOVER = TITLE_BUTTON_COUNT;
constexpr int LOGO_COUNT = 3;
// logoHold while a logo fades in; the hold counts down from one less.
constexpr int LOGO_FADING_IN = 120;

struct TitleState {
    int logoIndex = 0;                          // logo shown, 0..2; 3 once the sequence is over
    int logoHold = LOGO_FADING_IN;              // 120 fading in, 119..1 held, 0 fading out
    int titleButtonX[TITLE_BUTTON_COUNT] = {};  // x of each button face this frame
    int titleHover = TITLE_NO_HOVER;
    int titleHoverPrev = TITLE_NO_HOVER;
    int titleSpin = 0;  // emblem angle in degrees, 0..360
};
extern TitleState titleState;

// Number of title rows (6 while free mode is locked, else 7) and the button and y of row r.
int TitleRowCount();
int TitleRowButton(int row);
int TitleRowY(int row);
// Left edge of every title row's hit box.
constexpr int TITLE_BUTTON_HIT_X = 43;
