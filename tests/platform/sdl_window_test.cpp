// The life of the layer, the frame, input, clock, chance and screenshots.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include "headless_fixture.h"
#include "platform/sdl/keymap.h"
#include "support/read_file.h"

namespace {

// Each round calls every entry point with no layer running. Round 0 runs before any init, and
// round 1 runs after the DxLib_Init and DxLib_End at the end of round 0. Calls return -1, or 0
// where they only read input state, and ending twice returns -1.
TEST(Layer, EveryEntryPointIsSafeBeforeInitAndAfterEnd) {
    PlatformOptions options;
    options.headless = true;
    PlatformConfigure(options);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(ProcessMessage(), -1);
        EXPECT_EQ(ScreenFlip(), -1);
        EXPECT_EQ(ClearDrawScreen(), -1);
        EXPECT_EQ(LoadGraph("data\\a.png"), -1);
        ImageHandle cells[2];
        EXPECT_EQ(LoadDivGraph("data\\a.png", 2, 2, 1, 1, 1, cells), -1);
        // The draw calls get made-up handles, because no picture can be loaded without a layer.
        EXPECT_EQ(DrawGraph(0, 0, 0x01000000, TRUE), -1);
        EXPECT_EQ(DrawRotaGraph(0, 0, 1.0, 0.0, 0x01000000, TRUE), -1);
        EXPECT_EQ(DrawLine(0, 0, 5, 5, 0), -1);
        EXPECT_EQ(CreateFontToHandle(nullptr, 12, -1), -1);
        EXPECT_EQ(DrawStringToHandle(0, 0, "a", 0, 0x02000000), -1);
        EXPECT_EQ(DrawFormatStringToHandle(0, 0, 0, 0x02000000, "%d", 1), -1);
        char keys[256];
        EXPECT_EQ(GetHitKeyStateAll(keys), -1);
        // Input queries answer 0, meaning nothing is held, rather than -1.
        EXPECT_EQ(CheckHitKey(1), 0);
        EXPECT_EQ(GetMouseInput(), 0);
        EXPECT_EQ(GetASyncLoadNum(), 0);
        EXPECT_EQ(DxLib_End(), -1);
        EXPECT_FALSE(PlatformSaveScreenshot("/tmp/qrnd_never.png"));
        ASSERT_EQ(DxLib_Init(), 0);
        ASSERT_EQ(DxLib_End(), 0);
    }
}

// A script's first frame is injected before the game starts the layer.
TEST(Layer, InputInjectedBeforeStartUpIsKept) {
    PlatformOptions options;
    options.headless = true;
    PlatformConfigure(options);
    SetGraphMode(212, 202, 32);
    PlatformInjectKey(28, true);
    PlatformInjectPointer(100, 60);
    PlatformInjectButton(MOUSE_INPUT_LEFT, true);
    ASSERT_EQ(DxLib_Init(), 0);
    // 28 is the code the key map gives Return. The key, pointer and button injected before
    // start-up all read back unchanged after DxLib_Init.
    EXPECT_EQ(CheckHitKey(28), 1);
    EXPECT_EQ(GetMouseInput(), MOUSE_INPUT_LEFT);
    int x = 0, y = 0;
    GetMousePoint(&x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 60);
    // A pump returns 0 while the layer keeps running.
    EXPECT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(DxLib_End(), 0);
}

class WindowTest : public HeadlessTest {};

TEST_F(WindowTest, FlipHookSeesFramesCountedFromZero) {
    std::vector<int> seen;
    PlatformSetFlipHook(
        [](int frame, void* user) { static_cast<std::vector<int>*>(user)->push_back(frame); },
        &seen);
    for (int i = 0; i < 3; ++i)
        ScreenFlip();
    // The hook receives the number of flips before the current one, so three flips give 0, 1 and
    // 2.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST_F(WindowTest, CloseButtonRaisesTheFlagOrEndsThePump) {
    SetWindowUserCloseEnableFlag(FALSE);
    PlatformInjectClose();
    EXPECT_EQ(ProcessMessage(), 0);
    // With closing disabled, a close only raises a flag. Reading it with FALSE leaves the flag
    // raised, and reading with TRUE returns it and lowers it, so the third read gives 0.
    EXPECT_EQ(GetWindowUserCloseFlag(FALSE), 1);
    EXPECT_EQ(GetWindowUserCloseFlag(TRUE), 1);
    EXPECT_EQ(GetWindowUserCloseFlag(TRUE), 0);
    SetWindowUserCloseEnableFlag(TRUE);
    PlatformInjectClose();
    // With closing enabled, the same close ends the pump with -1.
    EXPECT_EQ(ProcessMessage(), -1);
}

