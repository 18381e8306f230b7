#pragma once
// The config screen: music, effect and overall volume rows, the mouse sensitivity arrows,
// the noise option and the language. Every click applies at once to the settings in
// memory; a language choice also switches the game's words and is kept in Settings.ini.

constexpr int VOLUME_CELL_COUNT = 11;
// Top-left of volume cell i of a row, and the rows' y.
constexpr int VOLUME_CELL_X = 240;
constexpr int VOLUME_CELL_PITCH = 35;
constexpr int MUSIC_ROW_Y = 320;
constexpr int SOUND_ROW_Y = 407;
constexpr int MASTER_ROW_Y = 494;
// Sensitivity arrows and the noise option's off and on cells.
constexpr int SENS_MINUS_X = 840;
constexpr int SENS_PLUS_X = 1174;
constexpr int SENS_ARROW_Y = 551;
constexpr int DNOISE_OFF_X = 1070;
constexpr int DNOISE_ON_X = 1140;
constexpr int DNOISE_CELL_Y = 260;
// The language control: its picture (cell 0 Japanese chosen, cell 1 English chosen)
// at the top left, above the sound panel; its two choices' boxes inside it.
constexpr int LANGUAGE_X = 30;
constexpr int LANGUAGE_Y = 150;
constexpr int LANGUAGE_CHOICE_COUNT = 2;
constexpr const char* LANGUAGE_CHOICES[LANGUAGE_CHOICE_COUNT] = {"ja", "en"};
constexpr int LANGUAGE_CHOICE_X[LANGUAGE_CHOICE_COUNT] = {14, 166};
constexpr int LANGUAGE_CHOICE_Y = 38;
constexpr int LANGUAGE_CHOICE_W = 140;
constexpr int LANGUAGE_CHOICE_H = 32;

enum SensArrow : int { SENS_ARROW_MINUS = 0, SENS_ARROW_PLUS = 1, SENS_ARROW_NONE = 2 };

struct ConfigScreenState {
    int sensArrowHover = SENS_ARROW_NONE;  // found by the input step, drawn the next frame
};
extern ConfigScreenState configScreen;

// Background, panel, the three volume rows, the arrow highlight, the sensitivity
// digits, the noise option, the language control, the back button and the cursor.
void DrawConfig();
// Arrow hover, the back gesture, clicks on the rows, arrows, option cells and
// language choices.
void UpdateConfigInput();
// Loads the language control's picture (at once, after the catalogue's queued loads).
void LoadLanguageControl();
