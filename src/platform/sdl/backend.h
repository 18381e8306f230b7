#pragma once
// Inside the SDL2 backend: the state its files share. One instance, gBackend.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform_control.h"

struct Backend {
    // ---- Settings, made before or after DxLib_Init ----
    bool configured = false;  // PlatformConfigure was called (seeded random)
    bool headless = false;
    bool drawOnDemand = false;  // headless: pixels only when the screen is read
    std::string dataDir;        // empty: the executable's folder
    std::string workDir;        // empty: the current folder
    uint32_t seed = 0;
    int screenWidth = 640;
    int screenHeight = 480;
    int colorBits = 32;
    bool windowed = true;
    int backgroundR = 0, backgroundG = 0, backgroundB = 0;
    bool waitVSync = true;
    bool logFile = true;
    bool pointerMayLeave = true;
    bool doubleStartAllowed = true;
    int windowStyle = 0;
    bool closeEndsProgram = true;
    bool sysCommandOff = false;
    bool pointerShown = true;
    int iconId = 0;
    std::string title = "QRND";  // UTF-8
    int imageColorBits = 32;
    bool asyncLoad = false;

    // ---- Life of the layer ----
    bool initialised = false;
    bool ended = false;  // ProcessMessage returns -1 from now on
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* offscreenSurface = nullptr;  // drawn in software: the screen's pixels
    SDL_Texture* screen = nullptr;            // a GPU's logical screen every draw goes to
    // Drawing in software: headless, or a window without a GPU (softwareWindow), whose
    // screen is offscreenSurface under SDL's software renderer, presented through the
    // window's surface (windowView: its pixels seen as ARGB8888). With ownCopies the
    // picture copies are the backend's own (soft_copy.h).
    bool softwareWindow = false;
    bool ownCopies = false;
    SDL_Surface* windowView = nullptr;
    // A window system that gives a window no surface of its own (Wayland): the
    // software screen is shown through a streaming texture (presentTexture, the
    // current screen's size) of whatever renderer the window can make.
    SDL_Renderer* presenter = nullptr;
    SDL_Texture* presentTexture = nullptr;
    int lockFd = -1;

    // ---- Frames ----
    int frameIndex = 0;
    bool loadingSeen = false;  // pictures were queued for loading
    bool heapSettled = false;  // ... and have all landed (window.cpp, SettleHeap)
    PlatformFlipHook flipHook = nullptr;
    void* flipUser = nullptr;
    // The last shown frame (headless), ARGB8888 words, for screenshots.
    std::vector<uint32_t> shownFrame;
    int shownWidth = 0, shownHeight = 0;

    // ---- Input ----
    // What the player holds: keys by the scan code of their place, mouse buttons as
    // PHYS_MOUSE_* bits (input_bindings.h).
    uint8_t keys[256] = {};
    int buttons = 0;
    // Pressed and released within one pump: held down until the next pump, so a tap
    // shorter than a frame is still seen once.
    uint8_t keysPressedInPump[256] = {};
    uint8_t keysReleaseLater[256] = {};
    int buttonsPressedInPump = 0;
    int buttonsReleaseLater = 0;
    double pointerX = 0, pointerY = 0;  // the virtual pointer, logical pixels
    bool closeRequested = false;
    bool focusLost = false;  // the window lost the focus since the game last asked
    // What the game reads: the keys and buttons above and the controller's, through
    // the player's bindings (InputApplyBindings), or a replay's recorded readings.
    uint8_t gameKeys[256] = {};
    int gameButtons = 0;
    bool inputFromJournal = false;  // a replay plays: its readings stand as they are
    // The last key or mouse button and the last controller input pressed, for the
    // controls page (BIND_NONE: none since it last asked).
    int lastKeyPress = 0;
    int lastPadPress = 0;

    // ---- Drawing state ----
    int blendMode = 0;  // DX_BLENDMODE_*
    int blendParam = 255;
    int drawMode = 0;  // DX_DRAWMODE_*

    // ---- Clock and chance ----
    uint32_t virtualMs = 0;
    uint64_t rngState = 0;
    uint64_t rngIncrement = 1;
};

extern Backend gBackend;

