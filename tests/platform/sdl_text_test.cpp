// Shift-JIS decoding and text drawing with the fonts fontconfig finds.
#include <gtest/gtest.h>

#include <cstring>

#include "headless_fixture.h"
#include "platform/common/sjis.h"
#include "platform/sdl/backend.h"
#include "support/alloc_counter.h"

namespace {

// Each case's bytes must decode to exactly the listed code points. A lead byte with no usable
// trail byte becomes U+FFFD, and the byte after it, if there is one, is decoded again on its own,
// as the space after 0x81 shows.
TEST(Sjis, DecodesAsciiKanaKanjiAndCodePage932Extras) {
    struct Case {
        const char* bytes;
        std::vector<uint32_t> codepoints;
    };
    const Case cases[] = {
        {"Score 10%", {'S', 'c', 'o', 'r', 'e', ' ', '1', '0', '%'}},
        {"\x93\xfa\x96\x7b\x8c\xea", {0x65E5, 0x672C, 0x8A9E}},  // 日本語
        {"\x82\xa0\x83\x41", {0x3042, 0x30A2}},                  // あア
        {"\xb1\xdf", {0xFF71, 0xFF9F}},                          // half-width ｱﾟ
        {"\x81\x60", {0xFF5E}},             // the wave dash as code page 932 maps it
        {"\x87\x40", {0x2460}},             // circled one, an NEC extension
        {"A\x81", {'A', 0xFFFD}},           // a lead byte cut off at the end
        {"\x81\x20Z", {0xFFFD, ' ', 'Z'}},  // a lead byte before a space
        {"", {}},
    };
    for (const Case& c : cases) {
        uint32_t out[16];
        // Sixteen slots are more than any case needs, so only the returned count n limits what is
        // compared.
        int n = SjisToCodepoints(c.bytes, out, 16);
        EXPECT_EQ(std::vector<uint32_t>(out, out + n), c.codepoints) << c.bytes;
    }
}

// With room for three, decoding stops after "abc" and returns 3. out[3] keeps its zero, which
// shows nothing is written past the given size, and a null input returns 0.
TEST(Sjis, OutputStopsAtTheBufferSize) {
    uint32_t out[4] = {};
    EXPECT_EQ(SjisToCodepoints("abcdefgh", out, 3), 3);
    EXPECT_EQ(out[2], uint32_t('c'));
    EXPECT_EQ(out[3], 0u);
    EXPECT_EQ(SjisToCodepoints(nullptr, out, 3), 0);
}

TEST(Sjis, Utf8ForTheWindowTitle) {
    char utf8[64];
    // The count leaves out the terminator: six ASCII bytes plus one three-byte UTF-8 sequence make
    // 9.
    EXPECT_EQ(SjisToUtf8(" QRND \x93\xfa", utf8, sizeof utf8), 9u);
    EXPECT_STREQ(utf8, " QRND \xe6\x97\xa5");
    // With a buffer of 5, one three-byte character and the terminator take 4 bytes. The second
    // character would need 3 more, so it is left out whole and 3 is returned.
    EXPECT_EQ(SjisToUtf8("\x93\xfa\x93\xfa", utf8, 5), 3u) << "cut at a character boundary";
}

class TextTest : public HeadlessTest {
protected:
    void SetUp() override {
        screenW = 320;
        screenH = 64;
        HeadlessTest::SetUp();
    }

    // Pixels in the rectangle that are not the background, and those of a colour.
    int Lit(int x0, int y0, int x1, int y1, Rgba* exact = nullptr, int* exactCount = nullptr) {
        // Each call reads the whole screen. A pixel counts as lit when any of R, G or B is
        // non-zero, so this assumes a black background. The rectangle is half-open, covering x0 to
        // x1 - 1 and y0 to y1 - 1.
        std::vector<uint8_t> s = Screen();
        int lit = 0;
        if (exactCount)
            *exactCount = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Four bytes per pixel, rows screenW pixels wide, with R first.
                const uint8_t* p = &s[(size_t(y) * screenW + x) * 4];
                if (p[0] || p[1] || p[2])
                    ++lit;
                if (exact && p[0] == exact->r && p[1] == exact->g && p[2] == exact->b)
                    ++*exactCount;
            }
        }
        return lit;
    }
};

TEST_F(TextTest, AsciiAndJapaneseStringsDrawInTheirColour) {
    FontHandle font = CreateFontToHandle(nullptr, 16, -1);
    ASSERT_NE(font, -1);
    ASSERT_EQ(DrawStringToHandle(4, 4, "Sensitivity 100", GetColor(255, 0, 0), font), 0);
    Rgba red = RED;
    int redCount = 0;
    int lit = Lit(0, 0, 160, 30, &red, &redCount);
    EXPECT_GT(lit, 60);
    EXPECT_GT(redCount, 20);
    // A 16-pixel font drawn at y 4 must leave rows 30 to 63 black.
    EXPECT_EQ(Lit(0, 30, 320, 64), 0) << "the text stays on its line";

    ASSERT_EQ(DrawStringToHandle(4, 34,
                                 "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67",
                                 GetColor(255, 255, 255), font),
              0);  // 日本語のテキスト
    // The second line starts at y 34, below the first, so the more than 150 lit pixels in rows 32
    // to 63 come from it alone.
    EXPECT_GT(Lit(0, 32, 320, 64), 150) << "Japanese glyphs are drawn, not skipped";
}

