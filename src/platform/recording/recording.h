#pragma once
// The recording backend: implements platform.h without a machine behind it, for unit
// tests. Every draw and sound call is logged (in fixed arrays, so recording itself
// allocates nothing); keys, buttons, pointer, clock, pending loads and sound states are
// set by the test. Image sizes come from LoadDivGraph's cell size or from RecSetImageSize.

#include <cstdint>

enum RecDrawOp : int {
    REC_CLEAR,
    REC_FLIP,
    REC_DRAW_GRAPH,  // DrawGraph / DrawGraphF
    REC_DRAW_ROTA,   // DrawRotaGraph / DrawRotaGraphF
    REC_DRAW_ROTA2,  // DrawRotaGraph2 / DrawRotaGraph2F
    REC_DRAW_RECT,   // DrawRectGraph
    REC_DRAW_LINE,
    REC_DRAW_STRING,  // DrawStringToHandle / DrawFormatStringToHandle
};

struct RecDraw {
    RecDrawOp op;
    bool isFloat;  // the F variant was called
    int handle;    // image or font handle
    float x, y;    // destination (first point of a line)
    float cx, cy;  // rotation point (ROTA2), second point of a line
    double scale, angle;
    int srcX, srcY, w, h;  // DrawRectGraph's rectangle; line thickness in w
    int trans, turn;
    int blendMode, blendParam;  // blend state at the time of the call
    int drawMode;
    unsigned int color, edgeColor;
    char text[96];  // text of a string draw (truncated)
};

enum RecSoundOp : int { REC_PLAY, REC_STOP, REC_DELETE, REC_DUPLICATE, REC_VOLUME, REC_LOAD };

struct RecSound {
    RecSoundOp op;
    int handle;  // the sound acted on (the new handle for DUPLICATE)
    int source;  // DUPLICATE: the handle copied
    int param;   // PLAY: play type; VOLUME: volume; PLAY: topPositionFlag in source
};

constexpr int REC_MAX_DRAWS = 16384;
constexpr int REC_MAX_SOUNDS = 4096;

// Puts the whole backend back to its start: no handles, empty logs, clock 0, no keys,
// pointer (0, 0), random seed 0, nothing pending, ProcessMessage returning 0.
void RecReset();
// Empties the draw and sound logs (handles and states stay).
void RecClearLogs();

int RecDrawCount();
const RecDraw& RecDrawAt(int i);
int RecSoundCount();
const RecSound& RecSoundAt(int i);
// Number of logged draws of one image handle.
int RecCountDrawsOf(int handle);
// Index of the first logged draw of handle at or after 'from', or -1.
int RecFindDraw(int handle, int from = 0);

// Images: the size a later LoadGraph of a path ending in 'pathSuffix' gets (default 32 x 32).
void RecSetImageSize(const char* pathSuffix, int w, int h);
// Handle of the image (or first cell) loaded from a path ending in 'pathSuffix'; -1 if none.
int RecFindImage(const char* pathSuffix);
// Path a handle was loaded from ("" when unknown).
const char* RecImagePath(int handle);
// Loads that fail (invalid handle) for paths ending in 'pathSuffix'.
void RecFailLoadsOf(const char* pathSuffix);

// Asynchronous loading: what GetASyncLoadNum answers.
void RecSetPendingLoads(int n);

// Sounds: handle of the sound loaded from a path ending in 'pathSuffix', -1 if none.
int RecFindSound(const char* pathSuffix);
// Ends a playing sound (CheckSoundMem answers 0 afterwards).
void RecFinishSound(int handle);
// Whether a sound plays (1), is stopped (0) or is invalid (-1): CheckSoundMem's answer.
int RecSoundState(int handle);
int RecSoundVolume(int handle);
// Number of live sound handles (loaded + duplicated, not deleted).
int RecLiveSoundCount();

// Input.
void RecSetKey(int scanCode, bool down);
void RecClearKeys();
// The physical pointer GetMousePoint reports.
void RecSetPointer(int x, int y);
void RecSetButtons(int mouseInputBits);
// The close button was pressed (GetWindowUserCloseFlag answers 1 until reset).
void RecPressClose();
// A game controller (common/gamepad_map.h): its buttons and axes, which act at the
// next ProcessMessage.
void RecSetPadButton(int button, bool down);
void RecSetPadAxis(int axis, int value);
// The next TakeKeyPress / TakePadPress answer (input_bindings.h numbers): the recording
// backend reads no devices, so the controls page's presses are set here.
void RecSetBindingPress(int keyInput, int padInput);
// How many controllers GetPadCount reports connected (0 after RecReset).
void RecSetPadCount(int count);
// The window lost the focus (GetWindowFocusLostFlag answers 1 until reset).
void RecLoseFocus();

// Clock: GetNowCount answers this; Sleep(ms) adds ms and is logged.
void RecSetClock(int ms);
// Milliseconds Sleep was asked for since the last RecReset / RecClearLogs, and how often.
int RecSleptMs();
int RecSleepCalls();
// Added to the clock by every GetNowCount call (models work taking time).
void RecSetClockStepPerRead(int ms);

// Random numbers: GetRand answers queued values first, in order (each clamped to the
// call's 0..max), then resumes its seeded sequence. Every call's max is logged (cleared
// by RecReset and RecClearLogs), so a test can check which draws were made in which order.
constexpr int REC_MAX_QUEUED_RANDS = 64;
constexpr int REC_MAX_RAND_CALLS = 4096;
void RecQueueRand(int value);
int RecQueuedRandsLeft();
int RecRandCallCount();
// The max argument of call i, or -1 past the log's end.
int RecRandCallMax(int i);

// ProcessMessage answers -1 after this many more ScreenFlips (-1: never).
void RecEndAfterFlips(int flips);
int RecFlipCount();

// Window and mode calls (for start-up tests): the last values set.
struct RecWindowState {
    int graphWidth, graphHeight, colorBits;
    int windowed;
    int bgR, bgG, bgB;
    int waitVSync, logValid, pointerOutside, doubleStart, styleMode, closeEnabled;
    int sysCommandOff, mouseDisp, createBitDepth, asyncLoad, soundDataType;
    int drawScreen, initCount, endCount;
    char title[128];
    int lastSetPointX, lastSetPointY;
};
const RecWindowState& RecWindow();
// DxLib_Init answers -1 when set.
void RecFailInit(bool fail);
