// A game controller as the game's own keys, buttons and pointer.

#include "platform/common/gamepad_map.h"

#include <algorithm>
#include <cstring>

namespace {

// Scan codes and mouse bits of the game (DirectInput codes; platform.h's bits).
constexpr int CODE_ESCAPE = 1;
constexpr int CODE_BACKSPACE = 14;
constexpr int CODE_W = 17;
constexpr int CODE_R = 19;
constexpr int CODE_A = 30;
constexpr int CODE_S = 31;
constexpr int CODE_D = 32;
constexpr int CODE_C = 46;
constexpr int LEFT_BUTTON = 0x0001;
constexpr int RIGHT_BUTTON = 0x0002;

bool Held(const PadState& pad, PadButton b) {
    return (pad.buttons >> b) & 1u;
}

// Share of the full deflection beyond the dead zone, -1..1.
double Deflection(int value) {
    if (value > -PAD_STICK_DEAD_ZONE && value < PAD_STICK_DEAD_ZONE)
        return 0.0;
    const double span = 32767.0 - PAD_STICK_DEAD_ZONE;
    const double beyond = value > 0 ? value - PAD_STICK_DEAD_ZONE : value + PAD_STICK_DEAD_ZONE;
    return std::clamp(beyond / span, -1.0, 1.0);
}

}  // namespace

void PadSetButton(PadState* pad, int button, bool down) {
    if (button < 0 || button >= PAD_BUTTON_COUNT)
        return;
    if (down)
        pad->buttons |= 1u << button;
    else
        pad->buttons &= ~(1u << button);
}

void PadSetAxis(PadState* pad, int axis, int value) {
    if (axis < 0 || axis >= PAD_AXIS_COUNT)
        return;
    pad->axes[axis] = int16_t(std::clamp(value, -32768, 32767));
}

void MapPad(const PadState& pad, PadInput* out) {
    *out = PadInput{};
    const int lx = pad.axes[PAD_LEFT_X], ly = pad.axes[PAD_LEFT_Y];
    out->keys[CODE_A] = lx <= -PAD_STICK_DEAD_ZONE;
    out->keys[CODE_D] = lx >= PAD_STICK_DEAD_ZONE;
    out->keys[CODE_W] = ly <= -PAD_STICK_DEAD_ZONE;
    out->keys[CODE_S] = ly >= PAD_STICK_DEAD_ZONE;
    out->keys[CODE_R] = Held(pad, PAD_X);
    out->keys[CODE_C] = Held(pad, PAD_Y);
    out->keys[CODE_ESCAPE] = Held(pad, PAD_START);
    out->keys[CODE_BACKSPACE] = Held(pad, PAD_B);
    if (pad.axes[PAD_RIGHT_TRIGGER] > PAD_TRIGGER_PULLED || Held(pad, PAD_A))
        out->mouseButtons |= LEFT_BUTTON;
    // B is also a right click: every menu goes back on one (in a battle it switches
    // weapons, as the shoulders do).
    if (pad.axes[PAD_LEFT_TRIGGER] > PAD_TRIGGER_PULLED || Held(pad, PAD_LEFT_SHOULDER) ||
        Held(pad, PAD_RIGHT_SHOULDER) || Held(pad, PAD_B))
        out->mouseButtons |= RIGHT_BUTTON;
    out->dx = Deflection(pad.axes[PAD_RIGHT_X]) * PAD_AIM_SPEED;
    out->dy = Deflection(pad.axes[PAD_RIGHT_Y]) * PAD_AIM_SPEED;
}
