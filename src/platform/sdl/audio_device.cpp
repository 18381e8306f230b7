// The sound device: SDL's audio callback runs our mixer. Headless runs open no
// device; the virtual clock drives the mixer by hand instead.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/common/game_log.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/audio_mixer.h"

namespace {

struct AudioDevice {
    SDL_AudioDeviceID id = 0;
    bool subsystemStarted = false;
    bool running = false;
    bool headless = false;
    // Tenths of a frame owed by the virtual clock (44.1 frames per millisecond).
    int64_t virtualTenths = 0;
};

AudioDevice device;

void SDLCALL FillDeviceBuffer(void*, Uint8* stream, int len) {
    AudioMix(reinterpret_cast<int16_t*>(stream), len / 4);
}

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    device.subsystemStarted = true;
    SDL_AudioSpec want{};
    want.freq = AUDIO_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = FillDeviceBuffer;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts our 16-bit stereo 44.1 kHz to the hardware.
    device.id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device.id == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device.subsystemStarted = false;
        return false;
    }
    SDL_PauseAudioDevice(device.id, 0);
    return true;
}

}  // namespace

bool AudioInit(bool headless) {
    if (device.running)
        return true;
    device.headless = headless;
    device.virtualTenths = 0;
    if (!headless && !OpenDevice()) {
        // No usable sound hardware: play into SDL's silent driver, which still
        // consumes sound in real time, so sounds end when they would have.
        GameLogProblem("no sound device (%s); running silent", SDL_GetError());
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!OpenDevice())
            return false;
    }
    device.running = true;
    return true;
}

void AudioShutdown() {
    if (device.id) {
        SDL_PauseAudioDevice(device.id, 1);
        SDL_CloseAudioDevice(device.id);
        device.id = 0;
    }
    if (device.subsystemStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device.subsystemStarted = false;
    device.running = false;
    AudioReleaseAll();
}

void AudioAdvanceVirtual(int ms) {
    if (device.id || ms <= 0)
        return;
    device.virtualTenths += int64_t{ms} * 441;
    int64_t frames = device.virtualTenths / 10;
    device.virtualTenths %= 10;
    while (frames > 0) {
        int n = frames > 1 << 20 ? 1 << 20 : static_cast<int>(frames);
        AudioMix(nullptr, n);
        frames -= n;
    }
}
