// Every character the game can draw is in the fonts the build ships, in every language
// of po/LINGUAS. The characters are gathered here from the game's side: its own
// Shift-JIS texts (read with the C library's converter), the translations it looks up
// in each language's catalogue, the names of keys and buttons, the figures its formats
// print; and checked against the shipped fonts' characters through SDL2_ttf. A
// language's catalogue planted with a character no font was cut for is caught.
#include <gtest/gtest.h>
#include <iconv.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/language.h"
#include "frontend/controls_screen.h"
#include "outcome/tutorial_messages.h"
#include "platform/common/asset_file.h"
#include "platform/common/input_bindings.h"
#include "platform/platform.h"
#include "platform/recording/recording.h"
#include "shipped_fonts.h"

namespace fs = std::filesystem;

namespace {

// Characters that real keyboard layouts type with an unshifted key, by which SDL names
// the key on the controls page (in every language drawn in UTF-8).
const char* const LAYOUT_KEYS[] = {
    "²éèçàù",                             // French
    "ßüöä´",                              // German
    "ñºç¡",                               // Spanish
    "§åäö",                               // Swedish
    "æøå½",                               // Danish, Norwegian
    "ąćęłńóśźż",                          // Polish
    "ěščřžýáíéůú",                        // Czech
    "ğüşıöç",                             // Turkish
    "ășțîâ",                              // Romanian
    "őű",                                 // Hungarian
    "ðþ",                                 // Icelandic
    "ςερτυθιοπασδφγηξκλζχψωβνμ΄",         // Greek
    "йцукенгшщзхъфывапролджэячсмитьбюё",  // Russian
    "їієґ",                               // Ukrainian
};

std::vector<uint32_t> Utf8Codepoints(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int extra = b >= 0xf0 ? 3 : b >= 0xe0 ? 2 : b >= 0xc0 ? 1 : 0;
        uint32_t c = extra ? b & (0x3f >> extra) : b;
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            c = c << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        out.push_back(c);
        i += size_t(extra) + 1;
    }
    return out;
}

std::string SjisToUtf8(const std::string& sjis) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    EXPECT_NE(cd, iconv_t(-1));
    std::string in = sjis, out(sjis.size() * 3 + 4, '\0');
    char* src = in.data();
    char* dst = out.data();
    size_t left = in.size(), room = out.size();
    EXPECT_NE(iconv(cd, &src, &left, &dst, &room), size_t(-1)) << "not Shift-JIS: " << sjis;
    iconv_close(cd);
    out.resize(out.size() - room);
    return out;
}

// Each character with the first text it came from.
struct Characters {
    std::map<uint32_t, std::string> from;
    bool sjis = false;  // the active language draws Shift-JIS
    void Add(const std::string& text, const std::string& source) {
        for (uint32_t c : Utf8Codepoints(sjis ? SjisToUtf8(text) : text))
            if (c >= 0x20 && c != 0x7f)
                from.emplace(c, source);
    }
};

// The runtime texts as the game prints them, with figures of every digit and sign.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
void AddPrinted(RuntimeText id, Characters* out) {
    char text[512];
    const char* format = RuntimeTextOf(id);
    out->Add(format, std::string("run-time text ") + RuntimeTextMsgid(id));
    if (id == TEXT_DEATH_TIME_LEFT) {
        std::snprintf(text, sizeof text, format, -1234567890.5);
    } else {
        std::snprintf(text, sizeof text, format, INT_MIN);
        out->Add(text, "printed figures");
        std::snprintf(text, sizeof text, format, 1234567890);
    }
    out->Add(text, "printed figures");
}
#pragma GCC diagnostic pop

// What the game can draw in one language, whose catalogue the asset files give.
void AddLanguage(const std::string& code, Characters* out) {
    ASSERT_EQ(SetLanguage(code.c_str()), 0) << code;
    ApplyLanguage();
    const std::string lang = code + ": ";
    out->sjis = code == "ja";
    for (int i = 0; i < RUNTIME_TEXT_COUNT; ++i)
        AddPrinted(RuntimeText(i), out);
    for (int i = 0; i < TUTORIAL_MESSAGE_COUNT; ++i) {
        const std::string source = lang + "tutorial message " + std::to_string(i);
        if (out->sjis) {
            int length = 0;
            const char* text = TutorialMessageText(i, &length);
            out->Add(std::string(text, size_t(length)), source);
        } else {
            const char* text = GetTranslation(TUTORIAL_CONTEXT, TutorialMessageId(i).c_str());
            out->Add(text ? text : TutorialMessageId(i), source);
        }
        for (int k = 0; k < TutorialMessageLineCount(i); ++k)
            out->Add(TutorialMessageLine(i, k), source);
    }
    // The controls page: actions, controller inputs, mouse buttons and notes in the language,
    // the fallback names of keys, and the shoulders beside the trigger.
    auto words = [&](const char* english) {
        const char* text = GetTranslation("controls", english);
        out->Add(text ? text : english, lang + "controls " + english);
    };
    for (int a = 0; a < ACTION_COUNT; ++a)
        words(ActionLabel(a));
    for (int input = BIND_NONE; input <= PAD_IN_RIGHT_TRIGGER; ++input)
        words(PadInputLabel(input));
    for (int input = BIND_MOUSE_LEFT; input <= BIND_MOUSE_X2; ++input)
        words(KeyInputLabel(input));
    for (int note = CONTROLS_NOTE_NONE + 1; note < CONTROLS_NOTE_COUNT; ++note)
        words(ControlsNoteText(note));
    for (int key = 1; key < 256; ++key)
        out->Add(KeyInputLabel(key), "key label");
    out->Add(", LB, RB", "controls");
    // Key names from the player's layout: every ASCII key, and beyond ASCII (drawn in
    // UTF-8 languages only) the letters of other layouts.
    std::string ascii;
    for (char c = ' '; c < 0x7f; ++c)
        ascii += c;
    out->Add(ascii, "key names");
    if (!out->sjis)
        for (const char* keys : LAYOUT_KEYS)
            out->Add(keys, lang + "key names of a layout");
}

