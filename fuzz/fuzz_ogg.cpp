// The Ogg Vorbis reader on any bytes: decoding a file whole as an effect is, and
// streaming it three times round as looping music is. Neither may crash, hang or
// overrun. Each pass stops after one second of sound: damage shows in the pages and
// packets, not in minutes of decoded samples, and a short pass keeps the run fast.
// Seeds: any .ogg/.oga files, for example /usr/share/sounds/freedesktop/stereo and the
// generated data/sound.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/common/ogg_sound.h"

namespace {
constexpr int64_t FUZZ_MAX_FRAMES = OGG_OUTPUT_RATE;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<int16_t> pcm;
    OggDecodeAll(data, size, &pcm, FUZZ_MAX_FRAMES);
    static OggStream stream;
    if (OggStreamOpen(&stream, data, size)) {
        int16_t chunk[512 * 2];
        for (int round = 0; round < 3; ++round) {
            int64_t frames = 0;
            for (int n; frames < FUZZ_MAX_FRAMES && (n = OggStreamRead(&stream, chunk, 512)) > 0;)
                frames += n;
            if (!OggStreamRewind(&stream))
                break;
        }
        OggStreamClose(&stream);
    }
    return 0;
}
