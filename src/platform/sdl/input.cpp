// Keyboard and pointer: what the player holds, fed by window events (live) or by the
// Inject calls (headless and tests), and what the game reads of it through the
// player's bindings.
#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/common/input_bindings.h"
#include "platform/common/language.h"
#include "platform/platform.h"
#include "platform/platform_control.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/keymap.h"

namespace {

void ClampPointer() {
    gBackend.pointerX = std::clamp(gBackend.pointerX, 0.0, double(gBackend.screenWidth));
    gBackend.pointerY = std::clamp(gBackend.pointerY, 0.0, double(gBackend.screenHeight));
}

// Window pixels per logical pixel, as the screen is letterboxed in the window.
SDL_Rect WindowLetterbox() {
    int w = 0, h = 0;
    if (gBackend.window)
        SDL_GetWindowSize(gBackend.window, &w, &h);
    return BackendLetterbox(w, h);
}

int ButtonBit(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return PHYS_MOUSE_LEFT;
        case SDL_BUTTON_RIGHT:
            return PHYS_MOUSE_RIGHT;
        case SDL_BUTTON_MIDDLE:
            return PHYS_MOUSE_MIDDLE;
        case SDL_BUTTON_X1:
            return PHYS_MOUSE_X1;
        case SDL_BUTTON_X2:
            return PHYS_MOUSE_X2;
        default:
            return 0;
    }
}

// The binding input of a mouse button bit.
int ButtonInput(int bit) {
    for (int n = 0; n < 5; ++n)
        if (bit == 1 << n)
            return BIND_MOUSE_LEFT + n;
    return BIND_NONE;
}

// A key or button event acts on the next read at once (the aim motion of the right
// stick waits for the pump).
void RemapNow() {
    double dx = 0, dy = 0;
    InputApplyBindings(GamepadState(), &dx, &dy);
}

}  // namespace

void InputReset() {
    std::memset(gBackend.keys, 0, sizeof gBackend.keys);
    std::memset(gBackend.keysPressedInPump, 0, sizeof gBackend.keysPressedInPump);
    std::memset(gBackend.keysReleaseLater, 0, sizeof gBackend.keysReleaseLater);
    gBackend.buttons = gBackend.buttonsPressedInPump = gBackend.buttonsReleaseLater = 0;
    std::memset(gBackend.gameKeys, 0, sizeof gBackend.gameKeys);
    gBackend.gameButtons = 0;
}

void InputApplyBindings(const PadState* pad, double* dx, double* dy) {
    *dx = *dy = 0;
    if (gBackend.inputFromJournal)
        return;
    PhysicalInput in;
    in.keys = gBackend.keys;
    in.mouse = gBackend.buttons;
    in.pad = pad;
    static GameInput game;  // 264 bytes: kept off the stack of every pump
    MapInput(ActiveBindings(), in, &game);
    std::memcpy(gBackend.gameKeys, game.keys, sizeof gBackend.gameKeys);
    gBackend.gameButtons = game.mouseButtons;
    *dx = game.dx;
    *dy = game.dy;
}

void InputBeginPump() {
    for (int i = 0; i < 256; ++i) {
        if (gBackend.keysReleaseLater[i])
            gBackend.keys[i] = 0;
        gBackend.keysReleaseLater[i] = gBackend.keysPressedInPump[i] = 0;
    }
    gBackend.buttons &= ~gBackend.buttonsReleaseLater;
    gBackend.buttonsReleaseLater = gBackend.buttonsPressedInPump = 0;
}

void InputApplyPointerMode() {
    if (!gBackend.window)
        return;
    if (gBackend.pointerShown) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
        SDL_ShowCursor(SDL_ENABLE);
        SDL_SetWindowGrab(gBackend.window, gBackend.pointerMayLeave ? SDL_FALSE : SDL_TRUE);
    } else {
        // Hidden pointer: motion moves the virtual pointer, the system pointer stays put
        // and confined, so it never leaves the window mid-battle.
        SDL_SetWindowGrab(gBackend.window, gBackend.pointerMayLeave ? SDL_FALSE : SDL_TRUE);
        // Where relative motion is not available the pointer follows the window
        // position instead, still hidden.
        if (SDL_SetRelativeMouseMode(SDL_TRUE) != 0)
            SDL_ShowCursor(SDL_DISABLE);
    }
}

void InputHandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (DisplayToggleKey(event))
                break;
            int code = KeyCodeOfScancode(event.key.keysym.scancode);
            if (!code)
                break;
            if (event.type == SDL_KEYDOWN) {
                if (!event.key.repeat)
                    gBackend.lastKeyPress = code;
                gBackend.keys[code] = 1;
                gBackend.keysPressedInPump[code] = 1;
                gBackend.keysReleaseLater[code] = 0;
            } else if (gBackend.keysPressedInPump[code]) {
                gBackend.keysReleaseLater[code] = 1;
            } else {
                gBackend.keys[code] = 0;
            }
            RemapNow();
            break;
        }
        case SDL_MOUSEBUTTONDOWN: {
            int bit = ButtonBit(event.button.button);
            if (bit)
                gBackend.lastKeyPress = ButtonInput(bit);
            gBackend.buttons |= bit;
            gBackend.buttonsPressedInPump |= bit;
            gBackend.buttonsReleaseLater &= ~bit;
            RemapNow();
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            int bit = ButtonBit(event.button.button);
            if (gBackend.buttonsPressedInPump & bit)
                gBackend.buttonsReleaseLater |= bit;
            else
                gBackend.buttons &= ~bit;
            RemapNow();
            break;
        }
        case SDL_MOUSEMOTION: {
            SDL_Rect box = WindowLetterbox();
            double perWindowPixel = double(gBackend.screenWidth) / box.w;
            if (SDL_GetRelativeMouseMode()) {
                gBackend.pointerX += event.motion.xrel * perWindowPixel;
                gBackend.pointerY += event.motion.yrel * perWindowPixel;
            } else {
                gBackend.pointerX = (event.motion.x - box.x) * perWindowPixel;
                gBackend.pointerY = (event.motion.y - box.y) * perWindowPixel;
            }
            ClampPointer();
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                InputReset();
                GamepadRelease();
                gBackend.focusLost = true;
            }
            break;
        default:
            GamepadHandleEvent(event);
            break;
    }
}

int GetHitKeyStateAll(char* keyStates) {
    if (!gBackend.initialised || !keyStates)
        return -1;
    for (int i = 0; i < 256; ++i)
        keyStates[i] = char(gBackend.gameKeys[i]);
    return 0;
}

int CheckHitKey(int keyCode) {
    if (!gBackend.initialised || keyCode < 0 || keyCode > 255)
        return 0;
    return gBackend.gameKeys[keyCode];
}

int GetMousePoint(int* x, int* y) {
    if (!gBackend.initialised) {
        if (x)
            *x = 0;
        if (y)
            *y = 0;
        return -1;
    }
    if (x)
        *x = int(gBackend.pointerX);
    if (y)
        *y = int(gBackend.pointerY);
    return 0;
}

int SetMousePoint(int x, int y) {
    if (!gBackend.initialised)
        return -1;
    gBackend.pointerX = x;
    gBackend.pointerY = y;
    ClampPointer();
    return 0;
}

int GetMouseInput() {
    if (!gBackend.initialised)
        return 0;
    return gBackend.gameButtons;
}

void PlatformInjectKey(int scanCode, bool down) {
    if (scanCode < 0 || scanCode > 255)
        return;
    if (down && !gBackend.keys[scanCode])
        gBackend.lastKeyPress = scanCode;
    gBackend.keys[scanCode] = down ? 1 : 0;
    RemapNow();
}

void PlatformInjectPointer(int x, int y) {
    gBackend.pointerX = x;
    gBackend.pointerY = y;
    ClampPointer();
}

void PlatformInjectMotion(int dx, int dy) {
    gBackend.pointerX += dx;
    gBackend.pointerY += dy;
    ClampPointer();
}

void PlatformInjectButton(int mouseInputBit, bool down) {
    int bit = mouseInputBit & (PHYS_MOUSE_LEFT | PHYS_MOUSE_RIGHT | PHYS_MOUSE_MIDDLE |
                               PHYS_MOUSE_X1 | PHYS_MOUSE_X2);
    if (down) {
        for (int n = 0; n < 5; ++n)
            if ((bit >> n) & 1 && !((gBackend.buttons >> n) & 1))
                gBackend.lastKeyPress = BIND_MOUSE_LEFT + n;
        gBackend.buttons |= bit;
    } else {
        gBackend.buttons &= ~bit;
    }
    RemapNow();
}

int TakeKeyPress() {
    const int input = gBackend.lastKeyPress;
    gBackend.lastKeyPress = BIND_NONE;
    return input;
}

int TakePadPress() {
    const int input = gBackend.lastPadPress;
    gBackend.lastPadPress = BIND_NONE;
    return input;
}

const char* GetKeyDisplayName(int input) {
    // The key the player's layout puts at this place, when the system knows one.
    const SDL_Scancode scancode = ScancodeOfKeyCode(input);
    if (input > 0 && input < 256 && scancode != SDL_SCANCODE_UNKNOWN) {
        const char* name = SDL_GetKeyName(SDL_GetKeyFromScancode(scancode));
        // SDL names keys in UTF-8; Japanese text is drawn as Shift-JIS, so a name with
        // letters beyond ASCII ("É" on a French layout) takes the plain label there, as
        // it does where the shipped fonts lack one of its letters (a Hebrew layout's).
        bool ascii = true;
        for (const char* c = name; c && *c; ++c)
            ascii &= (unsigned char)*c < 0x80;
        if (name && *name && (ascii || (LanguageTextIsUtf8() && TextFacesDrawAll(name))))
            return name;
    }
    return KeyInputLabel(input);
}
