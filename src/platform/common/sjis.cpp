#include "platform/common/sjis.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <cerrno>
#include <cstring>

namespace {

constexpr uint32_t REPLACEMENT = 0xFFFD;

#ifndef _WIN32
// One converter for the whole run, opened on first use. A C library without the
// Windows code page (the browser build's) has plain Shift-JIS, its common part.
iconv_t OpenConverter() {
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == iconv_t(-1))
        cd = iconv_open("UTF-32LE", "SHIFT_JIS");
    return cd;
}

iconv_t Converter() {
    static iconv_t cd = OpenConverter();
    return cd;
}

// Decodes by hand when the C library has no CP932 converter: ASCII and half-width
// katakana map directly; double-byte characters become U+FFFD.
int DecodeWithoutIconv(const unsigned char* p, uint32_t* out, int maxOut) {
    int n = 0;
    while (*p && n < maxOut) {
        unsigned char c = *p;
        if (c < 0x80) {
            out[n++] = c;
            ++p;
        } else if (c >= 0xA1 && c <= 0xDF) {
            out[n++] = 0xFF61 + (c - 0xA1);
            ++p;
        } else {
            out[n++] = REPLACEMENT;
            p += (p[1] != 0) ? 2 : 1;
        }
    }
    return n;
}
#endif

}  // namespace

#ifdef _WIN32
// Windows decodes code page 932 itself: one character at a time, so a byte sequence
// it rejects becomes one U+FFFD and decoding goes on with the next byte, as with iconv.
int SjisToCodepoints(const char* text, uint32_t* out, int maxOut) {
    if (!text || !out || maxOut <= 0)
        return 0;
    constexpr UINT CP932 = 932;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    int n = 0;
    while (*p && n < maxOut) {
        int length = (::IsDBCSLeadByteEx(CP932, *p) && p[1] != 0) ? 2 : 1;
        wchar_t wide[2];
        int got = ::MultiByteToWideChar(CP932, MB_ERR_INVALID_CHARS,
                                        reinterpret_cast<const char*>(p), length, wide, 2);
        if (got == 1) {
            out[n++] = uint32_t(wide[0]);
            p += length;
        } else {
            out[n++] = REPLACEMENT;
            ++p;
        }
    }
    return n;
}
#else
int SjisToCodepoints(const char* text, uint32_t* out, int maxOut) {
    if (!text || !out || maxOut <= 0)
        return 0;
    iconv_t cd = Converter();
    if (cd == iconv_t(-1)) {
        return DecodeWithoutIconv(reinterpret_cast<const unsigned char*>(text), out, maxOut);
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text);
    size_t inLeft = std::strlen(text);
    int n = 0;
    while (inLeft > 0 && n < maxOut) {
        char* dest = reinterpret_cast<char*>(out + n);
        size_t outLeft = size_t(maxOut - n) * 4;
        size_t r = iconv(cd, &in, &inLeft, &dest, &outLeft);
        n = int((reinterpret_cast<uint32_t*>(dest)) - out);
        if (r != size_t(-1))
            break;
        if (errno == E2BIG)
            break;
        // EILSEQ or EINVAL (a lead byte at the end): one replacement, skip one byte.
        if (n < maxOut)
            out[n++] = REPLACEMENT;
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return n;
}
#endif

size_t SjisToUtf8(const char* text, char* out, size_t outSize) {
    if (!out || outSize == 0)
        return 0;
    out[0] = 0;
    if (!text)
        return 0;
    uint32_t codepoints[512];
    int count = SjisToCodepoints(text, codepoints, 512);
    size_t len = 0;
    for (int i = 0; i < count; ++i) {
        uint32_t c = codepoints[i];
        char buf[4];
        size_t n;
        if (c < 0x80) {
            buf[0] = char(c);
            n = 1;
        } else if (c < 0x800) {
            buf[0] = char(0xC0 | (c >> 6));
            buf[1] = char(0x80 | (c & 0x3F));
            n = 2;
        } else if (c < 0x10000) {
            buf[0] = char(0xE0 | (c >> 12));
            buf[1] = char(0x80 | ((c >> 6) & 0x3F));
            buf[2] = char(0x80 | (c & 0x3F));
            n = 3;
        } else {
            buf[0] = char(0xF0 | (c >> 18));
            buf[1] = char(0x80 | ((c >> 12) & 0x3F));
            buf[2] = char(0x80 | ((c >> 6) & 0x3F));
            buf[3] = char(0x80 | (c & 0x3F));
            n = 4;
        }
        if (len + n + 1 > outSize)
            break;
        std::memcpy(out + len, buf, n);
        len += n;
    }
    out[len] = 0;
    return len;
}
