// The recording backend. Everything is fixed-size so that a frame run on it allocates
// nothing (the allocation tests rely on that).

#include "platform/recording/recording.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/common/gamepad_map.h"
#include "platform/platform.h"

namespace {

// These capacities fix the table sizes. A handle is its slot index plus FIRST_IMAGE, FIRST_SOUND
// or FIRST_FONT, so the three kinds fall in separate ranges and a handle of one kind fails another
// kind's lookup. For example, image handle 0x10003 is images[3].
constexpr int MAX_IMAGES = 4096;
constexpr int MAX_SOUNDS = 1024;
constexpr int MAX_FONTS = 32;
constexpr int MAX_SIZE_RULES = 128;
constexpr int MAX_FAIL_RULES = 32;
// NormalisePath keeps at most PATH_LEN - 1 characters, so longer paths and suffixes are stored and
// matched in their first 95 characters.
constexpr int PATH_LEN = 96;
constexpr int FIRST_IMAGE = 0x10000;
constexpr int FIRST_SOUND = 0x20000;
constexpr int FIRST_FONT = 0x30000;

// DeleteGraph only clears live. NewImage always appends, so a deleted image's slot and handle are
// never handed out again.
struct Image {
    bool live;
    int w, h;
    char path[PATH_LEN];
};

// LoadSoundMem always appends, but DuplicateSoundMem reuses slots whose live is false.
struct Sound {
    bool live;
    int state;  // 1 playing, 0 stopped
    int volume;
    char path[PATH_LEN];
};

// LoadGraph searches these rules from the newest back, so a later rule for the same suffix
// overrides an earlier one.
struct SizeRule {
    char suffix[PATH_LEN];
    int w, h;
};

// RecReset zeroes the single instance with memset. Every member must therefore stay plain data,
// and each starts at zero unless RecReset sets it afterwards.
struct Backend {
    // NewDraw appends here. Once REC_MAX_DRAWS entries are logged, further draws are dropped, yet
    // the drawing calls still answer 0.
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
    // Entries are indexed by scan code 0..255 and hold 1 while down. Reads OR them with the keys
    // the controller maps to.
    char keys[256];
    int pointerX, pointerY;
    int buttons;
    int closeFlag;
    int focusLostFlag;
    // GetNowCount reports this value. Each read advances it by clockStep, and Sleep advances it by
    // the milliseconds asked.
    int clock;
    int clockStep;
    int sleptMs, sleepCalls;
    // -1 means never end. A positive value counts down by one per ScreenFlip, and at 0
    // ProcessMessage answers -1.
    int flipsUntilEnd;
    int flipCount;
    bool failInit;
    // A value of 0 means unseeded, and GetRand then starts from a fixed constant.
    uint32_t randState;
    // Values are read from randQueueHead onwards. Both indices return to 0 only when the queue
    // drains, so freed slots are reusable only after it empties.
    int randQueue[REC_MAX_QUEUED_RANDS];
    int randQueueHead, randQueueCount;
    int randLog[REC_MAX_RAND_CALLS];
    int randLogCount;

