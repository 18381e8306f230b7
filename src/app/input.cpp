// Keyboard and mouse snapshots, and the aim point moved by the scaled mouse motion.

#include "app/input.h"

#include <cmath>
#include <cstring>

#include "app/game_state.h"
#include "app/save_data.h"
#include "platform/platform.h"

InputState input;

namespace {

// One axis of the aim: the reference plus the scaled motion, truncated toward zero and
// kept within lo..hi (both allowed).
int AimCoordinate(int reference, int pointer, float sensitivity, int lo, int hi) {
    const double v = double(reference) + double(pointer - reference) * double(sensitivity);
    if (v <= double(lo))
        return lo;
    if (v >= double(hi))
        return hi;
    return int(v);
}

}  // namespace

void SnapshotKeyboard() {
    std::memcpy(input.prevKeyState, input.keyState, sizeof input.keyState);
    std::memset(input.keyState, 0, sizeof input.keyState);
    GetHitKeyStateAll(input.keyState);
}

void ReadMouse() {
    GetMousePoint(&input.mouseX, &input.mouseY);
    input.leftDownPrev = input.leftDown;
    input.leftDown = (GetMouseInput() & MOUSE_INPUT_LEFT) ? 1 : 0;
    input.rightDownPrev = input.rightDown;
    input.rightDown = (GetMouseInput() & MOUSE_INPUT_RIGHT) ? 1 : 0;
}

void UpdateAim() {
    const int rx = input.mouseX;
    const int ry = input.mouseY;
    int px = rx, py = ry;
    GetMousePoint(&px, &py);

    // A sensitivity that is not a number yet (a damaged save) moves nothing this frame;
    // the sensitivity step below clamps it into range.
    const float sensitivity = std::isfinite(save.mouseSensitivity) ? save.mouseSensitivity : 0.1f;
    // The new point is kept on the screen before it becomes a whole pixel, so a huge
    // sensitivity from a damaged save cannot take it past what an int holds.
    const int top = game.scene == SCENE_BATTLE ? BATTLE_AIM_TOP : 0;
    const int x = AimCoordinate(rx, px, sensitivity, 0, SCREEN_WIDTH);
    const int y = AimCoordinate(ry, py, sensitivity, top, SCREEN_HEIGHT);
    SetMousePoint(x, y);

    const float before = save.mouseSensitivity;
    UpdateSensitivityKeys();
    // Bitwise comparison, so a NaN that the clamp replaced counts as a change.
    if (std::memcmp(&before, &save.mouseSensitivity, sizeof before) != 0) {
        input.sensitivityNoticeFrames = SENSITIVITY_NOTICE_FRAMES;
    } else if (input.sensitivityNoticeFrames > 0) {
        input.sensitivityNoticeFrames--;
    }
}

void UpdateSensitivityKeys() {
    // The steps are single-precision 0.01 added in double precision and stored back as
    // a float, so repeated steps round exactly like the stored setting always has.
    const double step = double(0.01f);
    if (KeyPressed(KEY_RBRACKET))
        save.mouseSensitivity = float(double(save.mouseSensitivity) + step);
    if (KeyPressed(KEY_LBRACKET))
        save.mouseSensitivity = float(double(save.mouseSensitivity) - step);

    const float s = save.mouseSensitivity;
    if (!std::isfinite(s)) {
        // Not a number at all (a damaged save): treated like a value below the range,
        // except that infinity above the range goes to the top.
        const bool high = std::isinf(s) && s > 0;
        save.mouseSensitivity = high ? 2.0f : 0.1f;
        input.sensitivityPercent = high ? 200 : 10;
    } else if (s <= 0.1f) {
        save.mouseSensitivity = 0.1f;
        input.sensitivityPercent = 10;
    } else if (s >= 2.0f) {
        save.mouseSensitivity = 2.0f;
        input.sensitivityPercent = 200;
    } else {
        input.sensitivityPercent = int(double(s) * 100.0);
    }
}

int IsMouseInRect(int x, int y, int w, int h) {
    return (x <= input.mouseX && input.mouseX < x + w && y <= input.mouseY && input.mouseY < y + h)
               ? 1
               : 0;
}