std::vector<std::string> Languages() {
    std::vector<std::string> codes;
    std::ifstream in(std::string(QRND_SOURCE_DIR) + "/po/LINGUAS");
    std::string line;
    while (std::getline(in, line)) {
        line.erase(0, line.find_first_not_of(" \t"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty() && line[0] != '#')
            codes.push_back(line);
    }
    return codes;
}

// The characters a face of the full fonts has that its shipped version lacks, and
// those neither full face has (no font can draw them), each with its source.
std::vector<std::string> Missing(const Characters& drawn) {
    std::vector<std::string> missing;
    std::vector<FaceFiles> faces = ShippedFaces();
    std::vector<std::unique_ptr<OpenFont>> full, shipped;
    for (const FaceFiles& f : faces) {
        full.push_back(std::make_unique<OpenFont>(f.full, f.fullIndex, 16));
        shipped.push_back(std::make_unique<OpenFont>(f.shipped, 0, 16));
        EXPECT_TRUE(full.back()->font && shipped.back()->font) << f.shipped;
        if (!full.back()->font || !shipped.back()->font)
            return {"fonts missing"};
    }
    for (const auto& [c, source] : drawn.from) {
        bool anywhere = false;
        for (size_t f = 0; f < faces.size(); ++f) {
            if (!TTF_GlyphIsProvided32(full[f]->font, c))
                continue;
            anywhere = true;
            if (!TTF_GlyphIsProvided32(shipped[f]->font, c))
                missing.push_back(CodepointName(c) + " not in the shipped " + faces[f].name +
                                  " face (" + source + ")");
        }
        if (!anywhere)
            missing.push_back(CodepointName(c) + " in no font (" + source + ")");
    }
    return missing;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        out += "\n  " + l;
    return out;
}

class ShippedFontCoverage : public TtfTest {
protected:
    void SetUp() override {
        TtfTest::SetUp();
        RecReset();
        AssetFilesSetBaseDir(QRND_BUILD_DIR);
    }
    void TearDown() override {
        SetLanguage("ja");
        ApplyLanguage();
        AssetFilesSetBaseDir(".");
        TtfTest::TearDown();
    }
};

TEST_F(ShippedFontCoverage, EveryCharacterOfEveryLanguageIsShipped) {
    const std::vector<std::string> languages = Languages();
    ASSERT_GE(languages.size(), 2u);
    Characters drawn;
    for (const std::string& code : languages)
        AddLanguage(code, &drawn);
    // Some of what each source brings, as the player sees it.
    for (uint32_t c : {uint32_t(0x30C1), uint32_t(0x6B7B), uint32_t(0x3000), uint32_t('-'),
                       uint32_t(0x0439), uint32_t(0x00E9)})
        EXPECT_TRUE(drawn.from.count(c)) << CodepointName(c);
    const std::vector<std::string> missing = Missing(drawn);
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing:" << Joined(missing);
}

TEST_F(ShippedFontCoverage, ACharacterPlantedInALanguageIsCaught) {
    // A new language whose tutorial uses a kanji that no font was cut for (U+9B31):
    // the check names it, and nothing else.
    const fs::path dir = fs::temp_directory_path() / ("qrnd-fonts-" + std::to_string(getpid()));
    fs::create_directories(dir / "data" / "lang");
    std::ofstream(dir / "xx.po") << "msgid \"\"\nmsgstr \"Content-Type: text/plain; "
                                    "charset=UTF-8\\n\"\n\nmsgctxt \"tutorial\"\nmsgid \""
                                 << TutorialMessageId(1) << "\"\nmsgstr \"W A S D \xe9\xac\xb1\"\n";
    const std::string cmd =
        "msgfmt -o '" + (dir / "data/lang/xx.mo").string() + "' '" + (dir / "xx.po").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    AssetFilesSetBaseDir(dir.c_str());
    Characters drawn;
    AddLanguage("xx", &drawn);
    const std::vector<std::string> missing = Missing(drawn);
    fs::remove_all(dir);
    ASSERT_EQ(missing.size(), 1u) << Joined(missing);
    EXPECT_EQ(missing[0], "U+9B31 not in the shipped main face (xx: tutorial message 1)");
}

}  // namespace
