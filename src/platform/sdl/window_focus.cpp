// The window's focus and display mode as the player changes them: the focus-lost flag
// the game polls, and Alt+Enter switching between the window and desktop full screen.
#include <SDL.h>

#include "platform/platform.h"
#include "platform/sdl/backend.h"

bool DisplayToggleKey(const SDL_Event& event) {
    SDL_Scancode code = event.key.keysym.scancode;
    // Releases pass through, so an Enter held before Alt never sticks.
    if (event.type != SDL_KEYDOWN ||
        (code != SDL_SCANCODE_RETURN && code != SDL_SCANCODE_KP_ENTER) ||
        !(event.key.keysym.mod & KMOD_ALT))
        return false;
    // The game never sees this Enter: on the quit prompt it would answer yes. The
    // letterbox and the pointer confinement follow the new mode (ChangeWindowMode).
    if (!event.key.repeat)
        ChangeWindowMode(gBackend.windowed ? FALSE : TRUE);
    return true;
}

int GetWindowFocusLostFlag(int reset) {
    int result = gBackend.focusLost ? 1 : 0;
    if (reset)
        gBackend.focusLost = false;
    return result;
}