// Key names a keyboard layout gives (UTF-8): the shipped fonts carry Latin, Greek and
// Cyrillic letters, not Hebrew or Thai, so those names take the plain label instead.
TEST_F(TextTest, FacesAnswerWhetherTheyDrawEveryLetterOfAKeyName) {
    // TextFacesDrawAll is true only when every letter has a glyph. An empty name has no letter to
    // miss, so it gives true, and one Hebrew letter after "A" is enough to make it false.
    ASSERT_NE(CreateFontToHandle(nullptr, 16, -1), -1);
    struct Case {
        const char* name;
        bool drawn;
    } const cases[] = {
        {"Left Shift", true}, {"\xc3\x89", true},       // É
        {"\xce\xa9", true},   {"\xd0\x96", true},       // Ω, Ж
        {"\xd7\x90", false},  {"\xe0\xb8\x81", false},  // א, ก
        {"A\xd7\x90", false}, {"", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFacesDrawAll(c.name), c.drawn) << c.name;
}

TEST_F(TextTest, FormattedTextAndAnEdgeInItsOwnColour) {
    FontHandle plain = CreateFontToHandle(nullptr, 12, -1);
    FontHandle edged = CreateFontToHandle(nullptr, 24, 0, DX_FONTTYPE_ANTIALIASING_EDGE);
    ASSERT_NE(plain, -1);
    ASSERT_NE(edged, -1);
    ASSERT_EQ(DrawFormatStringToHandle(2, 2, GetColor(180, 180, 180), plain, "Sensitivity %d ", 42),
              0);
    EXPECT_GT(Lit(0, 0, 120, 20), 20);
    ClearDrawScreen();
    // The first clear uses the old background and the second fills the screen blue. From here
    // Lit's return value would count every pixel, so only the exact-colour counts are used below.
    SetBackgroundColor(0, 0, 255);
    ClearDrawScreen();
    ASSERT_EQ(
        DrawStringToHandle(10, 10, "Wave", GetColor(255, 255, 255), edged, GetColor(0, 255, 0)), 0);
    Rgba green = GREEN, white = WHITE;
    int greens = 0, whites = 0;
    // The return values are ignored; each call only fills its exact-colour count.
    Lit(0, 0, 320, 64, &green, &greens);
    Lit(0, 0, 320, 64, &white, &whites);
    EXPECT_GT(greens, 20) << "the edge";
    EXPECT_GT(whites, 20) << "the fill over it";
}

// The two draws before AllocCounterStart warm any caches for this text and this format. The ten
// repeats between start and stop must then make no allocation at all.
TEST_F(TextTest, SameTextAgainAllocatesNothing) {
    FontHandle font = CreateFontToHandle(nullptr, 16, -1, DX_FONTTYPE_ANTIALIASING_EDGE);
    ASSERT_NE(font, -1);
    const char* text = "Score 1234 \x93\xfa\x96\x7b";
    DrawStringToHandle(0, 0, text, GetColor(255, 255, 255), font);
    DrawFormatStringToHandle(0, 20, GetColor(255, 255, 255), font, "Sensitivity %d ", 100);
    AllocCounterStart();
    for (int i = 0; i < 10; ++i) {
        DrawStringToHandle(0, 0, text, GetColor(255, 255, 255), font);
        DrawFormatStringToHandle(0, 20, GetColor(255, 255, 255), font, "Sensitivity %d ", 100);
    }
    EXPECT_EQ(AllocCounterStop(), 0u);
}

TEST_F(TextTest, InvalidFontOrBlendedAwayTextDrawsNothing) {
    FontHandle font = CreateFontToHandle(nullptr, 16, -1);
    // Both -1 and a handle 99 past a real one are refused with -1.
    EXPECT_EQ(DrawStringToHandle(0, 0, "abc", GetColor(255, 255, 255), -1), -1);
    EXPECT_EQ(DrawStringToHandle(0, 0, "abc", GetColor(255, 255, 255), font + 99), -1);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 0);
    // At opacity 0 the call still succeeds with 0, but every pixel stays black, as the Lit check
    // after the mode is restored shows.
    EXPECT_EQ(DrawStringToHandle(0, 0, "abc", GetColor(255, 255, 255), font), 0);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    EXPECT_EQ(Lit(0, 0, 320, 64), 0);
}

}  // namespace
