// Game controllers (SDL's game controller API, plugged in and out at any time): their
// state is turned into keys, buttons and pointer motion once per message pump
// (common/gamepad_map.h), so the game and the replay journal see them as the
// keyboard and the mouse.
#include <SDL.h>

#include <algorithm>

#include "platform/common/gamepad_map.h"
#include "platform/common/input_bindings.h"
#include "platform/platform_control.h"
#include "platform/sdl/backend.h"

namespace {

constexpr int MAX_CONTROLLERS = 4;

struct Pads {
    bool started = false;
    SDL_GameController* open[MAX_CONTROLLERS] = {};
    PadState state;         // every controller together: the last event wins
    bool injected = false;  // a script or a test acted as a controller
};

Pads pads;

// A controller input newly held by this change is the controls page's last press.
void NotePress(const PadState& before) {
    for (int input = PAD_IN_BUTTON; input <= PAD_IN_RIGHT_TRIGGER; ++input)
        if (IsPadInput(input) && PadInputHeld(pads.state, input) && !PadInputHeld(before, input))
            gBackend.lastPadPress = input;
}

void SetButton(int button, bool down) {
    const PadState before = pads.state;
    PadSetButton(&pads.state, button, down);
    NotePress(before);
}

void SetAxis(int axis, int value) {
    const PadState before = pads.state;
    PadSetAxis(&pads.state, axis, value);
    NotePress(before);
}

void OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex))
        return;
    for (SDL_GameController*& slot : pads.open) {
        if (!slot) {
            slot = SDL_GameControllerOpen(deviceIndex);
            return;
        }
    }
}

void CloseController(SDL_JoystickID id) {
    for (SDL_GameController*& slot : pads.open) {
        if (slot && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(slot)) == id) {
            SDL_GameControllerClose(slot);
            slot = nullptr;
        }
    }
    // A controller pulled out holds nothing down any more.
    pads.state = PadState{};
}

}  // namespace

void GamepadInit() {
    // Controllers already plugged in arrive as SDL_CONTROLLERDEVICEADDED events.
    pads.started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void GamepadShutdown() {
    for (SDL_GameController*& slot : pads.open) {
        if (slot)
            SDL_GameControllerClose(slot);
        slot = nullptr;
    }
    if (pads.started)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    pads = Pads{};
}

void GamepadHandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            SetButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            SetAxis(event.caxis.axis, event.caxis.value);
            break;
        default:
            break;
    }
}

void GamepadRelease() {
    // What was held stays released until the controller moves again: a trigger held
    // while the player switched away does not fire on return.
    // The pump's closing GamepadApply maps the empty state into the game's readings.
    pads.state = PadState{};
}

void GamepadApply() {
    double dx = 0, dy = 0;
    InputApplyBindings(&pads.state, &dx, &dy);
    if (dx != 0 || dy != 0) {
        gBackend.pointerX = std::clamp(gBackend.pointerX + dx, 0.0, double(gBackend.screenWidth));
        gBackend.pointerY = std::clamp(gBackend.pointerY + dy, 0.0, double(gBackend.screenHeight));
    }
}

const PadState* GamepadState() {
    return &pads.state;
}

int GetPadCount() {
    int count = pads.injected ? 1 : 0;
    for (SDL_GameController* slot : pads.open)
        count += slot ? 1 : 0;
    return count;
}

void PlatformInjectPadButton(int button, bool down) {
    pads.injected = true;
    SetButton(button, down);
}

void PlatformInjectPadAxis(int axis, int value) {
    pads.injected = true;
    SetAxis(axis, value);
}
