#pragma once
// The config screen: music, effect and overall volume rows, the mouse sensitivity arrows
// and the noise option. Every click applies at once to the settings in memory.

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

enum SensArrow : int { SENS_ARROW_MINUS = 0, SENS_ARROW_PLUS = 1, SENS_ARROW_NONE = 2 };

struct ConfigScreenState {
    int sensArrowHover = SENS_ARROW_NONE;  // found by the input step, drawn the next frame
};
extern ConfigScreenState configScreen;

// Background, panel, the three volume rows, the arrow highlight, the sensitivity
// digits, the noise option, the back button and the cursor.
void DrawConfig();
// Arrow hover, the back gesture, clicks on the rows, arrows and option cells.
void UpdateConfigInput();
