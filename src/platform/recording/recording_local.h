#pragma once
// The recording backend's shared state: the tables every part of the backend reads and
// writes, and the small helpers they share. Fixed-size, so a frame allocates nothing.

#include <cstddef>
#include <cstdint>

#include "platform/common/input_bindings.h"
#include "platform/recording/recording.h"

namespace rec {

constexpr int MAX_IMAGES = 4096;
constexpr int MAX_SOUNDS = 1024;
constexpr int MAX_FONTS = 32;
constexpr int MAX_SIZE_RULES = 128;
constexpr int MAX_FAIL_RULES = 32;
constexpr int PATH_LEN = 96;
constexpr int FIRST_IMAGE = 0x10000;
constexpr int FIRST_SOUND = 0x20000;
constexpr int FIRST_FONT = 0x30000;

struct Image {
    bool live;
    int w, h;
    char path[PATH_LEN];
};

struct Sound {
    bool live;
    int state;  // 1 playing, 0 stopped
    int volume;
    char path[PATH_LEN];
};

struct SizeRule {
    char suffix[PATH_LEN];
    int w, h;
};

struct Backend {
    RecDraw draws[REC_MAX_DRAWS];
    int drawCount;
    RecSound sounds[REC_MAX_SOUNDS];
    int soundCount;

    Image images[MAX_IMAGES];
    int imageCount;
    Sound soundHandles[MAX_SOUNDS];
    int soundHandleCount;
    int fontCount;

    SizeRule sizeRules[MAX_SIZE_RULES];
    int sizeRuleCount;
    char failRules[MAX_FAIL_RULES][PATH_LEN];
    int failRuleCount;

    int pendingLoads;
    char keys[256];
    int pointerX, pointerY;
    int buttons;
    int closeFlag;
    int focusLostFlag;
    int padCount;  // controllers connected (RecSetPadCount)
    int clock;
    int clockStep;
    int sleptMs, sleepCalls;
    int flipsUntilEnd;
    int flipCount;
    bool failInit;
    uint32_t randState;
    int randQueue[REC_MAX_QUEUED_RANDS];
    int randQueueHead, randQueueCount;
    int randLog[REC_MAX_RAND_CALLS];
    int randLogCount;

    int blendMode, blendParam, drawMode;
    RecWindowState window;
};

extern Backend b;
// The scripted controller, and what it stood for at the last ProcessMessage.
extern PadState pad;
extern PadInput padInput;

bool EndsWith(const char* s, const char* suffix);
// Game paths use backslashes; tests may name files with either separator.
void NormalisePath(const char* in, char* out);
bool SuffixMatches(const char* path, const char* suffix);
Image* GetImage(int handle);
Sound* GetSound(int handle);
bool FontValid(int handle);
bool LoadFails(const char* path);
int NewImage(const char* path, int w, int h);
RecDraw* NewDraw(RecDrawOp op, int handle);
void LogSound(RecSoundOp op, int handle, int source, int param);
void CopyText(char* dst, size_t size, const char* src);

}  // namespace rec
