// Reading a compiled gettext catalogue: a header, then two tables of (length, offset)
// pairs for the originals and the translations, in either byte order.
#include "mo_file.h"

#include <cstdint>

bool ReadMoEntries(const std::string& b, std::map<std::string, std::string>& out) {
    // 28 bytes hold the header's seven 4-byte words; the count and the two table offsets are read
    // at 8, 12 and 16.
    if (b.size() < 28)
        return false;
    auto u8 = [&](size_t i) { return uint32_t(static_cast<unsigned char>(b[i])); };
    // The first four bytes must match the catalogue's magic in one byte order or the other, and
    // the match decides how every later word is read.
    bool little = u8(0) == 0xde && u8(1) == 0x12 && u8(2) == 0x04 && u8(3) == 0x95;
    bool big = u8(0) == 0x95 && u8(1) == 0x04 && u8(2) == 0x12 && u8(3) == 0xde;
    if (!little && !big)
        return false;
    auto word = [&](size_t i, uint32_t& v) {
        // Checking i > size before subtracting keeps the bounds test from wrapping; table + 8k is
        // computed in 64 bits (8ull) so a large k cannot overflow.
        if (i > b.size() || b.size() - i < 4)
            return false;
        v = little ? u8(i) | u8(i + 1) << 8 | u8(i + 2) << 16 | u8(i + 3) << 24
                   : u8(i + 3) | u8(i + 2) << 8 | u8(i + 1) << 16 | u8(i) << 24;
        return true;
    };
    uint32_t n = 0, orig = 0, trans = 0;
    if (!word(8, n) || !word(12, orig) || !word(16, trans))
        return false;
    auto text = [&](uint32_t table, uint32_t k, std::string& s) {
        uint32_t len = 0, at = 0;
        if (!word(size_t(table) + 8ull * k, len) || !word(size_t(table) + 8ull * k + 4, at))
            return false;
        if (at > b.size() || b.size() - at < size_t(len))
            return false;
        s.assign(b, at, len);
        return true;
    };
    for (uint32_t k = 0; k < n; ++k) {
        std::string id, str;
        if (!text(orig, k, id) || !text(trans, k, str))
            return false;
        // A repeated key keeps the later translation; a damaged entry returns false with the
        // earlier entries already in out.
        out[id] = str;
    }
    return true;
}