TEST_F(WindowTest, RequestEndStopsThePump) {
    EXPECT_EQ(ProcessMessage(), 0);
    PlatformRequestEnd();
    EXPECT_EQ(ProcessMessage(), -1);
    // Once an end is requested it stays, and every later pump also returns -1.
    EXPECT_EQ(ProcessMessage(), -1);
}

TEST_F(WindowTest, InjectedKeysAndButtonsAreReadBack) {
    PlatformInjectKey(57, true);
    PlatformInjectKey(26, true);
    char keys[256];
    ASSERT_EQ(GetHitKeyStateAll(keys), 0);
    // Only entries 57 and 26 of the 256-entry array are 1; every other code reads 0.
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(keys[i], (i == 57 || i == 26) ? 1 : 0) << i;
    EXPECT_EQ(CheckHitKey(57), 1);
    PlatformInjectKey(57, false);
    EXPECT_EQ(CheckHitKey(57), 0);
    // A code past the 256 entries reads as not held.
    EXPECT_EQ(CheckHitKey(300), 0);

    PlatformInjectButton(MOUSE_INPUT_RIGHT, true);
    EXPECT_EQ(GetMouseInput(), MOUSE_INPUT_RIGHT);
    PlatformInjectButton(MOUSE_INPUT_LEFT, true);
    // Buttons combine as a bit mask, and releasing one leaves the other set.
    EXPECT_EQ(GetMouseInput(), MOUSE_INPUT_LEFT | MOUSE_INPUT_RIGHT);
    PlatformInjectButton(MOUSE_INPUT_RIGHT, false);
    EXPECT_EQ(GetMouseInput(), MOUSE_INPUT_LEFT);
}

TEST_F(WindowTest, VirtualPointerMovesByMotionAndStaysWhereItIsPut) {
    int x, y;
    PlatformInjectPointer(30, 20);
    GetMousePoint(&x, &y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 20);
    PlatformInjectMotion(5, -3);
    GetMousePoint(&x, &y);
    EXPECT_EQ(x, 35);
    EXPECT_EQ(y, 17);
    // SetMousePoint replaces the position, and later motion adds to the new one: 10 + 2 and 11 + 2
    // give 12 and 13.
    SetMousePoint(10, 11);
    PlatformInjectMotion(2, 2);
    GetMousePoint(&x, &y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 13);
    // Motion is clamped on each axis. x stops at 0 and y stops at screenH itself, not screenH - 1.
    PlatformInjectMotion(-500, 500);
    GetMousePoint(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, screenH) << "the far edge itself is reachable";
}

TEST_F(WindowTest, VirtualClockAdvancesOnlyBySleep) {
    int start = GetNowCount();
    // Reading the clock does not move it; only Sleep does. 17 + 8 gives 25 ms on both GetNowCount
    // and PlatformClockMs.
    EXPECT_EQ(GetNowCount(), start);
    Sleep(17);
    Sleep(8);
    EXPECT_EQ(GetNowCount(), start + 25);
    EXPECT_EQ(PlatformClockMs(), start + 25);
}

TEST_F(WindowTest, RandomNumbersCoverTheInclusiveRangeAndRepeatPerSeed) {
    std::set<int> values;
    std::vector<int> first;
    SRand(5);
    // 400 draws from GetRand(9) must stay in 0 to 9 inclusive and hit all ten values. Reseeding
    // with 5 then repeats the same sequence draw for draw.
    for (int i = 0; i < 400; ++i) {
        int r = GetRand(9);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 9);
        values.insert(r);
        first.push_back(r);
    }
    EXPECT_EQ(values.size(), 10u);
    SRand(5);
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(GetRand(9), first[size_t(i)]);
    // A zero or negative range gives 0.
    EXPECT_EQ(GetRand(0), 0);
    EXPECT_EQ(GetRand(-3), 0);
}

TEST_F(WindowTest, ScreenModeChangesAfterInitKeepImages) {
    Picture("data\\a.png", 3, 3, [](int, int) { return GREEN; });
    ImageHandle h = LoadGraph("data\\a.png");
    // Changing to 1280 by 720 after init keeps h usable. screenW and screenH are updated so that
    // At reads the new screen. The 3 by 3 picture at (1270, 710) reaches (1272, 712), its last
    // pixel.
    ASSERT_EQ(SetGraphMode(1280, 720, 32), 0);
    ChangeWindowMode(FALSE);
    screenW = 1280;
    screenH = 720;
    ClearDrawScreen();
    ASSERT_EQ(DrawGraph(1270, 710, h, TRUE), 0);
    EXPECT_EQ(At(1272, 712), GREEN);
    std::vector<uint8_t> rgba;
    int w, ht;
    ASSERT_TRUE(BackendReadScreen(&rgba, &w, &ht));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(ht, 720);
}

