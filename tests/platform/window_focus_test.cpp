// Alt+Enter, the focus-lost flag and what a focus loss releases, through the backend's
// own event handling; the grabs and the prompt window on SDL's dummy video driver.

#include <stdlib.h>

#include "platform/common/gamepad_map.h"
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

SDL_Event FocusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

constexpr int KEY_ENTER_CODE = 28;

TEST_F(WindowFocusTest, AltEnterSwitchesTheModeAndTheGameNeverSeesTheEnter) {
    ASSERT_EQ(SetGraphMode(1280, 720, 32), 0);
    ChangeWindowMode(TRUE);
    InputHandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT));
    EXPECT_FALSE(gBackend.windowed);
    EXPECT_EQ(CheckHitKey(KEY_ENTER_CODE), 0);
    InputHandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_RALT, true));  // held
    EXPECT_FALSE(gBackend.windowed);
    InputHandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT));
    InputHandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, KMOD_RALT));
    EXPECT_TRUE(gBackend.windowed);
    EXPECT_EQ(CheckHitKey(KEY_ENTER_CODE), 0);

    // Enter alone is the game's key, and changes no mode.
    InputHandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_NONE));
    EXPECT_TRUE(gBackend.windowed);
    EXPECT_EQ(CheckHitKey(KEY_ENTER_CODE), 1);
}

TEST_F(WindowFocusTest, FocusLossRaisesTheFlagUntilTakenAndReleasesKeys) {
    PlatformInjectKey(17, true);
    EXPECT_EQ(GetWindowFocusLostFlag(FALSE), 0);
    InputHandleEvent(FocusLost());
    EXPECT_EQ(CheckHitKey(17), 0);
    EXPECT_EQ(GetWindowFocusLostFlag(FALSE), 1);
    EXPECT_EQ(GetWindowFocusLostFlag(TRUE), 1);
    EXPECT_EQ(GetWindowFocusLostFlag(TRUE), 0);
}

// A controller held while the player switches away: nothing it held acts after the
// focus loss, at once and in later pumps (the controller sends nothing new while the
// window is in the background, so what it held must not come back).
TEST_F(WindowFocusTest, FocusLossReleasesTheControllersTriggersButtonsAndSticks) {
    constexpr int KEY_R = 19, KEY_A = 30;
    PlatformInjectPadAxis(PAD_RIGHT_TRIGGER, 32767);
    PlatformInjectPadAxis(PAD_LEFT_TRIGGER, 30000);
    PlatformInjectPadButton(PAD_X, true);
    PlatformInjectPadAxis(PAD_LEFT_X, -32767);
    PlatformInjectPadAxis(PAD_RIGHT_X, 32767);
    ASSERT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(GetMouseInput(), MOUSE_INPUT_LEFT | MOUSE_INPUT_RIGHT);
    EXPECT_EQ(CheckHitKey(KEY_R), 1);
    EXPECT_EQ(CheckHitKey(KEY_A), 1);
    int x0 = 0, y0 = 0;
    SetMousePoint(10, 10);
    ASSERT_EQ(ProcessMessage(), 0);
    GetMousePoint(&x0, &y0);
    EXPECT_GT(x0, 10) << "the right stick moves the aim point";

    InputHandleEvent(FocusLost());
    EXPECT_EQ(GetMouseInput(), 0);
    EXPECT_EQ(CheckHitKey(KEY_R), 0);
    EXPECT_EQ(CheckHitKey(KEY_A), 0);
    for (int pump = 0; pump < 3; ++pump) {
        ASSERT_EQ(ProcessMessage(), 0);
        EXPECT_EQ(GetMouseInput(), 0) << pump;
        EXPECT_EQ(CheckHitKey(KEY_R), 0) << pump;
        EXPECT_EQ(CheckHitKey(KEY_A), 0) << pump;
        char keys[256];
        ASSERT_EQ(GetHitKeyStateAll(keys), 0);
        for (int k = 0; k < 256; ++k)
            ASSERT_EQ(keys[k], 0) << "key " << k << " pump " << pump;
        int x = 0, y = 0;
        GetMousePoint(&x, &y);
        EXPECT_EQ(x, x0) << "the aim point stays where it was";
        EXPECT_EQ(y, y0);
    }
    // The controller acts again as soon as it moves.
    PlatformInjectPadAxis(PAD_RIGHT_TRIGGER, 32767);
    ASSERT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(GetMouseInput(), MOUSE_INPUT_LEFT);
}

