#pragma once
// Control of the real backend by the program entry points (the game, the headless
// runner) and the backend's own tests. The game code never includes this header.

#include <cstdint>
#include <string>

struct PlatformOptions {
    // No window and no sound device: an offscreen software screen, a virtual clock
    // (Sleep advances it and the mixer), input only from the Inject... calls.
    bool headless = false;
    // Folder holding data.QOVRAX and/or data/; nullptr: the executable's folder.
    const char* dataDir = nullptr;
    // Working folder (Save.dat, Settings.ini, qrnd.log, the lock file); nullptr: the
    // current folder.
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

// Installed copies (common/save_location.h tells them from portable ones). For an
// installed copy: sets options->dataDir, unless given, to the installed data folder;
// and unless options->workDir is given, makes the player's profile folder, copies a
// Save.dat of the current folder into it when it holds none (the original stays), makes
// it the current folder and options->workDir. Returns whether the copy is installed; a
// portable copy or the build tree changes nothing. Before PlatformConfigure and the
// game's first file access; qrnd.log tells later what was found and done.
bool PlatformUseInstalledCopy(PlatformOptions* options);
// Whether this copy is installed (its data folder holds the marker); changes nothing.
bool PlatformIsInstalledCopy();
// path as an absolute path from the current folder, to keep a path given on the
// command line before an installed copy changes the current folder.
std::string PlatformAbsolutePath(const char* path);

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
// A game controller's button or axis (common/gamepad_map.h numbers), acting from the
// next ProcessMessage on.
void PlatformInjectPadButton(int button, bool down);
void PlatformInjectPadAxis(int axis, int value);
// ProcessMessage returns -1 from now on.
void PlatformRequestEnd();

// Writes the last shown logical 1280 x 720 frame (or the prompt's screen) as PNG.
bool PlatformSaveScreenshot(const char* pngPath);

// Milliseconds on the virtual clock (headless) or the live clock.
int PlatformClockMs();

// Replays (replay.cpp; file format in common/replay_format.h). Both after
// PlatformConfigure and before DxLib_Init.
// Records the session into the file at path: the seed, Save.dat of the working folder
// as it is now, and every reading the game takes. False when the file cannot be made.
bool PlatformRecordTo(const char* path);
// Plays a recording back (headless): takes its seed, writes its Save.dat into the
// working folder and answers the game's readings from it. False with error set when
// the file cannot be read or is not a replay.
bool PlatformReplayFrom(const char* path, std::string* error);
// True once a recording could not be written or a playback left its recording.
bool PlatformReplayFailed();
