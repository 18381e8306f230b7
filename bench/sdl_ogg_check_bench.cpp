// What the Ogg container check adds to loading a sound: the check alone over a whole
// file, against loading the same file as music (check, open and one decode through)
// and as an effect (check and decode). Files: the title music of the generated set
// (data/sound/bgm/bgm01.ogg beside the executable) and the longest freedesktop sound.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/common/ogg_pages.h"
#include "platform/platform.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/audio_mixer.h"
#include "support/read_file.h"

namespace {

const char* kFiles[] = {"data/sound/bgm/bgm01.ogg",
                        "/usr/share/sounds/freedesktop/stereo/alarm-clock-elapsed.oga"};

// mode 0: the check alone; 1: loaded as music; 2: loaded as an effect.
void LoadOgg(benchmark::State& state) {
    const std::vector<uint8_t> bytes = ReadFile(kFiles[state.range(0)]);
    if (bytes.empty()) {
        state.SkipWithError("file not found (run from the build folder)");
        return;
    }
    AudioShutdown();
    AudioInit(true);
    const int mode = int(state.range(1));
    for (auto _ : state) {
        if (mode == 0) {
            benchmark::DoNotOptimize(OggPagesArePlain(bytes.data(), bytes.size()));
        } else {
            SoundHandle h = AudioLoadSoundFromMemory(
                bytes.data(), bytes.size(),
                mode == 1 ? DX_SOUNDDATATYPE_MEMPRESS : DX_SOUNDDATATYPE_MEMNOPRESS);
            DeleteSoundMem(h);
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    AudioShutdown();
}

}  // namespace

BENCHMARK(LoadOgg)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->ArgNames({"file", "mode"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