    // NewDraw copies this current state into every draw record.
    int blendMode, blendParam, drawMode;
    RecWindowState window;
};

Backend b;
// The scripted controller, and what it stood for at the last ProcessMessage.
PadState pad;
// MapPad recomputes this only in ProcessMessage, so key, button and pointer reads between pumps
// see the previous mapping.
PadInput padInput;

// The backend starts in its reset state without a test having to ask.
struct StartReset {
    // This runs before main. b, pad and padInput are defined earlier in this translation unit, so
    // they are already initialised.
    StartReset() { RecReset(); }
} startReset;

bool EndsWith(const char* s, const char* suffix) {
    size_t n = std::strlen(s), m = std::strlen(suffix);
    return m <= n && std::strcmp(s + n - m, suffix) == 0;
}

// Game paths use backslashes; tests may name files with either separator.
void NormalisePath(const char* in, char* out) {
    // The loop copies until the terminator or PATH_LEN - 1 characters, so out must hold PATH_LEN
    // bytes; a null in yields an empty string. For example, "img\\a.png" becomes "img/a.png".
    int i = 0;
    for (; in && in[i] && i < PATH_LEN - 1; ++i)
        out[i] = in[i] == '\\' ? '/' : in[i];
    out[i] = 0;
}

// Only the suffix is normalised here. Stored paths were normalised when stored, so both sides use
// '/'.
bool SuffixMatches(const char* path, const char* suffix) {
    char norm[PATH_LEN];
    NormalisePath(suffix, norm);
    return EndsWith(path, norm);
}

// A nullptr answers -1, handles of other kinds, indices never issued and deleted images. For
// example, with imageCount 2, handle 0x10002 gives index 2, which is out of range.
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

// Fonts have no slots and no delete, so every handle issued since the last reset stays valid.
bool FontValid(int handle) {
    return handle >= FIRST_FONT && handle < FIRST_FONT + b.fontCount;
}

bool LoadFails(const char* path) {
    for (int i = 0; i < b.failRuleCount; ++i)
        if (SuffixMatches(path, b.failRules[i]))
            return true;
    return false;
}

// This answers -1 once the table is full. The path is normalised before storing, so RecFindImage
// matches either separator.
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

// The record is zeroed, given a default scale of 1.0 and stamped with the current blend and draw
// mode. It answers nullptr when the log is full.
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

void LogSound(RecSoundOp op, int handle, int source, int param) {
    if (b.soundCount >= REC_MAX_SOUNDS)
        return;
    b.sounds[b.soundCount++] = RecSound{op, handle, source, param};
}

// An invalid handle answers -1 before anything is logged, so failed draws never appear in the log.
// A full log still answers 0.
int DrawImage(RecDrawOp op, bool isFloat, int handle, float x, float y, float cx, float cy,
              double scale, double angle, int trans, int turn) {
    if (!GetImage(handle))
        return -1;
    RecDraw* d = NewDraw(op, handle);
    if (!d)
        return 0;
    d->isFloat = isFloat;
    d->x = x;
    d->y = y;
    d->cx = cx;
    d->cy = cy;
    d->scale = scale;
    d->angle = angle;
    d->trans = trans;
    d->turn = turn;
    return 0;
}

void CopyText(char* dst, size_t size, const char* src) {
    // The copy keeps at most size - 1 bytes and always terminates; a null src gives an empty
    // string. For example, a 96-byte field keeps 95 characters.
    size_t n = src ? strnlen(src, size - 1) : 0;
    if (n)
        std::memcpy(dst, src, n);
    dst[n] = 0;
}

}  // namespace

// ---- Test control ------------------------------------------------------------