// Letterbox placement of the logical screen in the window's output, in output pixels.
SDL_Rect BackendLetterbox(int outputWidth, int outputHeight);
// Clears the renderer's output to the background colour, copies the screen texture
// into the letterbox (exact pixels at 1:1, smoothed when scaled) and presents it.
void PresentScreenTexture(SDL_Renderer* r, SDL_Texture* screen);

// The drawing path the environment variable QRND_DRAW asks for: "software" (the
// backend's own copies into a software screen, in a window or headless), "gpu" (the
// window's accelerated renderer, even a software OpenGL), else chosen by the machine.
enum class DrawPath { AUTO, SOFTWARE, GPU };
DrawPath DrawPathSetting();
// True when the window's renderer draws on the processor: SDL's software renderer, or
// OpenGL on a software rasteriser (llvmpipe, softpipe, swrast).
bool RendererDrawsInSoftware(SDL_Renderer* renderer);
// Before the video system starts: asks a short-lived child process whether the
// window's accelerated renderer would draw on the processor (1; also when there is
// none) or on a GPU (0), so a software OpenGL's libraries (a whole compiler) never
// enter the game's own memory; -1 when it cannot tell (then the game asks its own
// renderer).
int ProbeAcceleratedRenderer();
// Makes the software screen (at least the game's 1280 x 720) with SDL's software
// renderer over it; in a window, presented through the window's surface, or where
// the window has none through a texture (SoftwareScreenPresentByTexture). False, with
// a message on stderr in a window, when the screen cannot be made or shown.
bool SoftwareScreenStart(bool inWindow);
// Shows the software screen through a streaming texture of a renderer the window
// makes from now on; false when the window can make none.
bool SoftwareScreenPresentByTexture();
// Shows the software screen in the window, letterboxed and scaled to its size.
void SoftwareScreenPresent();
// Lets go of the window's surface view and of the presenting renderer.
void SoftwareScreenEnd();

// Reads the logical screen as it is now (the back buffer) into RGBA bytes.
bool BackendReadScreen(std::vector<uint8_t>* rgba, int* width, int* height);

// Applies a window or input event to the input state (input.cpp).
void InputHandleEvent(const SDL_Event& event);
// Alt+Enter: switches between the window and desktop full screen; true when the
// event was that key (the game does not see it).
bool DisplayToggleKey(const SDL_Event& event);
// Forgets keys and buttons held (focus lost, start-up).
void InputReset();
// Before a pump: applies the releases held back from the last one.
void InputBeginPump();
// The one mapping (common/input_bindings.h): the held keys, buttons and the controller
// state pad (may be null) become the readings the game gets; the right stick's aim
// motion is returned in dx, dy. A playing replay's readings are left as they are.
void InputApplyBindings(const struct PadState* pad, double* dx, double* dy);
// Shows or hides the system pointer and selects relative motion to match.
void InputApplyPointerMode();

// Images and fonts: start-up and shut-down with the renderer.
void ImagesShutdown();
void TextInit();
void TextShutdown();
// Whether the fonts have a glyph for every character of UTF-8 text (true before any
// font is open).
bool TextFacesDrawAll(const char* utf8);

// The effective opacity of the next draw, 0..255 (0: draw nothing).
int BackendDrawAlpha();

// The replay journal (replay.cpp): each reading the game takes from the machine passes
// through these; recording writes it, playback answers the recorded one instead.
void JournalPump();  // at the end of every message pump
int JournalClock(int live);
int JournalLoads(int live);
int JournalSound(int live);
int JournalSystemLanguage(int live);  // 1 Japanese, 0 other
void JournalClose();                  // DxLib_End: the recording is complete
void JournalSuspend(bool suspend);    // around the flip hook

// The browser page (display_web.cpp; built only for the browser).
void WebInit();             // after the window opened: pointer lock and full screen news
void WebPump();             // at the end of every live message pump
void WebFrameShown();       // after each shown frame: the browser's turn
void WebApplyWindowMode();  // the page's full screen and the canvas size, for the mode

// Game controllers (gamepad.cpp).
void GamepadInit();
void GamepadShutdown();
void GamepadHandleEvent(const SDL_Event& event);
void GamepadApply();                    // at the end of every message pump, before the journal
const struct PadState* GamepadState();  // what the controllers hold now
// Releases every button, trigger and stick held (the window lost the focus).
void GamepadRelease();
