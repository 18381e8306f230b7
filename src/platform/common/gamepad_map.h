#pragma once
// A game controller's state: its buttons, sticks and triggers as both backends keep
// them, and the right stick's aim motion. The controls (input_bindings.h, which builds
// on this file) turn the state into the keys, buttons and pointer motion the game
// reads, once per message pump, so the game reads a controller exactly like the
// devices it knows. What each button does is the player's choice; by default:
//   left stick      W A S D (walking in the stick's direction)
//   right stick     pointer motion (the aim point; scaled by the mouse sensitivity
//                   like any pointer motion; always the aim)
//   right trigger   left button (fire); A: left button too (confirms in menus)
//   left trigger, either shoulder   right button (switch weapons)
//   X  R (reload)   Y  C (skill)   Start  Escape (pause)
//   B  Backspace and the right button (no, back)

#include <cstdint>

// Buttons and axes, numbered as SDL's game controller API numbers them.
enum PadButton : int {
    PAD_A = 0,
    PAD_B = 1,
    PAD_X = 2,
    PAD_Y = 3,
    PAD_START = 6,
    PAD_LEFT_SHOULDER = 9,
    PAD_RIGHT_SHOULDER = 10,
};
enum PadAxis : int {
    PAD_LEFT_X = 0,
    PAD_LEFT_Y = 1,
    PAD_RIGHT_X = 2,
    PAD_RIGHT_Y = 3,
    PAD_LEFT_TRIGGER = 4,
    PAD_RIGHT_TRIGGER = 5,
};
constexpr int PAD_AXIS_COUNT = 6;
constexpr int PAD_BUTTON_COUNT = 21;

// Stick values inside this distance from the centre count as the centre.
constexpr int PAD_STICK_DEAD_ZONE = 8000;
// A trigger counts as pulled beyond this value (0..32767).
constexpr int PAD_TRIGGER_PULLED = 16000;
// Pointer pixels per pump with the right stick fully over.
constexpr double PAD_AIM_SPEED = 12.0;

struct PadState {
    int16_t axes[PAD_AXIS_COUNT] = {};
    uint32_t buttons = 0;  // bit per PadButton
};

// Sets a button or an axis of the state; out-of-range numbers are ignored.
void PadSetButton(PadState* pad, int button, bool down);
void PadSetAxis(PadState* pad, int axis, int value);
// The aim motion of the right stick in this pump.
void PadAimMotion(const PadState& pad, double* dx, double* dy);
