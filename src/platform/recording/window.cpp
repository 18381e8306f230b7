// The recording backend's window, modes and frame: settings are kept for tests to read.

#include "platform/platform.h"
#include "platform/recording/recording_local.h"

using namespace rec;

// Keeps each window and mode setting where tests can read it back, and counts init and end calls.
// Clears and flips are logged as draw entries. ProcessMessage applies the controller's motion to
// the pointer and returns -1 once flipsUntilEnd reaches zero. ScreenFlip counts that down, so a
// test chooses how many frames the game loop runs.
int SetMainWindowText(const char* text) {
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
    // The flag is cleared only when reset is nonzero, so a caller can check it without using it
    // up.
    int f = b.closeFlag;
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
    // failInit lets a test make start-up fail with -1; a failed call is not counted.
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
    b.pointerX += int(padInput.dx);
    b.pointerY += int(padInput.dy);
    // A negative flipsUntilEnd is never decremented, so the loop then never ends by this path.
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
    NewDraw(REC_FLIP, -1);
    b.flipCount++;
    // Stopping at zero keeps ProcessMessage returning -1 on every later pump.
    if (b.flipsUntilEnd > 0)
        b.flipsUntilEnd--;
    return 0;
}
