// The recording backend's state and the controls a test sets up, scripts and reads back.

#include <cstring>

#include "platform/platform.h"
#include "platform/recording/recording_local.h"

namespace rec {

// b is the one state that all recording files read and write; RecReset zeroes it and then sets its
// non-zero defaults.
Backend b;
PadState pad;
PadInput padInput;

// A suffix longer than s never matches, and an empty suffix matches every string.
bool EndsWith(const char* s, const char* suffix) {
    size_t n = std::strlen(s), m = std::strlen(suffix);
    return m <= n && std::strcmp(s + n - m, suffix) == 0;
}

// Game paths use backslashes; tests may name files with either separator.
void NormalisePath(const char* in, char* out) {
    // Stops at PATH_LEN - 1 characters, so out must hold PATH_LEN; a null input gives an empty
    // string.
    int i = 0;
    for (; in && in[i] && i < PATH_LEN - 1; ++i)
        out[i] = in[i] == '\\' ? '/' : in[i];
    out[i] = 0;
}

// Only the suffix is normalised here, so path must already use '/'; NewImage stores image paths
// that way.
bool SuffixMatches(const char* path, const char* suffix) {
    char norm[PATH_LEN];
    NormalisePath(suffix, norm);
    return EndsWith(path, norm);
}

// A handle is FIRST_IMAGE plus its slot. Deleted images keep their slot and are only marked not
// live, so a handle is never handed out twice.
Image* GetImage(int handle) {
    int i = handle - FIRST_IMAGE;
    if (i < 0 || i >= b.imageCount || !b.images[i].live)
        return nullptr;
    return &b.images[i];
}

Sound* GetSound(int handle) {
    int i = handle - FIRST_SOUND;
    if (i < 0 || i >= b.soundHandleCount || !b.soundHandles[i].live)
        return nullptr;
    return &b.soundHandles[i];
}

// Any handle in the created range counts as valid, because nothing here removes a font.
bool FontValid(int handle) {
    return handle >= FIRST_FONT && handle < FIRST_FONT + b.fontCount;
}

// A path fails when any rule is a suffix of it. Rules add up until RecReset.
bool LoadFails(const char* path) {
    for (int i = 0; i < b.failRuleCount; ++i)
        if (SuffixMatches(path, b.failRules[i]))
            return true;
    return false;
}

// When the table is full this returns -1, which is the same invalid handle a failed load gives.
int NewImage(const char* path, int w, int h) {
    if (b.imageCount >= MAX_IMAGES)
        return -1;
    Image& img = b.images[b.imageCount];
    img.live = true;
    img.w = w;
    img.h = h;
    NormalisePath(path, img.path);
    return FIRST_IMAGE + b.imageCount++;
}

// Returns nullptr once the log is full; callers then drop the draw but still report success. The
// memset leaves the fields an op does not use at zero. The blend and filter state is copied at
// call time, so later mode changes do not alter records already logged.
RecDraw* NewDraw(RecDrawOp op, int handle) {
    if (b.drawCount >= REC_MAX_DRAWS)
        return nullptr;
    RecDraw& d = b.draws[b.drawCount++];
    std::memset(&d, 0, sizeof d);
    d.op = op;
    d.handle = handle;
    d.scale = 1.0;
    d.blendMode = b.blendMode;
    d.blendParam = b.blendParam;
    d.drawMode = b.drawMode;
    return &d;
}

// A full log drops the entry without saying so.
void LogSound(RecSoundOp op, int handle, int source, int param) {
    if (b.soundCount >= REC_MAX_SOUNDS)
        return;
    b.sounds[b.soundCount++] = RecSound{op, handle, source, param};
}

// Copies at most size - 1 bytes and always ends with a NUL, so size must be at least 1; a null src
// gives "".
void CopyText(char* dst, size_t size, const char* src) {
    size_t n = src ? strnlen(src, size - 1) : 0;
    if (n)
        std::memcpy(dst, src, n);
    dst[n] = 0;
}

}  // namespace rec

using namespace rec;

namespace {

// The backend starts in its reset state without a test having to ask.
struct StartReset {
    // Runs at static initialisation, so the defaults hold before any test calls RecReset.
    StartReset() { RecReset(); }
} startReset;

}  // namespace

// ---- Test control ------------------------------------------------------------

void RecReset() {
    // The memset clears every count, rule and log. The fields set after it are the ones whose
    // default is not zero.
    std::memset(&b, 0, sizeof b);
    pad = PadState{};
    padInput = PadInput{};
    b.flipsUntilEnd = -1;
    b.blendMode = DX_BLENDMODE_NOBLEND;
    b.drawMode = DX_DRAWMODE_NEAREST;
    b.window.doubleStart = TRUE;
    b.window.closeEnabled = TRUE;
    b.window.mouseDisp = TRUE;
}

// Only the logs and sleep counters are cleared; images, sounds, rules, the clock, the random state
// and queued answers stay.
void RecClearLogs() {
    b.drawCount = 0;
    b.soundCount = 0;
    b.sleptMs = 0;
    b.sleepCalls = 0;
    b.randLogCount = 0;
}

