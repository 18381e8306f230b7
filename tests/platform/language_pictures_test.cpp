// The language on the real backend: pictures come from the language's folder first,
// a switch reads the loaded pictures with words again under the same handles, and text
// is UTF-8 outside Japanese.

#include <fstream>

#include "headless_fixture.h"
#include "support/alloc_counter.h"

namespace {

// An empty catalogue: the 28-byte header of a .mo file with no strings.
void WriteEmptyCatalogue(const std::string& path) {
    const uint8_t header[28] = {0xde, 0x12, 0x04, 0x95, 0, 0, 0, 0, 0, 0, 0,  0, 28, 0,
                                0,    0,    28,   0,    0, 0, 0, 0, 0, 0, 28, 0, 0,  0};
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(header), 28);
}

class LanguagePicturesTest : public HeadlessTest {
protected:
    void TearDown() override {
        SetLanguage("ja");
        HeadlessTest::TearDown();
    }
    Rgba Drawn(ImageHandle h) {
        ClearDrawScreen();
        DrawGraph(0, 0, h, FALSE);
        return At(1, 1);
    }
};

TEST_F(LanguagePicturesTest, PicturesFollowTheLanguageUnderTheirHandles) {
    Picture("data\\Image\\a.png", 4, 4, [](int, int) { return RED; });
    Picture("data\\lang\\en\\Image\\a.png", 4, 4, [](int, int) { return BLUE; });
    Picture("data\\Image\\b.png", 4, 4, [](int, int) { return GREEN; });
    Picture("data\\Image\\c.png", 4, 4, [](int, int) { return WHITE; });
    Picture("data\\lang\\en\\Image\\c.png", 8, 8, [](int, int) { return BLUE; });
    WriteEmptyCatalogue(dir + "/data/lang/en.mo");

    const ImageHandle a = LoadGraph("data\\Image\\a.png");
    const ImageHandle b = LoadGraph("data\\Image\\b.png");
    const ImageHandle c = LoadGraph("data\\Image\\c.png");
    EXPECT_STREQ(GetLanguage(), "ja");
    EXPECT_EQ(Drawn(a), RED);

    ASSERT_EQ(SetLanguage("en"), 0);
    EXPECT_EQ(Drawn(a), BLUE) << "read again in English";
    EXPECT_EQ(Drawn(b), GREEN) << "no English version";
    EXPECT_EQ(Drawn(c), WHITE) << "a version of another size would move the cells";
    EXPECT_EQ(Drawn(LoadGraph("data\\Image\\a.png")), BLUE);

    EXPECT_EQ(SetLanguage("de"), -1) << "no catalogue";
    EXPECT_STREQ(GetLanguage(), "en");
    ASSERT_EQ(SetLanguage("ja"), 0);
    EXPECT_EQ(Drawn(a), RED) << "back to the game's own picture";
}

TEST_F(LanguagePicturesTest, TextIsShiftJisInJapaneseAndUtf8Elsewhere) {
    WriteEmptyCatalogue(dir + "/data/lang/en.mo");
    const FontHandle font = CreateFontToHandle(nullptr, 16, -1);
    ASSERT_NE(font, -1);
    // "あ" in Shift-JIS and in UTF-8: the same glyph, so the same width, only when each
    // is read in its language's encoding.
    const char sjis[] = "\x82\xa0", utf8[] = "\xe3\x81\x82";
    const int wide = GetDrawStringWidthToHandle(sjis, -1, font);
    EXPECT_GT(wide, 0);
    ASSERT_EQ(SetLanguage("en"), 0);
    EXPECT_EQ(GetDrawStringWidthToHandle(utf8, -1, font), wide);
    EXPECT_EQ(GetDrawStringWidthToHandle("ab\nabc", -1, font),
              GetDrawStringWidthToHandle("abc", -1, font))
        << "the widest line";
    EXPECT_EQ(GetDrawStringWidthToHandle("abcdef", 3, font),
              GetDrawStringWidthToHandle("abc", -1, font));

    // A prepared string's glyphs are all in the font's cache: looking at them again
    // (as a draw does) renders and allocates nothing.
    const char text[] = "Prepared text: 0123456789";
    ASSERT_EQ(PrepareStringToHandle(text, font), 0);
    AllocCounterStart();
    GetDrawStringWidthToHandle(text, -1, font);
    EXPECT_EQ(AllocCounterStop(), 0u);
}

}  // namespace
