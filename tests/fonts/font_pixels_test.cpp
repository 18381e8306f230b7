// Every character the shipped fonts were cut down to renders the same pixels, with the
// same metrics, as in the full fonts they came from: both faces, in every size and
// style the game makes its fonts with, through SDL2_ttf as the game renders glyphs; and
// a character outside them shows the same box as one the full font lacks.
#include <gtest/gtest.h>

#include <cstring>

#include "shipped_fonts.h"

namespace {

// The fonts the game makes: the stat font (figures, the controls page) and the
// notice font without smoothing, the tutorial's smoothed with a one-pixel edge drawn
// from an outlined copy. None is bold or italic.
struct GameFont {
    int size;
    bool smoothed;
    int outline;
};
constexpr GameFont GAME_FONTS[] = {{16, false, 0}, {12, false, 0}, {24, true, 0}, {24, true, 1}};

// The glyph's picture as rows of bytes (nullptr-rendered glyphs give an empty one).
std::vector<uint8_t> Picture(TTF_Font* font, uint32_t c, bool smoothed, int* w, int* h) {
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = smoothed ? TTF_RenderGlyph32_Blended(font, c, white)
                              : TTF_RenderGlyph32_Solid(font, c, white);
    std::vector<uint8_t> rows;
    *w = *h = 0;
    if (!s)
        return rows;
    *w = s->w;
    *h = s->h;
    const int rowBytes = s->w * s->format->BytesPerPixel;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
        rows.insert(rows.end(), row, row + rowBytes);
    }
    SDL_FreeSurface(s);
    return rows;
}

class ShippedFontPixels : public TtfTest {};

TEST_F(ShippedFontPixels, EveryKeptCharacterRendersAsInTheFullFont) {
    const std::vector<uint32_t> chars = ShippedCharacters();
    ASSERT_GT(chars.size(), 200u) << "no character list in " << QRND_FONTS_DIR;
    for (const FaceFiles& face : ShippedFaces()) {
        for (const GameFont& g : GAME_FONTS) {
            SCOPED_TRACE(std::string(face.name) + " face, size " + std::to_string(g.size) +
                         (g.smoothed ? " smoothed" : "") +
                         (g.outline ? ", outline " + std::to_string(g.outline) : ""));
            OpenFont full(face.full, face.fullIndex, g.size), shipped(face.shipped, 0, g.size);
            ASSERT_TRUE(full.font && shipped.font) << TTF_GetError();
            for (TTF_Font* f : {full.font, shipped.font})
                TTF_SetFontOutline(f, g.outline);
            EXPECT_EQ(TTF_FontHeight(shipped.font), TTF_FontHeight(full.font));
            EXPECT_EQ(TTF_FontAscent(shipped.font), TTF_FontAscent(full.font));
            EXPECT_EQ(TTF_FontDescent(shipped.font), TTF_FontDescent(full.font));
            EXPECT_EQ(TTF_FontLineSkip(shipped.font), TTF_FontLineSkip(full.font));

            int compared = 0;
            std::vector<std::string> differing;
            for (uint32_t c : chars) {
                const bool inFull = TTF_GlyphIsProvided32(full.font, c) != 0;
                if (inFull != (TTF_GlyphIsProvided32(shipped.font, c) != 0)) {
                    differing.push_back(CodepointName(c) + (inFull ? " lost" : " gained"));
                    continue;
                }
                if (!inFull)
                    continue;  // drawn from the other face, as before
                int m1[5] = {}, m2[5] = {};
                TTF_GlyphMetrics32(full.font, c, &m1[0], &m1[1], &m1[2], &m1[3], &m1[4]);
                TTF_GlyphMetrics32(shipped.font, c, &m2[0], &m2[1], &m2[2], &m2[3], &m2[4]);
                int w1, h1, w2, h2;
                const std::vector<uint8_t> p1 = Picture(full.font, c, g.smoothed, &w1, &h1);
                const std::vector<uint8_t> p2 = Picture(shipped.font, c, g.smoothed, &w2, &h2);
                if (std::memcmp(m1, m2, sizeof m1) != 0)
                    differing.push_back(CodepointName(c) + " metrics");
                else if (w1 != w2 || h1 != h2 || p1 != p2)
                    differing.push_back(CodepointName(c) + " pixels");
                ++compared;
            }
            EXPECT_GT(compared, 0);
            // A character outside the set (a kanji no text uses) still shows the full
            // font's box for characters it lacks (a private-use one).
            int wBox, hBox, wOut, hOut;
            const std::vector<uint8_t> box = Picture(full.font, 0x10FFFD, g.smoothed, &wBox, &hBox);
            const std::vector<uint8_t> out =
                Picture(shipped.font, 0x9B31, g.smoothed, &wOut, &hOut);
            EXPECT_GT(wBox * hBox, 0);
            EXPECT_TRUE(wOut == wBox && hOut == hBox && out == box)
                << "the box of a missing character";
            EXPECT_TRUE(differing.empty()) << differing.size() << " of " << chars.size()
                                           << " differ, first " << differing.front();
        }
    }
}

}  // namespace
