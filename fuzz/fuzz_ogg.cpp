// The Ogg Vorbis reader on any bytes: decoding a file whole as an effect is, and
// streaming it three times round as looping music is. Neither may crash, hang or
// overrun. Each input runs twice: as it is, and with every page's checksum rewritten
// to match, so mutations inside pages reach the Vorbis decoder the way a file written
// damaged (with right checksums) would. Each pass stops after 4096 frames (a tenth of
// a second): damage shows in the headers, pages and first packets, not in minutes of
// decoded samples, and a short pass keeps the run fast. Seeds: small .ogg/.oga files,
// for example the short ones of /usr/share/sounds/freedesktop/stereo and the generated
// data/sound/se.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/common/ogg_pages.h"
#include "platform/common/ogg_sound.h"

namespace {

constexpr int64_t FUZZ_MAX_FRAMES = 4096;

void Run(const uint8_t* data, size_t size) {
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
}

// Rewrites the checksum of every whole page from the start; false when there was
// nothing to rewrite.
bool Reseal(std::vector<uint8_t>* bytes) {
    bool changed = false;
    size_t pos = 0;
    while (bytes->size() - pos >= 27 && (*bytes)[pos] == 'O') {
        uint8_t* page = bytes->data() + pos;
        size_t length = 27 + size_t(page[26]);
        if (length > bytes->size() - pos)
            break;
        for (size_t i = 0; i < page[26]; ++i)
            length += page[27 + i];
        if (length > bytes->size() - pos)
            break;
        const uint8_t old[4] = {page[22], page[23], page[24], page[25]};
        page[22] = page[23] = page[24] = page[25] = 0;
        const uint32_t crc = OggPageChecksum(page, length);
        for (int i = 0; i < 4; ++i) {
            page[22 + i] = uint8_t(crc >> (8 * i));
            changed = changed || page[22 + i] != old[i];
        }
        pos += length;
    }
    return changed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Run(data, size);
    std::vector<uint8_t> sealed(data, data + size);
    if (Reseal(&sealed))
        Run(sealed.data(), sealed.size());
    return 0;
}
