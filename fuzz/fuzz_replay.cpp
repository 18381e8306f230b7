// A replay file of any length and content: the header and every record are read
// without a fault, and what was read writes back to exactly the bytes it came from.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/common/replay_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReplayHeader header;
    size_t offset = 0;
    if (!ReplayReadHeader(data, size, &header, &offset))
        return 0;
    if (offset > size)
        std::abort();
    std::vector<uint8_t> back(size + 64);
    FILE* f = fmemopen(back.data(), back.size(), "wb");
    if (!f || !ReplayWriteHeader(f, header))
        std::abort();
    ReplayRecord record;
    for (;;) {
        const size_t before = offset;
        const ReplayRead r = ReplayReadRecord(data, size, &offset, &record);
        if (r != ReplayRead::RECORD) {
            if (offset != before)
                std::abort();  // an end or a bad record moves nothing
            break;
        }
        if (offset <= before || offset > size)
            std::abort();  // every record moves forward and stays inside
        const bool ok = record.tag == REPLAY_PUMP ? ReplayWritePump(f, record.pump)
                                                  : ReplayWriteValue(f, record.tag, record.value);
        if (!ok)
            std::abort();
    }
    std::fflush(f);
    const long written = std::ftell(f);
    std::fclose(f);
    if (written != long(offset) || std::memcmp(back.data(), data, offset) != 0)
        std::abort();
    return 0;
}
