// The recording backend's scripted keys, pointer and pad, manual clock and seeded random.

#include "platform/common/input_bindings.h"
#include "platform/platform.h"
#include "platform/recording/recording_local.h"

using namespace rec;

// Keys mapped from the pad are OR'd with the scripted keys, so either one holds a key down.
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
    // Returns the time before stepping, so the first read gives exactly the value set by
    // RecSetClock.
    int now = b.clock;
    b.clock += b.clockStep;
    return now;
}
// Sleeping also moves the clock forward, so GetNowCount sees the time that passed.
void Sleep(int ms) {
    b.sleptMs += ms;
    b.sleepCalls++;
    b.clock += ms;
}
int GetRand(int max) {
    // Every call logs its max, including calls that are answered from the queue.
    if (b.randLogCount < REC_MAX_RAND_CALLS)
        b.randLog[b.randLogCount++] = max;
    // Queued answers come first and are clamped to 0..max; for example, a queued 7 with max 5
    // returns 5.
    if (b.randQueueHead < b.randQueueCount) {
        const int v = b.randQueue[b.randQueueHead++];
        if (b.randQueueHead == b.randQueueCount)
            b.randQueueHead = b.randQueueCount = 0;
        return v < 0 ? 0 : (v > max ? max : v);
    }
    // A max of 0 or less returns 0 without advancing the random state.
    if (max <= 0)
        return 0;
    // xorshift32: the same sequence for the same seed, on every machine.
    uint32_t x = b.randState ? b.randState : 0x9E3779B9u;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b.randState = x;
    return int(x % uint32_t(max + 1));
}

int SRand(int seed) {
    // The same seed always sets the same state, and so gives the same GetRand sequence.
    b.randState = uint32_t(seed) * 2654435761u + 1u;
    return 0;
}

namespace {
// Each press is taken once: the Take functions return it and then clear it to BIND_NONE.
int nextKeyPress = BIND_NONE, nextPadPress = BIND_NONE;
}  // namespace

void RecSetBindingPress(int keyInput, int padInput) {
    nextKeyPress = keyInput;
    nextPadPress = padInput;
}
int TakeKeyPress() {
    const int input = nextKeyPress;
    nextKeyPress = BIND_NONE;
    return input;
}
int TakePadPress() {
    const int input = nextPadPress;
    nextPadPress = BIND_NONE;
    return input;
}
int GetPadCount() {
    return b.padCount;
}
const char* GetKeyDisplayName(int input) {
    return KeyInputLabel(input);
}
