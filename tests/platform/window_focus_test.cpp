// Alt+Enter and the focus-lost flag, through the backend's own event handling.

#include "platform/headless_fixture.h"
#include "platform/platform.h"
#include "platform/sdl/backend.h"

namespace {

using WindowFocusTest = HeadlessTest;

SDL_Event Key(Uint32 type, SDL_Scancode code, Uint16 mod, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST_F(WindowFocusTest, AltEnterSwitchesTheModeAndTheGameNeverSeesTheEnter) {
    ChangeWindowMode(TRUE);
    InputHandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT));
    EXPECT_FALSE(gBackend.windowed);
    EXPECT_EQ(CheckHitKey(28), 0);
    InputHandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_RALT, true));  // held
    EXPECT_FALSE(gBackend.windowed);
    InputHandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT));
    InputHandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, KMOD_RALT));
    EXPECT_TRUE(gBackend.windowed);
    EXPECT_EQ(CheckHitKey(28), 0);

    // Enter alone is the game's key, and changes no mode.
    InputHandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_NONE));
    EXPECT_TRUE(gBackend.windowed);
    EXPECT_EQ(CheckHitKey(28), 1);
}

TEST_F(WindowFocusTest, FocusLossRaisesTheFlagUntilTakenAndReleasesKeys) {
    PlatformInjectKey(17, true);
    EXPECT_EQ(GetWindowFocusLostFlag(FALSE), 0);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    InputHandleEvent(e);
    EXPECT_EQ(CheckHitKey(17), 0);
    EXPECT_EQ(GetWindowFocusLostFlag(FALSE), 1);
    EXPECT_EQ(GetWindowFocusLostFlag(TRUE), 1);
    EXPECT_EQ(GetWindowFocusLostFlag(TRUE), 0);
}

}  // namespace
