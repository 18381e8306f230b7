// The millisecond clock (live or virtual) and the random numbers of GetRand.
#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/platform.h"
#include "platform/platform_control.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/backend.h"

namespace {

// PCG32 (O'Neill): small, fast and the same sequence on every machine for one seed.
uint32_t NextRandom() {
    uint64_t old = gBackend.rngState;
    gBackend.rngState = old * 6364136223846793005ULL + gBackend.rngIncrement;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

}  // namespace

int PlatformClockMs() {
    if (gBackend.headless)
        return int(gBackend.virtualMs & 0x7FFFFFFF);
    return int(SDL_GetTicks() & 0x7FFFFFFF);
}

int GetNowCount() {
    return JournalClock(PlatformClockMs());
}

void Sleep(int ms) {
    if (ms <= 0)
        return;
    if (gBackend.headless) {
        gBackend.virtualMs += uint32_t(ms);
        if (gBackend.initialised)
            AudioAdvanceVirtual(ms);
    } else {
#ifdef __EMSCRIPTEN__
        // The browser's turn for that long (SDL's own wait would hold the page).
        emscripten_sleep(unsigned(ms));
#else
        SDL_Delay(Uint32(ms));
#endif
    }
}

int GetRand(int max) {
    if (max <= 0)
        return 0;
    // Unbiased: draws falling in the incomplete last block are redrawn.
    uint32_t range = uint32_t(max) + 1u;
    uint32_t limit = uint32_t(-range) % range;
    for (;;) {
        uint32_t r = NextRandom();
        if (r >= limit)
            return int(r % range);
    }
}

int SRand(int seed) {
    gBackend.rngState = 0;
    gBackend.rngIncrement = (uint64_t(0xda3e39cb94b95bdbULL) << 1u) | 1u;
    NextRandom();
    gBackend.rngState += uint64_t(uint32_t(seed)) + 0x853c49e6748fea9bULL;
    NextRandom();
    return 0;
}
