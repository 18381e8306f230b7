// The decompressor on raw bytes, and the compressor's output decoding back to its
// input exactly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "pack_writer.h"
#include "platform/common/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> out;
    if (size >= 4) {
        // The first four bytes, little-endian, become the claimed output size, so mutations reach
        // the size checks; this decode may fail, and it must only not fault.
        const uint64_t claimed = uint64_t(data[0]) | uint64_t(data[1]) << 8 |
                                 uint64_t(data[2]) << 16 | uint64_t(data[3]) << 24;
        ArchiveDecode(data, size, claimed, &out);
    }
    const std::vector<uint8_t> packed = ArchiveEncode(data, size);
    if (!ArchiveDecode(packed.data(), packed.size(), size, &out))
        std::abort();
    // An empty input is checked by length alone, as there is nothing to compare.
    if (out.size() != size || (size && !std::equal(out.begin(), out.end(), data)))
        std::abort();
    return 0;
}
