// The Ogg Vorbis reader on any bytes: decoding a whole file, and streaming it three
// times round as a looping track does. Neither may crash, hang or overrun.
// libvorbisfile 1.3.7 itself leaks a few bytes on some damaged headers (its own
// open-and-clear leaks the same), so run with -detect_leaks=0; seeds: any .ogg/.oga
// files, for example /usr/share/sounds/freedesktop/stereo and the generated data/sound.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/common/ogg_sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<int16_t> pcm;
    OggDecodeAll(data, size, &pcm);
    static OggStream stream;
    if (OggStreamOpen(&stream, data, size)) {
        int16_t chunk[512 * 2];
        for (int round = 0; round < 3; ++round) {
            int64_t frames = 0;
            for (int n;
                 frames < OGG_MAX_DECODED_FRAMES && (n = OggStreamRead(&stream, chunk, 512)) > 0;) {
                frames += n;
            }
            if (!OggStreamRewind(&stream))
                break;
        }
        OggStreamClose(&stream);
    }
    return 0;
}
