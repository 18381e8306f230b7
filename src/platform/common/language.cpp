// The active language: its code, catalogue and text encoding; the backend-independent
// half of SetLanguage and the lookups the game makes (GetLanguage, GetTranslation).
#include "platform/common/language.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/common/asset_file.h"
#include "platform/common/mo_catalog.h"
#include "platform/common/sjis.h"
#include "platform/platform.h"

namespace {

// Seven characters plus the NUL; LanguageActivate copies in only codes IsLanguageCode accepts,
// which are at most six characters ("abc_DE"), so the strcpy there always fits.
char activeCode[8] = "ja";
// Left empty while the game's own language is active: LanguageActivate then moves in a MoCatalog
// that was never loaded, so GetTranslation finds nothing.
MoCatalog catalogue;

}  // namespace

// Reads a lead byte, takes 0 to 3 continuation bytes, and checks the value. For "é" as C3 A9:
// extra is 1, c starts as 0x03 and becomes 0x03 << 6 | 0x29 = 0xE9, which is at least 0x80, so it
// is kept and p moves on 2.
int Utf8ToCodepoints(const char* text, uint32_t* out, int maxOut) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    int n = 0;
    while (*p && n < maxOut) {
        const unsigned char b = *p;
        int extra = b < 0x80             ? 0
                    : (b & 0xe0) == 0xc0 ? 1
                    : (b & 0xf0) == 0xe0 ? 2
                    : (b & 0xf8) == 0xf0 ? 3
                                         : -1;
        uint32_t c = extra == 0 ? b : extra == 1 ? b & 0x1f : extra == 2 ? b & 0x0f : b & 0x07;
        // extra is -1 for a stray continuation byte or a lead byte of 0xF8 and up.
        bool ok = extra >= 0;
        // A NUL inside a sequence fails the continuation test and stops the loop, so reading never
        // passes the terminator.
        for (int i = 1; ok && i <= extra; ++i) {
            ok = (p[i] & 0xc0) == 0x80;
            c = c << 6 | (p[i] & 0x3f);
        }
        // Overlong forms, surrogates and values past U+10FFFF are no characters.
        static constexpr uint32_t MIN_OF_LENGTH[4] = {0, 0x80, 0x800, 0x10000};
        // Reached only when ok, so extra is 0 to 3 here. C0 80 gives c = 0, below 0x80, and is
        // refused as overlong.
        if (ok && (c < MIN_OF_LENGTH[extra] || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)))
            ok = false;
        if (!ok) {
            // Only the lead byte is skipped, so the following bytes are read again as fresh
            // characters.
            out[n++] = 0xfffd;
            ++p;
            continue;
        }
        out[n++] = c;
        p += 1 + extra;
    }
    return n;
}

// "pt_BR": letters is 2 and n is 5 = 2 + 3, then '_', 'B' and 'R' pass. "EN" has no lower-case run
// and fails; "en-US" fails on the '-'.
bool IsLanguageCode(const char* code) {
    if (!code)
        return false;
    const size_t n = std::strlen(code);
    auto lower = [&](size_t i) { return code[i] >= 'a' && code[i] <= 'z'; };
    auto upper = [&](size_t i) { return code[i] >= 'A' && code[i] <= 'Z'; };
    size_t letters = 0;
    while (letters < n && lower(letters))
        ++letters;
    if (letters < 2 || letters > 3)
        return false;
    if (letters == n)
        return true;
    return n == letters + 3 && code[letters] == '_' && upper(letters + 1) && upper(letters + 2);
}

bool LanguageActivate(const char* code) {
    if (!IsLanguageCode(code))
        return false;
    // Loading into a local catalogue first means a failed read leaves the catalogue, the code and
    // the asset folder as they were.
    MoCatalog next;
    const bool own = std::strcmp(code, GAME_LANGUAGE) == 0;
    if (!own) {
        // For "en" this is "data\lang\en.mo".
        const std::string path = std::string("data\\lang\\") + code + ".mo";
        std::vector<uint8_t> bytes;
        if (!ReadAssetFile(path.c_str(), &bytes) || !next.Load(bytes.data(), bytes.size()))
            return false;
    }
    catalogue = std::move(next);
    std::strcpy(activeCode, code);
    // nullptr sends the asset files back to their plain paths for the game's own language.
    AssetFilesSetLanguage(own ? nullptr : code);
    return true;
}

const char* LanguageActive() {
    return activeCode;
}

bool LanguageTextIsUtf8() {
    return std::strcmp(activeCode, GAME_LANGUAGE) != 0;
}

int LanguageTextToCodepoints(const char* text, uint32_t* out, int maxOut) {
    return LanguageTextIsUtf8() ? Utf8ToCodepoints(text, out, maxOut)
                                : SjisToCodepoints(text, out, maxOut);
}

const char* GetLanguage() {
    return activeCode;
}

// Returns nullptr for a missing entry or an empty translation, and always while Japanese is
// active.
const char* GetTranslation(const char* context, const char* msgid) {
    return catalogue.Find(context, msgid);
}
