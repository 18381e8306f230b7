#pragma once
// Keyboard and mouse snapshots taken once per frame, and the sensitivity-scaled aim.
// One instance, `input`, lives for the whole run.

#include <cstdint>

// DirectInput scan codes used by the game.
constexpr int KEY_ESCAPE = 1;
constexpr int KEY_1 = 2;
constexpr int KEY_2 = 3;
constexpr int KEY_BACKSPACE = 14;
constexpr int KEY_W = 17;
constexpr int KEY_R = 19;
constexpr int KEY_Y = 21;
constexpr int KEY_LBRACKET = 26;
constexpr int KEY_RBRACKET = 27;
constexpr int KEY_ENTER = 28;
constexpr int KEY_A = 30;
constexpr int KEY_S = 31;
constexpr int KEY_D = 32;
constexpr int KEY_LSHIFT = 42;
constexpr int KEY_C = 46;
constexpr int KEY_N = 49;
constexpr int KEY_SPACE = 57;

constexpr int SENSITIVITY_NOTICE_FRAMES = 119;
// The crosshair never enters the top rows of the battle screen.
constexpr int BATTLE_AIM_TOP = 70;

struct InputState {
    char keyState[256];      // this frame's snapshot: 1 down, 0 up
    char prevKeyState[256];  // the previous snapshot
    int mouseX, mouseY;      // aim point on the screen
    int leftDown, leftDownPrev;
    int rightDown, rightDownPrev;
    int sensitivityPercent;       // mouseSensitivity x 100 truncated, 10..200
    int sensitivityNoticeFrames;  // frames left for the sensitivity notice
};

extern InputState input;

void SnapshotKeyboard();
void ReadMouse();
void UpdateAim();
void UpdateSensitivityKeys();
// Half-open rectangle test: x <= mouseX < x + w and y <= mouseY < y + h.
int IsMouseInRect(int x, int y, int w, int h);

// Edge tests against the snapshots.
inline bool KeyPressed(int code) {
    return input.keyState[code] && !input.prevKeyState[code];
}
inline bool LeftClicked() {
    return input.leftDown && !input.leftDownPrev;
}
inline bool RightClicked() {
    return input.rightDown && !input.rightDownPrev;
}
