/*
 * Checks a whole Ogg byte range page by page before any decoder reads it. Each page's header,
 * segment table and body length are checked against the bytes left, and its CRC-32, computed from
 * a table built at compile time, is compared with the stored field. Rules that span pages (one
 * serial, sequence numbers counting up by one, packet continuation, granule positions that never
 * fall, a closing last page) are kept in the loop's local variables. No state outlives a call.
 */
#include "platform/common/ogg_pages.h"

#include <array>
#include <cstring>

namespace {

constexpr size_t PAGE_HEADER = 27;
constexpr uint8_t FLAG_CONTINUED = 0x01;
constexpr uint8_t FLAG_FIRST = 0x02;
constexpr uint8_t FLAG_LAST = 0x04;

// MSB-first table: each entry is i moved into the top byte and then reduced by the polynomial
// eight times, once per bit.
constexpr std::array<uint32_t, 256> MakeChecksumTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
        table[i] = r;
    }
    return table;
}

constexpr std::array<uint32_t, 256> CHECKSUM_TABLE = MakeChecksumTable();

// Starts from whatever crc is passed (0 for a page) and applies no final inversion.
uint32_t ChecksumStep(uint32_t crc, const uint8_t* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ CHECKSUM_TABLE[((crc >> 24) ^ bytes[i]) & 0xFF];
    return crc;
}

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

int64_t Le64(const uint8_t* p) {
    return static_cast<int64_t>(uint64_t(Le32(p)) | uint64_t(Le32(p + 4)) << 32);
}

// The checksum of a whole page (header and body) with its checksum field read as zero.
uint32_t PageChecksum(const uint8_t* page, size_t size) {
    // Bytes 22 to 25 hold the stored checksum; zeros are fed in their place, so the page never
    // needs a copy. Callers pass at least PAGE_HEADER bytes.
    static const uint8_t zero[4] = {0, 0, 0, 0};
    uint32_t crc = ChecksumStep(0, page, 22);
    crc = ChecksumStep(crc, zero, 4);
    return ChecksumStep(crc, page + 26, size - 26);
}

}  // namespace

uint32_t OggPageChecksum(const uint8_t* bytes, size_t size) {
    return ChecksumStep(0, bytes, size);
}

bool OggPagesArePlain(const uint8_t* data, size_t size) {
    if (!data)
        return false;
    size_t pos = 0;
    bool first = true;
    bool closed = false;      // the page that ends the stream was seen
    bool packetOpen = false;  // the last page left a packet unfinished
    uint32_t serial = 0;
    uint32_t sequence = 0;  // expected on the next page
    int64_t granule = -1;   // the highest so far; -1 until a page ends a packet
    while (pos < size) {
        if (closed)
            return false;  // bytes after the last page
        const uint8_t* page = data + pos;
        const size_t left = size - pos;
        // page[4] is the stream structure version, which must be 0.
        if (left < PAGE_HEADER || std::memcmp(page, "OggS", 4) != 0 || page[4] != 0)
            return false;
        const uint8_t flags = page[5];
        // A page with any flag bit besides the three known ones is refused.
        if (flags & ~(FLAG_CONTINUED | FLAG_FIRST | FLAG_LAST))
            return false;
        const size_t segments = page[26];
        if (left < PAGE_HEADER + segments)
            return false;
        size_t body = 0;
        // The body is the sum of the lacing values, at most 255 × 255 bytes.
        for (size_t i = 0; i < segments; ++i)
            body += page[PAGE_HEADER + i];
        const size_t length = PAGE_HEADER + segments + body;
        if (left < length || PageChecksum(page, length) != Le32(page + 22))
            return false;

        const uint32_t pageSerial = Le32(page + 14);
        const uint32_t pageSequence = Le32(page + 18);
        // The first page sets the serial and the starting sequence number, so any starting number
        // is accepted.
        if (first) {
            serial = pageSerial;
            sequence = pageSequence;
        }
        // Only the first page may carry FLAG_FIRST, and the continued flag must match whether the
        // previous page left a packet open.
        if (((flags & FLAG_FIRST) != 0) != first || pageSerial != serial ||
            pageSequence != sequence || ((flags & FLAG_CONTINUED) != 0) != packetOpen) {
            return false;
        }
        const int64_t pageGranule = Le64(page + 6);
        // -1 marks a page on which no packet ends; such pages skip the granule check. Any other
        // negative value is refused, and equal values are allowed.
        if (pageGranule != -1) {
            if (pageGranule < 0 || pageGranule < granule)
                return false;
            granule = pageGranule;
        }
        // A final lacing value of 255 means the packet goes on into the next page. A page with no
        // segments leaves the state as it was.
        if (segments > 0)
            packetOpen = page[PAGE_HEADER + segments - 1] == 255;
        closed = (flags & FLAG_LAST) != 0;
        first = false;
        ++sequence;
        pos += length;
    }
    // Empty input never sets closed, so it is refused.
    return closed && !packetOpen;
}