// The frame drawn, then a screenshot of it: the same draws give the same bytes, a
// different draw different ones; drawing after the flip does not change the shot.
TEST_F(WindowTest, ScreenshotsOfTheShownFrameAreDeterministic) {
    Picture("data\\a.png", 8, 8, [](int x, int y) {
        return Rgba{uint8_t(x * 30), uint8_t(y * 30), 90, 200};
    });
    ImageHandle h = LoadGraph("data\\a.png");
    FontHandle font = CreateFontToHandle(nullptr, 16, -1, DX_FONTTYPE_ANTIALIASING_EDGE);
    auto drawFrame = [&](double angle) {
        ClearDrawScreen();
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 180);
        DrawRotaGraph(30, 20, 1.5, angle, h, TRUE);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        DrawStringToHandle(2, 28, "OK \x93\xfa", GetColor(255, 255, 0), font);
        ScreenFlip();
    };
    std::string a = dir + "/a.png", b = dir + "/b.png", c = dir + "/c.png";
    drawFrame(0.7);
    ASSERT_TRUE(PlatformSaveScreenshot(a.c_str()));
    drawFrame(0.7);
    ClearDrawScreen();
    DrawGraph(0, 0, h, TRUE);
    // The frame flipped here is drawn the same way as a's. The clear and draw made after the flip
    // are not in the shot, so b must equal a byte for byte.
    ASSERT_TRUE(PlatformSaveScreenshot(b.c_str()));
    drawFrame(0.9);
    // Only the angle differs from a, and that alone must change the bytes.
    ASSERT_TRUE(PlatformSaveScreenshot(c.c_str()));
    std::vector<uint8_t> bytesA = ReadFile(a), bytesB = ReadFile(b), bytesC = ReadFile(c);
    ASSERT_FALSE(bytesA.empty());
    EXPECT_EQ(bytesA, bytesB);
    EXPECT_NE(bytesA, bytesC);
    PngImage shot;
    ASSERT_TRUE(DecodePng(bytesA.data(), bytesA.size(), &shot));
    EXPECT_EQ(shot.width, screenW);
    EXPECT_EQ(shot.height, screenH);
    // The decoded shot has the screen's size and no alpha channel.
    EXPECT_FALSE(shot.hasAlpha);
}

// The second copy: this test program started again with only the probe below, which
// tries to start the layer in the folder named by QRND_LOCK_PROBE_DIR.
TEST(LockProbe, StartsTheLayerWhenAsked) {
    const char* folder = std::getenv("QRND_LOCK_PROBE_DIR");
    // Without the variable the probe has nothing to do, so an ordinary run skips it.
    if (!folder)
        GTEST_SKIP() << "run by SecondCopyIsRefusedWhileTheFirstRuns";
    PlatformOptions options;
    options.headless = true;
    options.workDir = folder;
    PlatformConfigure(options);
    SetDoubleStartValidFlag(FALSE);
    int result = DxLib_Init();
    // The exit code is 10 when the start is refused and 11 when it succeeds. std::_Exit skips
    // destructors and atexit handlers, so the child leaves without ending the layer.
    std::_Exit(result == -1 ? 10 : 11);
}

