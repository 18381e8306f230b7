// The picture loader on any bytes, the way the game reads every image file: DecodePng
// either gives a picture whose size and pixel buffer agree, or fails with nothing
// held. Seeds: the PNG files fuzz_seeds writes and the generated data/ pictures.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/common/png_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PngImage image;
    if (DecodePng(data, size, &image)) {
        if (image.width <= 0 || image.height <= 0 || image.width > PNG_MAX_SIDE ||
            image.height > PNG_MAX_SIDE ||
            image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
            std::abort();
        }
    } else if (image.width != 0 || image.height != 0 || !image.rgba.empty()) {
        std::abort();
    }
    return 0;
}
