// The game in a browser page: each shown frame hands the browser its turn, the page
// owns full screen, the start-up prompt takes its stored choices at once, and the
// pointer lock the browser lets go of (Escape) counts as the window losing the focus.
// A page whose game another tab took over holds it.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/platform.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/keymap.h"

namespace {

// The element that goes full screen: the page's frame around the canvas, so the
// letterbox stays the page's own.
constexpr const char* FULL_SCREEN_ELEMENT = "#frame";

bool pointerLocked = false;

// How often a game held by its page (played in another tab now) looks again.
constexpr unsigned HELD_WAIT_MS = 250;

EM_BOOL OnPointerLockChange(int, const EmscriptenPointerlockChangeEvent* event, void*) {
    const bool wasLocked = pointerLocked;
    pointerLocked = event->isActive;
    // The browser ends the lock itself on Escape, and the game never sees that key:
    // as when the window loses the focus, what was held is let go and a running
    // battle pauses. The next click on the canvas takes the pointer again.
    if (wasLocked && !pointerLocked) {
        InputReset();
        GamepadRelease();
        gBackend.focusLost = true;
    }
    return EM_FALSE;
}

EM_BOOL OnFullscreenChange(int, const EmscriptenFullscreenChangeEvent* event, void*) {
    gBackend.windowed = !event->isFullscreen;
    return EM_FALSE;
}

}  // namespace

void WebInit() {
    emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE,
                                              OnPointerLockChange);
    emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE,
                                             OnFullscreenChange);
}

void WebPump() {
    // A hidden pointer moves the game's own by relative motion, under the browser's
    // pointer lock; SDL can ask for it only once the pointer has been over the canvas,
    // and the lock itself comes with the next click there.
    if (!gBackend.pointerShown && !SDL_GetRelativeMouseMode())
        SDL_SetRelativeMouseMode(SDL_TRUE);
    // The start-up prompt's choice of window or full screen is the page's button: the
    // prompt is confirmed on its first frame with the stored choices, as a player
    // holding Enter at start-up does.
    const bool prompt =
        gBackend.screenWidth != SCREEN_WIDTH || gBackend.screenHeight != SCREEN_HEIGHT;
    if (!prompt)
        return;
    const int enter = KeyCodeOfScancode(SDL_SCANCODE_RETURN);
    gBackend.keys[enter] = 1;
    gBackend.keysPressedInPump[enter] = 1;
    gBackend.keysReleaseLater[enter] = 1;
}

void WebFrameShown() {
    // The browser shows the canvas, runs its timers and delivers input only between
    // the game's turns: every frame gives it one, also when the frame took all its
    // time and the game's pacing does not sleep.
    emscripten_sleep(0);
    // Once another tab has taken the game over, this page keeps nothing the game does:
    // the game is held where it is until the page goes.
    while (EM_ASM_INT({ return Module['qrndHeld'] && Module['qrndHeld']() ? 1 : 0; }))
        emscripten_sleep(HELD_WAIT_MS);
}

void WebApplyWindowMode() {
    SDL_Window* window = gBackend.window;
    if (!window)
        return;
    // The canvas keeps the screen's own pixels; the page scales it to the window.
    SDL_SetWindowSize(window, gBackend.screenWidth, gBackend.screenHeight);
    EmscriptenFullscreenChangeEvent now;
    const bool full =
        emscripten_get_fullscreen_status(&now) == EMSCRIPTEN_RESULT_SUCCESS && now.isFullscreen;
    // Browsers go full screen only right after a click or a key (Alt+Enter); asked at
    // start-up the page simply stays as it is, and its button does the same later.
    // Until the browser says it went full screen the game counts as in its window.
    if (!gBackend.windowed && !full) {
        gBackend.windowed = true;
        EM_ASM(
            {
                var e = document.querySelector(UTF8ToString($0));
                if (e && e.requestFullscreen)
                    e.requestFullscreen().catch(function(){});
            },
            FULL_SCREEN_ELEMENT);
    } else if (gBackend.windowed && full) {
        emscripten_exit_fullscreen();
    }
    InputApplyPointerMode();
}
