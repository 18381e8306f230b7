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
    SDL_Surface* offscreenSurface = nullptr;  // headless: the software renderer's own
    SDL_Texture* screen = nullptr;            // the logical screen every draw goes to
    int lockFd = -1;

    // ---- Frames ----
    int frameIndex = 0;
    PlatformFlipHook flipHook = nullptr;
    void* flipUser = nullptr;
    // The last shown frame (headless), ARGB8888 words, for screenshots.
    std::vector<uint32_t> shownFrame;
    int shownWidth = 0, shownHeight = 0;

    // ---- Input ----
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

// Reads the logical screen as it is now (the back buffer) into RGBA bytes.
bool BackendReadScreen(std::vector<uint8_t>* rgba, int* width, int* height);

// Applies a window or input event to the input state (input.cpp).
void InputHandleEvent(const SDL_Event& event);
// Forgets keys and buttons held (focus lost, start-up).
void InputReset();
// Before a pump: applies the releases held back from the last one.
void InputBeginPump();
// Shows or hides the system pointer and selects relative motion to match.
void InputApplyPointerMode();

// Images and fonts: start-up and shut-down with the renderer.
void ImagesShutdown();
void TextInit();
void TextShutdown();

// The effective opacity of the next draw, 0..255 (0: draw nothing).
int BackendDrawAlpha();
