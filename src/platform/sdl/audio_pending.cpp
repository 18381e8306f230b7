// Weak stand-ins until the mixer exists; the mixer's definitions replace them.
#include "platform/sdl/audio.h"

__attribute__((weak)) bool AudioInit(bool) { return true; }
__attribute__((weak)) void AudioShutdown() {}
__attribute__((weak)) void AudioAdvanceVirtual(int) {}
