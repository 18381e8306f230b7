// A game controller's state and the right stick's aim motion.

#include "platform/common/gamepad_map.h"

#include <algorithm>

namespace {

// Share of the full deflection beyond the dead zone, -1..1.
double Deflection(int value) {
    if (value > -PAD_STICK_DEAD_ZONE && value < PAD_STICK_DEAD_ZONE)
        return 0.0;
    // Measured from the dead zone's edge, so motion starts at zero instead of jumping: 20383 gives
    // 12383 / 24767 = 0.5. The clamp catches -32768, whose -24768 / 24767 is just past -1.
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
    // Clamped before the narrowing cast so out-of-range values saturate at the int16_t limits
    // instead of wrapping.
    pad->axes[axis] = int16_t(std::clamp(value, -32768, 32767));
}

void PadAimMotion(const PadState& pad, double* dx, double* dy) {
    *dx = Deflection(pad.axes[PAD_RIGHT_X]) * PAD_AIM_SPEED;
    *dy = Deflection(pad.axes[PAD_RIGHT_Y]) * PAD_AIM_SPEED;
}