int RunSecondCopy(const std::string& folder) {
    // The child sets the folder, then replaces itself with this same test program, running only
    // the probe through /proc/self/exe. 99 is reached only if execl returns, and -1 means the
    // child did not exit normally.
    pid_t child = fork();
    if (child == 0) {
        setenv("QRND_LOCK_PROBE_DIR", folder.c_str(), 1);
        execl("/proc/self/exe", "test_platform", "--gtest_filter=LockProbe.*", nullptr);
        _exit(99);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(WindowTest, SecondCopyIsRefusedWhileTheFirstRuns) {
    // The fixture's layer is ended and started again in dir with SetDoubleStartValidFlag(FALSE). A
    // probe in the same folder is then expected to be refused while this layer runs.
    DxLib_End();
    PlatformOptions options;
    options.headless = true;
    options.workDir = dir.c_str();
    PlatformConfigure(options);
    SetDoubleStartValidFlag(FALSE);
    ASSERT_EQ(DxLib_Init(), 0);
    EXPECT_EQ(RunSecondCopy(dir), 10) << "the second start fails";
    DxLib_End();
    // After DxLib_End the same probe's start succeeds, so it returns 11.
    EXPECT_EQ(RunSecondCopy(dir), 11) << "once the first copy has ended, a start succeeds";
}

// The windowed path on SDL's dummy video driver: a window, modes switched after
// start-up, the letterboxed present, and window events turned into input.
TEST(LiveWindow, OpensSwitchesModesAndReadsEventsOnTheDummyDriver) {
    // SDL's dummy drivers let the windowed path run without a display or a sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    PlatformOptions options;
    PlatformConfigure(options);
    SetMainWindowText(" QRND \x93\xfa\x96\x7b ");
    SetWindowIconID(101);
    SetGraphMode(212, 202, 32);
    ChangeWindowMode(TRUE);
    SetWindowStyleMode(2);
    SetWindowUserCloseEnableFlag(FALSE);
    SetDoubleStartValidFlag(TRUE);
    ASSERT_EQ(DxLib_Init(), 0);
    EXPECT_EQ(ProcessMessage(), 0);

    // The prompt: the shown pointer follows the window position.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 50;
    SDL_PushEvent(&motion);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_RETURN;
    SDL_PushEvent(&key);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&button);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Closing was disabled above, so the pushed quit only raises the flag and the pump returns 0.
    // The motion, key and button from the same pump are all read back below.
    EXPECT_EQ(ProcessMessage(), 0) << "the close button only raises the flag";
    int x = 0, y = 0;
    GetMousePoint(&x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    // 28 is Return's code in the key map.
    EXPECT_EQ(CheckHitKey(28), 1);
    EXPECT_EQ(GetMouseInput(), MOUSE_INPUT_LEFT);
    EXPECT_EQ(GetWindowUserCloseFlag(TRUE), 1);

    // A tap shorter than a frame: down and up in one pump is seen down once.
    SDL_Event up = button;
    up.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&up);
    EXPECT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(GetMouseInput(), 0) << "held since the last pump: released at once";
    SDL_Event keyUp = key;
    keyUp.type = SDL_KEYUP;
    // The key-up releases Return. Then a click and a key press, each going down and up within this
    // one pump, still read as held for this frame. After the next pump both read as released.
    SDL_PushEvent(&keyUp);
    SDL_PushEvent(&button);
    SDL_PushEvent(&up);
    SDL_PushEvent(&key);
    SDL_PushEvent(&keyUp);
    EXPECT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(GetMouseInput(), MOUSE_INPUT_LEFT);
    EXPECT_EQ(CheckHitKey(28), 1);
    EXPECT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(GetMouseInput(), 0);
    EXPECT_EQ(CheckHitKey(28), 0);

    ClearDrawScreen();
    DrawLine(0, 0, 211, 201, GetColor(255, 0, 0), 3);
    EXPECT_EQ(ScreenFlip(), 0);

    // The game screen, full screen, with the pointer hidden and confined.
    ASSERT_EQ(SetGraphMode(1280, 720, 32), 0);
    ChangeWindowMode(FALSE);
    SetValidMousePointerWindowOutClientAreaMoveFlag(FALSE);
    SetSysCommandOffFlag(TRUE);
    SetBackgroundColor(0, 0, 0);
    SetWindowStyleMode(0);
    SetMouseDispFlag(FALSE);
    ChangeWindowMode(TRUE);
    EXPECT_EQ(ProcessMessage(), 0);
    // A pointer position set while the pointer is hidden reads back exactly.
    EXPECT_EQ(SetMousePoint(640, 360), 0);
    GetMousePoint(&x, &y);
    EXPECT_EQ(x, 640);
    EXPECT_EQ(y, 360);
    ClearDrawScreen();
    EXPECT_EQ(ScreenFlip(), 0);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(BackendReadScreen(&rgba, &w, &h));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_EQ(DxLib_End(), 0);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
}

// The 1280 by 720 screen is scaled by the smaller of outW / 1280 and outH / 720 and then centred.
// For 1000 by 1000 the scale is 1000 / 1280, so the height of 562.5 rounds to 563 and y is (1000 -
// 563) / 2 = 218. For 2560 by 1080 the width is 1920, so x is 320.
TEST(Letterbox, ScreenKeepsItsShapeCentredInAnyOutput) {
    PlatformOptions options;
    options.headless = true;
    PlatformConfigure(options);
    SetGraphMode(1280, 720, 32);
    struct Case {
        int outW, outH;
        SDL_Rect expected;
    };
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720}},     {1920, 1080, {0, 0, 1920, 1080}},
        {1920, 1200, {0, 60, 1920, 1080}},  {1000, 1000, {0, 218, 1000, 563}},
        {2560, 1080, {320, 0, 1920, 1080}},
    };
    for (const Case& c : cases) {
        SDL_Rect r = BackendLetterbox(c.outW, c.outH);
        EXPECT_EQ(r.x, c.expected.x) << c.outW << "x" << c.outH;
        EXPECT_EQ(r.y, c.expected.y) << c.outW << "x" << c.outH;
        EXPECT_EQ(r.w, c.expected.w) << c.outW << "x" << c.outH;
        EXPECT_EQ(r.h, c.expected.h) << c.outW << "x" << c.outH;
    }
}