int RecDrawCount() {
    return b.drawCount;
}
// There is no bounds check, so i must be below RecDrawCount().
const RecDraw& RecDrawAt(int i) {
    return b.draws[i];
}
int RecSoundCount() {
    return b.soundCount;
}
const RecSound& RecSoundAt(int i) {
    return b.sounds[i];
}

// Lines are logged with handle -1, so RecCountDrawsOf(-1) counts the lines.
int RecCountDrawsOf(int handle) {
    int n = 0;
    for (int i = 0; i < b.drawCount; ++i)
        n += b.draws[i].handle == handle;
    return n;
}

// A negative from starts at 0. Pass the last result + 1 to find the next draw.
int RecFindDraw(int handle, int from) {
    for (int i = from < 0 ? 0 : from; i < b.drawCount; ++i)
        if (b.draws[i].handle == handle)
            return i;
    return -1;
}

// LoadGraph checks the rules from newest to oldest, so the latest matching rule wins. A rule only
// affects images loaded after it.
void RecSetImageSize(const char* pathSuffix, int w, int h) {
    if (b.sizeRuleCount >= MAX_SIZE_RULES)
        return;
    SizeRule& r = b.sizeRules[b.sizeRuleCount++];
    NormalisePath(pathSuffix, r.suffix);
    r.w = w;
    r.h = h;
}

// Gives the live image loaded first among those that match; deleted images are skipped.
int RecFindImage(const char* pathSuffix) {
    for (int i = 0; i < b.imageCount; ++i)
        if (b.images[i].live && SuffixMatches(b.images[i].path, pathSuffix))
            return FIRST_IMAGE + i;
    return -1;
}

// Gives "" for an invalid or deleted handle.
const char* RecImagePath(int handle) {
    Image* img = GetImage(handle);
    return img ? img->path : "";
}

void RecFailLoadsOf(const char* pathSuffix) {
    if (b.failRuleCount >= MAX_FAIL_RULES)
        return;
    NormalisePath(pathSuffix, b.failRules[b.failRuleCount++]);
}

void RecSetPendingLoads(int n) {
    b.pendingLoads = n;
}

// Handles whose path is empty are skipped and are never found by suffix.
int RecFindSound(const char* pathSuffix) {
    for (int i = 0; i < b.soundHandleCount; ++i)
        if (b.soundHandles[i].live && b.soundHandles[i].path[0] &&
            SuffixMatches(b.soundHandles[i].path, pathSuffix))
            return FIRST_SOUND + i;
    return -1;
}

// Sets a live sound's state to 0; an invalid handle is ignored.
void RecFinishSound(int handle) {
    if (Sound* s = GetSound(handle))
        s->state = 0;
}

int RecSoundState(int handle) {
    return CheckSoundMem(handle);
}

int RecSoundVolume(int handle) {
    Sound* s = GetSound(handle);
    return s ? s->volume : -1;
}

int RecLiveSoundCount() {
    int n = 0;
    for (int i = 0; i < b.soundHandleCount; ++i)
        n += b.soundHandles[i].live;
    return n;
}

// Scan codes outside 0..255 are ignored.
void RecSetKey(int scanCode, bool down) {
    if (scanCode >= 0 && scanCode < 256)
        b.keys[scanCode] = down ? 1 : 0;
}
void RecClearKeys() {
    std::memset(b.keys, 0, sizeof b.keys);
}
void RecSetPointer(int x, int y) {
    b.pointerX = x;
    b.pointerY = y;
}
void RecSetButtons(int mouseInputBits) {
    b.buttons = mouseInputBits;
}
void RecPressClose() {
    b.closeFlag = 1;
}
void RecSetPadButton(int button, bool down) {
    PadSetButton(&pad, button, down);
}
void RecSetPadAxis(int axis, int value) {
    PadSetAxis(&pad, axis, value);
}
void RecSetPadCount(int count) {
    b.padCount = count;
}
void RecLoseFocus() {
    b.focusLostFlag = 1;
}
void RecSetClock(int ms) {
    b.clock = ms;
}
int RecSleptMs() {
    return b.sleptMs;
}
int RecSleepCalls() {
    return b.sleepCalls;
}
// Each GetNowCount read moves the clock forward by this step after returning its value.
void RecSetClockStepPerRead(int ms) {
    b.clockStep = ms;
}
void RecEndAfterFlips(int flips) {
    b.flipsUntilEnd = flips;
}
int RecFlipCount() {
    return b.flipCount;
}
const RecWindowState& RecWindow() {
    return b.window;
}
void RecFailInit(bool fail) {
    b.failInit = fail;
}

// ---- Random answers and the log of draws -----------------------------------

void RecQueueRand(int value) {
    // Values past REC_MAX_QUEUED_RANDS are dropped.
    if (b.randQueueCount < REC_MAX_QUEUED_RANDS)
        b.randQueue[b.randQueueCount++] = value;
}
// GetRand resets both indices once the queue is drained, so this reaches 0 and new values queue
// from the start.
int RecQueuedRandsLeft() {
    return b.randQueueCount - b.randQueueHead;
}
int RecRandCallCount() {
    return b.randLogCount;
}
// Gives -1 for an index outside the log.
int RecRandCallMax(int i) {
    return i >= 0 && i < b.randLogCount ? b.randLog[i] : -1;
}