void RecReset() {
    // After memset, flipsUntilEnd would be 0 and end the run at the first ProcessMessage, so it is
    // set to -1 along with the other non-zero defaults.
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

// Handles, the clock, queued randoms, keys and flipCount are kept; only the logs and the sleep and
// rand counters restart.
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
// No bounds check is made; i must lie in 0..RecDrawCount() - 1. The same holds for RecSoundAt.
const RecDraw& RecDrawAt(int i) {
    return b.draws[i];
}
int RecSoundCount() {
    return b.soundCount;
}
const RecSound& RecSoundAt(int i) {
    return b.sounds[i];
}

int RecCountDrawsOf(int handle) {
    int n = 0;
    for (int i = 0; i < b.drawCount; ++i)
        n += b.draws[i].handle == handle;
    return n;
}

int RecFindDraw(int handle, int from) {
    // A negative from is treated as 0. To walk all draws of a handle, pass the previous result +
    // 1.
    for (int i = from < 0 ? 0 : from; i < b.drawCount; ++i)
        if (b.draws[i].handle == handle)
            return i;
    return -1;
}

void RecSetImageSize(const char* pathSuffix, int w, int h) {
    // Rules beyond MAX_SIZE_RULES are ignored.
    if (b.sizeRuleCount >= MAX_SIZE_RULES)
        return;
    SizeRule& r = b.sizeRules[b.sizeRuleCount++];
    NormalisePath(pathSuffix, r.suffix);
    r.w = w;
    r.h = h;
}

int RecFindImage(const char* pathSuffix) {
    // The lowest slot wins, so for LoadDivGraph this is the first cell. Deleted images are
    // skipped.
    for (int i = 0; i < b.imageCount; ++i)
        if (b.images[i].live && SuffixMatches(b.images[i].path, pathSuffix))
            return FIRST_IMAGE + i;
    return -1;
}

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

int RecFindSound(const char* pathSuffix) {
    // Duplicates copy the path, so they match too. The lowest slot wins, which can be a duplicate
    // placed in a reused slot below its original. Sounds with an empty stored path are skipped.
    for (int i = 0; i < b.soundHandleCount; ++i)
        if (b.soundHandles[i].live && b.soundHandles[i].path[0] &&
            SuffixMatches(b.soundHandles[i].path, pathSuffix))
            return FIRST_SOUND + i;
    return -1;
}

void RecFinishSound(int handle) {
    if (Sound* s = GetSound(handle))
        s->state = 0;
}

int RecSoundState(int handle) {
    // This delegates to CheckSoundMem, so tests see exactly what the game sees.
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

void RecSetKey(int scanCode, bool down) {
    // Scan codes outside 0..255 are ignored.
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
    // These calls change only pad. The game sees the change after the next ProcessMessage runs
    // MapPad.
    PadSetButton(&pad, button, down);
}
void RecSetPadAxis(int axis, int value) {
    PadSetAxis(&pad, axis, value);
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
void RecSetClockStepPerRead(int ms) {
    b.clockStep = ms;
}
void RecEndAfterFlips(int flips) {
    // 0 makes the very next ProcessMessage answer -1.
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

// ---- Window, modes and the frame -------------------------------------------

int SetMainWindowText(const char* text) {
    // The title field holds 128 bytes, so at most 127 characters are kept.
    CopyText(b.window.title, sizeof b.window.title, text);
    return 0;
}
int SetWindowIconID(int) {
    return 0;
}
int SetGraphMode(int width, int height, int colorBits, int) {
    b.window.graphWidth = width;
    b.window.graphHeight = height;
    b.window.colorBits = colorBits;
    return 0;
}
int ChangeWindowMode(int windowed) {
    b.window.windowed = windowed;
    return 0;
}
int SetBackgroundColor(int r, int g, int bl) {
    b.window.bgR = r;
    b.window.bgG = g;
    b.window.bgB = bl;
    return 0;
}
int SetWaitVSyncFlag(int flag) {
    b.window.waitVSync = flag;
    return 0;
}
int SetOutApplicationLogValidFlag(int flag) {
    b.window.logValid = flag;
    return 0;
}
int SetValidMousePointerWindowOutClientAreaMoveFlag(int flag) {
    b.window.pointerOutside = flag;
    return 0;
}
int SetDoubleStartValidFlag(int flag) {
    b.window.doubleStart = flag;
    return 0;
}
int SetWindowStyleMode(int mode) {
    b.window.styleMode = mode;
    return 0;
}
int SetWindowUserCloseEnableFlag(int flag) {
    b.window.closeEnabled = flag;
    return 0;
}
int GetWindowUserCloseFlag(int reset) {
    int f = b.closeFlag;
    // A non-zero reset clears the flag after reading, so one close press is reported once.
    // GetWindowFocusLostFlag works the same way.
    if (reset)
        b.closeFlag = 0;
    return f;
}
int GetWindowFocusLostFlag(int reset) {
    int f = b.focusLostFlag;
    if (reset)
        b.focusLostFlag = 0;
    return f;
}
int SetSysCommandOffFlag(int flag, const char*) {
    b.window.sysCommandOff = flag;
    return 0;
}
int SetMouseDispFlag(int flag) {
    b.window.mouseDisp = flag;
    return 0;
}
int DxLib_Init() {
    // The failure answer leaves initCount unchanged.
    if (b.failInit)
        return -1;
    b.window.initCount++;
    return 0;
}
int DxLib_End() {
    b.window.endCount++;
    return 0;
}
int ProcessMessage() {
    // The controller acts once per pump, as on the real backend.
    MapPad(pad, &padInput);
    // Each pump moves the pointer by the controller's mapped motion, converted to int. The answer
    // stays -1 once flipsUntilEnd reaches 0, because ScreenFlip decrements only positive values.
    b.pointerX += int(padInput.dx);
    b.pointerY += int(padInput.dy);
    return b.flipsUntilEnd == 0 ? -1 : 0;
}
int SetDrawScreen(int screen) {
    b.window.drawScreen = screen;
    return 0;
}
int ClearDrawScreen() {
    NewDraw(REC_CLEAR, -1);
    return 0;
}
int ScreenFlip() {
    // Flips are logged as draws with handle -1. For example, after RecEndAfterFlips(2), two flips
    // bring the counter to 0 and the next ProcessMessage answers -1.
    NewDraw(REC_FLIP, -1);
    b.flipCount++;
    if (b.flipsUntilEnd > 0)
        b.flipsUntilEnd--;
    return 0;
}

// ---- Images ------------------------------------------------------------------

ImageHandle LoadGraph(const char* path) {
    if (!path || LoadFails(path))
        return -1;
    char norm[PATH_LEN];
    NormalisePath(path, norm);
    int w = 32, h = 32;
    for (int i = b.sizeRuleCount - 1; i >= 0; --i) {
        if (EndsWith(norm, b.sizeRules[i].suffix)) {
            w = b.sizeRules[i].w;
            h = b.sizeRules[i].h;
            break;
        }
    }
    return NewImage(path, w, h);
}

// Each of the allNum cells gets its own consecutive handle with the cell size w x h; size rules
// are not consulted. On failure every entry is -1. handles must hold allNum entries.
int LoadDivGraph(const char* path, int allNum, int, int, int w, int h, ImageHandle* handles) {
    bool fail = !path || LoadFails(path);
    for (int i = 0; i < allNum; ++i)
        handles[i] = fail ? -1 : NewImage(path, w, h);
    return fail ? -1 : 0;
}

int DeleteGraph(ImageHandle handle) {
    Image* img = GetImage(handle);
    if (!img)
        return -1;
    img->live = false;
    return 0;
}

int GetGraphSize(ImageHandle handle, int* width, int* height) {
    Image* img = GetImage(handle);
    // On failure both outputs are set to 0, and null output pointers are skipped in every case.
    if (!img) {
        if (width)
            *width = 0;
        if (height)
            *height = 0;
        return -1;
    }
    if (width)
        *width = img->w;
    if (height)
        *height = img->h;
    return 0;
}

int SetCreateGraphColorBitDepth(int bits) {
    b.window.createBitDepth = bits;
    return 0;
}
int SetUseASyncLoadFlag(int flag) {
    b.window.asyncLoad = flag;
    return 0;
}
int GetASyncLoadNum() {
    return b.pendingLoads;
}

// ---- Drawing -----------------------------------------------------------------

int DrawGraph(int x, int y, ImageHandle h, int trans) {
    return DrawImage(REC_DRAW_GRAPH, false, h, x, y, 0, 0, 1.0, 0.0, trans, 0);
}
int DrawGraphF(float x, float y, ImageHandle h, int trans) {
    return DrawImage(REC_DRAW_GRAPH, true, h, x, y, 0, 0, 1.0, 0.0, trans, 0);
}
int DrawRotaGraph(int x, int y, double scale, double angle, ImageHandle h, int trans, int turn) {
    return DrawImage(REC_DRAW_ROTA, false, h, x, y, 0, 0, scale, angle, trans, turn);
}
int DrawRotaGraphF(float x, float y, double scale, double angle, ImageHandle h, int trans,
                   int turn) {
    return DrawImage(REC_DRAW_ROTA, true, h, x, y, 0, 0, scale, angle, trans, turn);
}
int DrawRotaGraph2(int x, int y, int cx, int cy, double scale, double angle, ImageHandle h,
                   int trans, int turn) {
    return DrawImage(REC_DRAW_ROTA2, false, h, x, y, cx, cy, scale, angle, trans, turn);
}
int DrawRotaGraph2F(float x, float y, float cx, float cy, double scale, double angle, ImageHandle h,
                    int trans, int turn) {
    return DrawImage(REC_DRAW_ROTA2, true, h, x, y, cx, cy, scale, angle, trans, turn);
}
int DrawRectGraph(int x, int y, int srcX, int srcY, int w, int h, ImageHandle handle, int trans,
                  int turn) {
    if (!GetImage(handle))
        return -1;
    // isFloat and angle stay at their zeroed values and scale at 1.0.
    RecDraw* d = NewDraw(REC_DRAW_RECT, handle);
    if (!d)
        return 0;
    d->x = x;
    d->y = y;
    d->srcX = srcX;
    d->srcY = srcY;
    d->w = w;
    d->h = h;
    d->trans = trans;
    d->turn = turn;
    return 0;
}
int DrawLine(int x1, int y1, int x2, int y2, unsigned int color, int thickness) {
    // Lines take no handle. The second point is stored in cx, cy and the thickness in w.
    RecDraw* d = NewDraw(REC_DRAW_LINE, -1);
    if (!d)
        return 0;
    d->x = x1;
    d->y = y1;
    d->cx = x2;
    d->cy = y2;
    d->color = color;
    d->w = thickness;
    return 0;
}
int SetDrawBlendMode(int mode, int param) {
    b.blendMode = mode;
    // The parameter is clamped to 0..255, so 300 is stored as 255. The mode applies only to draws
    // made afterwards.
    b.blendParam = param < 0 ? 0 : (param > 255 ? 255 : param);
    return 0;
}
int SetDrawMode(int mode) {
    b.drawMode = mode;
    return 0;
}
unsigned int GetColor(int r, int g, int bl) {
    // Each component is masked to its low 8 bits and packed as 0xRRGGBB. For example, (255, 128,
    // 0) gives 0xFF8000, and a component of 256 becomes 0.
    return (unsigned(r & 255) << 16) | (unsigned(g & 255) << 8) | unsigned(bl & 255);
}

// ---- Text --------------------------------------------------------------------

FontHandle CreateFontToHandle(const char*, int, int, int, int, int, int) {
    // Every argument is ignored; only MAX_FONTS handles can be made per reset.
    if (b.fontCount >= MAX_FONTS)
        return -1;
    return FIRST_FONT + b.fontCount++;
}

int DrawStringToHandle(int x, int y, const char* text, unsigned int color, FontHandle font,
                       unsigned int edgeColor, int) {
    if (!FontValid(font))
        return -1;
    // The font handle goes in the record's handle field, so RecCountDrawsOf and RecFindDraw work
    // for fonts too.
    RecDraw* d = NewDraw(REC_DRAW_STRING, font);
    if (!d)
        return 0;
    d->x = x;
    d->y = y;
    d->color = color;
    d->edgeColor = edgeColor;
    CopyText(d->text, sizeof d->text, text);
    return 0;
}

int DrawFormatStringToHandle(int x, int y, unsigned int color, FontHandle font, const char* format,
                             ...) {
    // The text is formatted into 256 bytes, but DrawStringToHandle keeps only 95 characters in the
    // log. Edge colour 0 is recorded.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return DrawStringToHandle(x, y, text, color, font, 0, FALSE);
}

// ---- Sound -------------------------------------------------------------------

int SetCreateSoundDataType(int type) {
    b.window.soundDataType = type;
    return 0;
}

SoundHandle LoadSoundMem(const char* path, int) {
    // A new sound starts stopped at volume 255 and always takes a new slot at the end.
    if (!path || LoadFails(path) || b.soundHandleCount >= MAX_SOUNDS)
        return -1;
    Sound& s = b.soundHandles[b.soundHandleCount];
    s.live = true;
    s.state = 0;
    s.volume = 255;
    NormalisePath(path, s.path);
    int handle = FIRST_SOUND + b.soundHandleCount++;
    LogSound(REC_LOAD, handle, -1, 0);
    return handle;
}

int PlaySoundMem(SoundHandle handle, int playType, int topPositionFlag) {
    Sound* s = GetSound(handle);
    if (!s)
        return -1;
    s->state = 1;
    // Playing an already playing sound logs another PLAY.
    LogSound(REC_PLAY, handle, topPositionFlag, playType);
    return 0;
}

int StopSoundMem(SoundHandle handle) {
    Sound* s = GetSound(handle);
    if (!s)
        return -1;
    s->state = 0;
    LogSound(REC_STOP, handle, -1, 0);
    return 0;
}

int CheckSoundMem(SoundHandle handle) {
    Sound* s = GetSound(handle);
    return s ? s->state : -1;
}

SoundHandle DuplicateSoundMem(SoundHandle handle, int) {
    Sound* src = GetSound(handle);
    // The full-table check comes before the search for a freed slot.
    if (!src || b.soundHandleCount >= MAX_SOUNDS)
        return -1;
    // Handles of released voices are reused so long test runs stay within the table.
    int slot = -1;
    // The lowest freed slot is taken, so a deleted handle's number can come back naming a new
    // duplicate.
    for (int i = 0; i < b.soundHandleCount; ++i) {
        if (!b.soundHandles[i].live) {
            slot = i;
            break;
        }
    }
    if (slot < 0)
        slot = b.soundHandleCount++;
    Sound& s = b.soundHandles[slot];
    // The copy takes the path and volume, and the new voice starts stopped.
    s = *src;
    s.state = 0;
    int newHandle = FIRST_SOUND + slot;
    LogSound(REC_DUPLICATE, newHandle, handle, 0);
    return newHandle;
}

int DeleteSoundMem(SoundHandle handle) {
    Sound* s = GetSound(handle);
    if (!s)
        return -1;
    s->live = false;
    LogSound(REC_DELETE, handle, -1, 0);
    return 0;
}

int ChangeVolumeSoundMem(int volume, SoundHandle handle) {
    Sound* s = GetSound(handle);
    if (!s)
        return -1;
    // The volume is stored clamped to 0..255 but logged as given. For example, -5 is stored as 0
    // and logged as -5.
    s->volume = volume < 0 ? 0 : (volume > 255 ? 255 : volume);
    LogSound(REC_VOLUME, handle, -1, volume);
    return 0;
}

// ---- Input, time and chance ----------------------------------------------------

int GetHitKeyStateAll(char* keyStates) {
    for (int k = 0; k < 256; ++k)
        keyStates[k] = char(b.keys[k] | padInput.keys[k]);
    return 0;
}
int CheckHitKey(int keyCode) {
    return keyCode >= 0 && keyCode < 256 ? (b.keys[keyCode] | padInput.keys[keyCode]) : 0;
}
int GetMousePoint(int* x, int* y) {
    if (x)
        *x = b.pointerX;
    if (y)
        *y = b.pointerY;
    return 0;
}
int SetMousePoint(int x, int y) {
    b.pointerX = x;
    b.pointerY = y;
    b.window.lastSetPointX = x;
    b.window.lastSetPointY = y;
    return 0;
}
int GetMouseInput() {
    return b.buttons | padInput.mouseButtons;
}
int GetNowCount() {
    // The current value is answered and then advanced. With step 5 from 100, successive reads give
    // 100, 105, 110.
    int now = b.clock;
    b.clock += b.clockStep;
    return now;
}
void Sleep(int ms) {
    b.sleptMs += ms;
    b.sleepCalls++;
    // The clock advances too, so loops that wait by reading GetNowCount still make progress.
    b.clock += ms;
}
int GetRand(int max) {
    // Every call's max is logged first, even when a queued value answers.
    if (b.randLogCount < REC_MAX_RAND_CALLS)
        b.randLog[b.randLogCount++] = max;
    if (b.randQueueHead < b.randQueueCount) {
        const int v = b.randQueue[b.randQueueHead++];
        if (b.randQueueHead == b.randQueueCount)
            b.randQueueHead = b.randQueueCount = 0;
        // A queued value is clamped into 0..max. For example, a queued 7 answers 3 to GetRand(3),
        // and a queued -2 answers 0.
        return v < 0 ? 0 : (v > max ? max : v);
    }
    // With nothing queued, a max of 0 or less answers 0 without advancing the sequence.
    if (max <= 0)
        return 0;
    // xorshift32: the same sequence for the same seed, on every machine.
    uint32_t x = b.randState ? b.randState : 0x9E3779B9u;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b.randState = x;
    // The modulo maps the state into 0..max.
    return int(x % uint32_t(max + 1));
}
// ---- Random answers and the log of draws -----------------------------------

void RecQueueRand(int value) {
    // Values beyond REC_MAX_QUEUED_RANDS are ignored.
    if (b.randQueueCount < REC_MAX_QUEUED_RANDS)
        b.randQueue[b.randQueueCount++] = value;
}
int RecQueuedRandsLeft() {
    return b.randQueueCount - b.randQueueHead;
}
int RecRandCallCount() {
    return b.randLogCount;
}
int RecRandCallMax(int i) {
    return i >= 0 && i < b.randLogCount ? b.randLog[i] : -1;
}

int SRand(int seed) {
    // The seed is multiplied and 1 is added, so seed 0 gives state 1 rather than 0, which GetRand
    // treats as unseeded.
    b.randState = uint32_t(seed) * 2654435761u + 1u;
    return 0;
}