TEST(KeyMap, StandardKeysMapToTheirScanCodes) {
    struct Case {
        SDL_Scancode sdl;
        int code;
    };
    // Each SDL scancode maps to a fixed code in 0 to 255, for example Escape 1, Return 28, Space
    // 57 and the arrows 200 to 208.
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 1},
        {SDL_SCANCODE_1, 2},
        {SDL_SCANCODE_2, 3},
        {SDL_SCANCODE_0, 11},
        {SDL_SCANCODE_BACKSPACE, 14},
        {SDL_SCANCODE_TAB, 15},
        {SDL_SCANCODE_Q, 16},
        {SDL_SCANCODE_W, 17},
        {SDL_SCANCODE_R, 19},
        {SDL_SCANCODE_Y, 21},
        {SDL_SCANCODE_P, 25},
        {SDL_SCANCODE_LEFTBRACKET, 26},
        {SDL_SCANCODE_RIGHTBRACKET, 27},
        {SDL_SCANCODE_RETURN, 28},
        {SDL_SCANCODE_LCTRL, 29},
        {SDL_SCANCODE_A, 30},
        {SDL_SCANCODE_S, 31},
        {SDL_SCANCODE_D, 32},
        {SDL_SCANCODE_LSHIFT, 42},
        {SDL_SCANCODE_Z, 44},
        {SDL_SCANCODE_C, 46},
        {SDL_SCANCODE_N, 49},
        {SDL_SCANCODE_M, 50},
        {SDL_SCANCODE_RSHIFT, 54},
        {SDL_SCANCODE_SPACE, 57},
        {SDL_SCANCODE_F1, 59},
        {SDL_SCANCODE_F10, 68},
        {SDL_SCANCODE_F11, 87},
        {SDL_SCANCODE_F12, 88},
        {SDL_SCANCODE_KP_7, 71},
        {SDL_SCANCODE_KP_0, 82},
        {SDL_SCANCODE_KP_ENTER, 156},
        {SDL_SCANCODE_RCTRL, 157},
        {SDL_SCANCODE_RALT, 184},
        {SDL_SCANCODE_UP, 200},
        {SDL_SCANCODE_LEFT, 203},
        {SDL_SCANCODE_RIGHT, 205},
        {SDL_SCANCODE_DOWN, 208},
        {SDL_SCANCODE_DELETE, 211},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyCodeOfScancode(c.sdl), c.code) << SDL_GetScancodeName(c.sdl);

    // Every letter, digit and F-key has its own code, and no two keys share one
    // (the two backslash keys of ISO and ANSI boards aside).
    std::set<int> codes;
    int mapped = 0;
    // Every scancode maps into 0 to 255. Code 0 means unmapped and is skipped, and so is the
    // non-US hash key, which shares its code with backslash. Every other code must appear only
    // once.
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
        int code = KeyCodeOfScancode(SDL_Scancode(s));
        ASSERT_GE(code, 0);
        ASSERT_LE(code, 255);
        if (!code || s == SDL_SCANCODE_NONUSHASH)
            continue;
        ++mapped;
        EXPECT_TRUE(codes.insert(code).second) << "code " << code << " twice";
    }
    EXPECT_GE(mapped, 100);
    // In SDL's scancode order A to Z is followed by 1 to 9 and then 0, so this range covers every
    // letter and every digit.
    for (int s = SDL_SCANCODE_A; s <= SDL_SCANCODE_0; ++s)
        EXPECT_NE(KeyCodeOfScancode(SDL_Scancode(s)), 0);
    // Scancodes outside the table, below 0 or at SDL_NUM_SCANCODES, map to 0.
    EXPECT_EQ(KeyCodeOfScancode(SDL_Scancode(-1)), 0);
    EXPECT_EQ(KeyCodeOfScancode(SDL_Scancode(SDL_NUM_SCANCODES)), 0);
}

}  // namespace
