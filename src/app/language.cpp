// The game's language: the choice at start-up, the switch, Settings.ini's language=
// line, and the run-time texts (the game-over figures, the sensitivity notice, the
// title's line about an unreadable save) resolved once per language into fixed
// pointers, so drawing them looks nothing up.

#include "app/language.h"

#include <cstring>
#include <string>

#include "app/assets.h"
#include "app/player_options.h"
#include "app/settings_file.h"
#include "outcome/tutorial_messages.h"
#include "platform/common/sjis.h"
#include "platform/platform.h"

namespace {

const char LANGUAGE_KEY[] = "language";
const char JAPANESE[] = "ja";

struct TextSource {
    const char* context;
    const char* own;  // the game's own text as it draws it (Shift-JIS)
    bool ownIsMsgid;  // English in both languages: the original is the text itself
    FontHandle Assets::*font;
};

// The game's own texts, byte for byte.
const TextSource TEXTS[RUNTIME_TEXT_COUNT] = {
    // "死亡時の残り時間 %.2f sec"
    {"gameover",
     "\x8e\x80\x96S\x8e\x9e\x82\xcc\x8e"
     "c\x82\xe8\x8e\x9e\x8a\xd4 %.2f sec",
     false, &Assets::statFont},
    // "死亡時のキルカウント %d"
    {"gameover",
     "\x8e\x80\x96S\x8e\x9e\x82\xcc\x83L\x83\x8b\x83J\x83"
     "E\x83\x93\x83g %d",
     false, &Assets::statFont},
    // "死亡時のスコア %d "
    {"gameover",
     "\x8e\x80\x96S\x8e\x9e\x82\xcc\x83X\x83R\x83"
     "A %d ",
     false, &Assets::statFont},
    {"notice", "Sensitivity %d MAXIMUM ", true, &Assets::noticeFont},
    {"notice", "Sensitivity %d ", true, &Assets::noticeFont},
    {"notice", "Sensitivity %d MINIMUM ", true, &Assets::noticeFont},
    // "Save.datを読み込めないため、今回の進行は保存されません"
    {"notice",
     "Save.dat\x82\xf0\x93\xc7\x82\xdd\x8d\x9e\x82\xdf\x82\xc8\x82\xa2\x82\xbd\x82\xdf\x81"
     "A\x8d\xa1\x89\xf1\x82\xcc\x90i\x8ds\x82\xcd\x95\xdb\x91\xb6\x82\xb3\x82\xea\x82\xdc\x82\xb9"
     "\x82\xf1",
     false, &Assets::noticeFont},
};

// The originals in UTF-8, made once.
std::string msgids[RUNTIME_TEXT_COUNT];
// The texts of the active language; nullptr: the game's own.
const char* resolved[RUNTIME_TEXT_COUNT];

const std::string& MsgidOf(int i) {
    if (msgids[i].empty()) {
        if (TEXTS[i].ownIsMsgid) {
            msgids[i] = TEXTS[i].own;
        } else {
            char utf8[512];
            SjisToUtf8(TEXTS[i].own, utf8, sizeof utf8);
            msgids[i] = utf8;
        }
    }
    return msgids[i];
}

// The next conversion of a printf format from p ("%%" is none): its flags, width,
// precision, length and letter, "" at the end; p moves past it.
std::string NextConversion(const char*& p) {
    for (;;) {
        while (*p && *p != '%')
            ++p;
        if (!*p)
            return std::string();
        ++p;
        if (*p == '%') {
            ++p;
            continue;
        }
        const char* start = p;
        while (*p && std::strchr("-+ #0'123456789.*hlLqjzt", *p))
            ++p;
        if (*p)
            ++p;
        // A lone '%' at the end still counts, so it never matches a real conversion.
        std::string conversion(1, '%');
        conversion.append(start, size_t(p - start));
        return conversion;
    }
}

void ResolveTexts() {
    const bool own = std::strcmp(GetLanguage(), JAPANESE) == 0;
    for (int i = 0; i < RUNTIME_TEXT_COUNT; ++i) {
        resolved[i] = nullptr;
        if (own)
            continue;
        const std::string& msgid = MsgidOf(i);
        const char* translated = GetTranslation(TEXTS[i].context, msgid.c_str());
        // A catalogue is outside input: a format it changes would read arguments the
        // game never passes.
        if (!translated || !SameFormatConversions(translated, msgid.c_str()))
            translated = msgid.c_str();
        resolved[i] = translated;
    }
}

void PrepareGlyphs() {
    // Any figure may appear in the formats.
    static const char FIGURES[] = "0123456789.-";
    for (int i = 0; i < RUNTIME_TEXT_COUNT; ++i) {
        const FontHandle font = assets.*TEXTS[i].font;
        PrepareStringToHandle(RuntimeTextOf(RuntimeText(i)), font);
        PrepareStringToHandle(FIGURES, font);
    }
    PrepareTutorialGlyphs();
}

bool Activate(const char* code) {
    return code && *code && SetLanguage(code) == 0;
}

}  // namespace

bool SameFormatConversions(const char* a, const char* b) {
    for (;;) {
        const std::string ca = NextConversion(a), cb = NextConversion(b);
        if (ca != cb)
            return false;
        if (ca.empty())
            return true;
    }
}

const char* RuntimeTextOf(RuntimeText id) {
    if (id < 0 || id >= RUNTIME_TEXT_COUNT)
        return "";
    return resolved[id] ? resolved[id] : TEXTS[id].own;
}

const char* RuntimeTextContext(RuntimeText id) {
    return TEXTS[id].context;
}

const char* RuntimeTextMsgid(RuntimeText id) {
    return MsgidOf(id).c_str();
}

void StartLanguage() {
    // Read first and always, so a replay's journal meets the reading where it was made.
    const char* system = GetSystemLanguage();
    std::string saved;
    const bool haveSaved = ReadSetting(LANGUAGE_KEY, &saved);
    if (Activate(playerOptions.language))
        return;
    if (haveSaved && Activate(saved.c_str()))
        return;
    if (!playerOptions.followSystemLanguage || !Activate(system))
        Activate(JAPANESE);
}

void ApplyLanguage() {
    ResolveTexts();
    LocaliseTutorialMessages();
    PrepareGlyphs();
}

bool SwitchLanguage(const char* code) {
    if (!Activate(code))
        return false;
    WriteSetting(LANGUAGE_KEY, code);
    ApplyLanguage();
    return true;
}
