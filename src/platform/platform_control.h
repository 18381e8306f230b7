#pragma once
// Control of the real backend by the program entry points (the game, the headless
// runner) and the backend's own tests. The game code never includes this header.

#include <cstdint>

struct PlatformOptions {
    // No window and no sound device: an offscreen software screen, a virtual clock
    // (Sleep advances it and the mixer), input only from the Inject... calls.
    bool headless = false;
    // Folder holding data.QOVRAX and/or data/; nullptr: the executable's folder.
    const char* dataDir = nullptr;
    // Working folder (Save.dat, the lock file); nullptr: the current folder.
    const char* workDir = nullptr;
    // Seed of GetRand.
    uint32_t seed = 0;
    // Headless: draws are kept in order and carried out only when the screen is read,
    // so frames nobody looks at cost no pixel work. A screenshot then shows the
    // screen as it is: ask for it from the flip hook to get the frame just shown.
    bool drawOnDemand = false;
};

// Before DxLib_Init. May be called again after DxLib_End.
void PlatformConfigure(const PlatformOptions& options);

// Called by ScreenFlip after the frame was shown, with the frame's number counted
// from 0 across the whole run. The hook may inject the next frame's input, save a
// screenshot or end the run.
using PlatformFlipHook = void (*)(int frameIndex, void* user);
void PlatformSetFlipHook(PlatformFlipHook hook, void* user);

// Scripted input (headless): applied to the state the next reads see.
void PlatformInjectKey(int scanCode, bool down);
void PlatformInjectPointer(int x, int y);   // physical pointer to a screen position
void PlatformInjectMotion(int dx, int dy);  // physical pointer motion
void PlatformInjectButton(int mouseInputBit, bool down);
void PlatformInjectClose();  // the window's close button
// ProcessMessage returns -1 from now on.
void PlatformRequestEnd();

// Writes the last shown logical 1280 x 720 frame (or the prompt's screen) as PNG.
bool PlatformSaveScreenshot(const char* pngPath);

// Milliseconds on the virtual clock (headless) or the live clock.
int PlatformClockMs();