// The real window on SDL's dummy video driver, drawn in software.
class LiveWindowModes : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("QRND_DRAW", "software", 1);
        PlatformOptions options;
        PlatformConfigure(options);
        SetGraphMode(212, 202, 32);
        ChangeWindowMode(TRUE);
        SetWindowStyleMode(2);
        ASSERT_EQ(DxLib_Init(), 0);
        ASSERT_NE(gBackend.window, nullptr);
    }
    void TearDown() override {
        DxLib_End();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("QRND_DRAW");
    }

    // Alt+Enter as the window system delivers it, through the message pump.
    static void PressAltEnter() {
        SDL_Event down = Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
        SDL_Event up = Key(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT);
        SDL_PushEvent(&down);
        SDL_PushEvent(&up);
        ASSERT_EQ(ProcessMessage(), 0);
        ASSERT_EQ(ProcessMessage(), 0);
    }

    static Uint32 Grabs() {
        return SDL_GetWindowFlags(gBackend.window) &
               (SDL_WINDOW_KEYBOARD_GRABBED | SDL_WINDOW_MOUSE_GRABBED);
    }
};

TEST_F(LiveWindowModes, AltEnterLeavesTheStartUpPromptWindowAsItIs) {
    PressAltEnter();
    int w = 0, h = 0;
    SDL_GetWindowSize(gBackend.window, &w, &h);
    EXPECT_EQ(w, 212);
    EXPECT_EQ(h, 202);
    EXPECT_TRUE(gBackend.windowed);
    EXPECT_EQ(SDL_GetWindowFlags(gBackend.window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_EQ(CheckHitKey(KEY_ENTER_CODE), 0) << "nor is the prompt confirmed";
}

TEST_F(LiveWindowModes, AltEnterKeepsTheKeyboardAndPointerGrabs) {
    // The game's screen as the prompt leaves it: full screen, system keys and the
    // pointer kept in the window.
    ASSERT_EQ(SetGraphMode(1280, 720, 32), 0);
    ChangeWindowMode(FALSE);
    SetValidMousePointerWindowOutClientAreaMoveFlag(FALSE);
    SetSysCommandOffFlag(TRUE, nullptr);
    SetWindowStyleMode(0);
    SetMouseDispFlag(FALSE);
    const Uint32 both = SDL_WINDOW_KEYBOARD_GRABBED | SDL_WINDOW_MOUSE_GRABBED;
    ASSERT_EQ(Grabs(), both);

    PressAltEnter();
    EXPECT_TRUE(gBackend.windowed);
    EXPECT_EQ(SDL_GetWindowFlags(gBackend.window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_EQ(Grabs(), both) << "in the window";
    PressAltEnter();
    EXPECT_FALSE(gBackend.windowed);
    EXPECT_NE(SDL_GetWindowFlags(gBackend.window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_EQ(Grabs(), both) << "back in full screen";

    // A window whose pointer may leave it, without the system keys: nothing is
    // grabbed, and Alt+Enter grabs nothing either.
    ChangeWindowMode(TRUE);
    SetSysCommandOffFlag(FALSE, nullptr);
    SetValidMousePointerWindowOutClientAreaMoveFlag(TRUE);
    SetMouseDispFlag(TRUE);
    ASSERT_EQ(Grabs(), 0u);
    PressAltEnter();
    EXPECT_FALSE(gBackend.windowed);
    EXPECT_EQ(Grabs(), 0u);
}

}  // namespace
