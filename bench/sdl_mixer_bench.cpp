// The sound mixer: one second of 44.1 kHz stereo with 160 effects playing at once
// (looped so every voice sounds for the whole second), with and without streamed music.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/audio_mixer.h"
#include "support/read_file.h"

namespace {

// If one of these theme sounds is missing or fails to load, it is skipped; the run is skipped only
// when none load.
const char* kEffects[] = {"bell",       "complete",      "dialog-warning", "message",
                          "power-plug", "suspend-error", "trash-empty",    "window-attention"};

void MixOneSecond(benchmark::State& state, bool withMusic) {
    // Restarting the audio gives each benchmark a fresh mixer, with no voices left over from the
    // previous one.
    AudioShutdown();
    AudioInit(true);
    std::vector<SoundHandle> sources;
    for (const char* name : kEffects) {
        std::vector<uint8_t> bytes =
            ReadFile(std::string("/usr/share/sounds/freedesktop/stereo/") + name + ".oga");
        SoundHandle h =
            AudioLoadSoundFromMemory(bytes.data(), bytes.size(), DX_SOUNDDATATYPE_MEMNOPRESS);
        if (h != -1)
            sources.push_back(h);
    }
    if (sources.empty()) {
        state.SkipWithError("sound-theme-freedesktop is not installed");
        return;
    }
    for (int v = 0; v < 160; ++v) {
        // Voices cycle over the loaded sources. With eight sources, voice 9 copies source 1.
        SoundHandle h = DuplicateSoundMem(sources[v % sources.size()]);
        ChangeVolumeSoundMem(128, h);
        PlaySoundMem(h, DX_PLAYTYPE_LOOP);
        // 160 × 53 = 8480 frames are mixed and discarded before timing starts.
        AudioMix(nullptr, 53);  // staggered starts
    }
    if (withMusic) {
        std::vector<uint8_t> bytes =
            ReadFile("/usr/share/sounds/freedesktop/stereo/alarm-clock-elapsed.oga");
        // Unlike the effects, the music is loaded with the compressed data type.
        SoundHandle music =
            AudioLoadSoundFromMemory(bytes.data(), bytes.size(), DX_SOUNDDATATYPE_MEMPRESS);
        PlaySoundMem(music, DX_PLAYTYPE_LOOP);
    }
    // One second of interleaved stereo: AUDIO_RATE frames of two 16-bit samples each.
    std::vector<int16_t> out(static_cast<size_t>(AUDIO_RATE) * 2);
    for (auto _ : state) {
        // As the device asks for it: 1024-frame buffers.
        for (int done = 0; done < AUDIO_RATE; done += 1024) {
            // The last buffer is shorter. At 44100 frames, 43 buffers cover 44032 frames and a
            // final one takes the remaining 68.
            int n = AUDIO_RATE - done < 1024 ? AUDIO_RATE - done : 1024;
            // The offset is doubled because each frame holds two samples.
            AudioMix(out.data() + done * 2, n);
        }
        benchmark::DoNotOptimize(out.data());
    }
    // Read after the loop, this shows how many voices are still playing once timing ends.
    state.counters["voices"] = AudioPlayingCount();
    AudioShutdown();
}

void BM_Mix160VoicesOneSecond(benchmark::State& state) {
    MixOneSecond(state, false);
}
void BM_Mix160VoicesAndStreamedMusicOneSecond(benchmark::State& state) {
    MixOneSecond(state, true);
}

BENCHMARK(BM_Mix160VoicesOneSecond)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mix160VoicesAndStreamedMusicOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
