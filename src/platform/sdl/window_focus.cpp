// The window's focus and display mode as the player changes them: the focus-lost flag
// the game polls, and Alt+Enter switching between the window and desktop full screen.
#include <SDL.h>

#include "platform/platform.h"
#include "platform/sdl/backend.h"

namespace {

// Takes the keyboard and pointer grabs the window asked for before a mode switch
// again: the switch itself must not change them, and taking them anew makes the
// window system confine the pointer to the window as it is now.
void RestoreGrabs(SDL_Window* window, Uint32 flagsBefore) {
    SDL_SetWindowKeyboardGrab(window, SDL_FALSE);
    SDL_SetWindowMouseGrab(window, SDL_FALSE);
    SDL_SetWindowKeyboardGrab(window,
                              (flagsBefore & SDL_WINDOW_KEYBOARD_GRABBED) ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowMouseGrab(window, (flagsBefore & SDL_WINDOW_MOUSE_GRABBED) ? SDL_TRUE : SDL_FALSE);
}

}  // namespace

bool DisplayToggleKey(const SDL_Event& event) {
    SDL_Scancode code = event.key.keysym.scancode;
    // Releases pass through, so an Enter held before Alt never sticks.
    if (event.type != SDL_KEYDOWN ||
        (code != SDL_SCANCODE_RETURN && code != SDL_SCANCODE_KP_ENTER) ||
        !(event.key.keysym.mod & KMOD_ALT))
        return false;
    // The game never sees this Enter: on the quit prompt it would answer yes, on the
    // start-up prompt it would confirm it. Only the game's own screen switches; the
    // start-up prompt keeps its small fixed window.
    bool gameScreen =
        gBackend.screenWidth == SCREEN_WIDTH && gBackend.screenHeight == SCREEN_HEIGHT;
    if (event.key.repeat || !gameScreen)
        return true;
    // The letterbox and the pointer confinement follow the new mode (ChangeWindowMode);
    // the grabs stay those the window had.
    SDL_Window* window = gBackend.window;
    Uint32 flagsBefore = window ? SDL_GetWindowFlags(window) : 0;
    ChangeWindowMode(gBackend.windowed ? FALSE : TRUE);
    if (window)
        RestoreGrabs(window, flagsBefore);
    return true;
}

int GetWindowFocusLostFlag(int reset) {
    int result = gBackend.focusLost ? 1 : 0;
    if (reset)
        gBackend.focusLost = false;
    return result;
}
