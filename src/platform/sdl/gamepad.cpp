// Game controllers (SDL's game controller API, plugged in and out at any time): their
// state is turned into keys, buttons and pointer motion once per message pump
// (common/gamepad_map.h), so the game and the replay journal see them as the
// keyboard and the mouse.
#include <SDL.h>

#include <algorithm>

#include "platform/common/gamepad_map.h"
#include "platform/platform_control.h"
#include "platform/sdl/backend.h"

namespace {

constexpr int MAX_CONTROLLERS = 4;

struct Pads {
    bool started = false;
    SDL_GameController* open[MAX_CONTROLLERS] = {};
    PadState state;  // every controller together: the last event wins
    PadInput input;
};

Pads pads;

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
            PadSetButton(&pads.state, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            PadSetAxis(&pads.state, event.caxis.axis, event.caxis.value);
            break;
        default:
            break;
    }
}

void GamepadRelease() {
    // What was held stays released until the controller moves again: a trigger held
    // while the player switched away does not fire on return.
    pads.state = PadState{};
    pads.input = PadInput{};
    std::fill(std::begin(gBackend.padKeys), std::end(gBackend.padKeys), uint8_t(0));
    gBackend.padButtons = 0;
}

void GamepadApply() {
    MapPad(pads.state, &pads.input);
    std::copy(std::begin(pads.input.keys), std::end(pads.input.keys), gBackend.padKeys);
    gBackend.padButtons = pads.input.mouseButtons;
    if (pads.input.dx != 0 || pads.input.dy != 0) {
        gBackend.pointerX =
            std::clamp(gBackend.pointerX + pads.input.dx, 0.0, double(gBackend.screenWidth));
        gBackend.pointerY =
            std::clamp(gBackend.pointerY + pads.input.dy, 0.0, double(gBackend.screenHeight));
    }
}

void PlatformInjectPadButton(int button, bool down) {
    PadSetButton(&pads.state, button, down);
}

void PlatformInjectPadAxis(int axis, int value) {
    PadSetAxis(&pads.state, axis, value);
}
