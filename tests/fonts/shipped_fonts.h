#pragma once
// The fonts the build ships beside the game (QRND_FONTS_DIR) and the full fonts they
// were cut from, opened through SDL2_ttf as the game opens them.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

struct FaceFiles {
    const char* name;
    std::string full;  // the system's font it was cut from
    int fullIndex;     // face in that file
    std::string shipped;
};

// The Japanese face (first of the Noto Sans CJK collection) and the Latin fallback.
inline std::vector<FaceFiles> ShippedFaces() {
    return {
        {"main", QRND_FONT_MAIN_SOURCE, 0,
         std::string(QRND_FONTS_DIR) + "/NotoSansCJK-Regular.ttc"},
        {"latin", QRND_FONT_LATIN_SOURCE, 0, std::string(QRND_FONTS_DIR) + "/DejaVuSans.ttf"},
    };
}

// A font closed with its owner.
struct OpenFont {
    TTF_Font* font = nullptr;
    OpenFont(const std::string& path, int index, int size) {
        font = TTF_OpenFontIndex(path.c_str(), size, index);
    }
    ~OpenFont() {
        if (font)
            TTF_CloseFont(font);
    }
    OpenFont(const OpenFont&) = delete;
    OpenFont& operator=(const OpenFont&) = delete;
};

// A test with SDL2_ttf started (no video needed).
class TtfTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    void TearDown() override { TTF_Quit(); }
};

// The characters the subsetting step kept (U+XXXX lines).
inline std::vector<uint32_t> ShippedCharacters() {
    std::vector<uint32_t> out;
    std::ifstream in(std::string(QRND_FONTS_DIR) + "/characters.txt");
    std::string line;
    while (std::getline(in, line)) {
        unsigned value = 0;
        if (std::sscanf(line.c_str(), "U+%x", &value) == 1)
            out.push_back(value);
    }
    return out;
}

inline std::string CodepointName(uint32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", unsigned(c));
    return name;
}
