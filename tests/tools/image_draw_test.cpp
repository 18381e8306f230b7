// The battle picture drawers and the drawing surface, without generating the whole set:
// the catalogue's fixed sizes, the player's gun reaching the muzzle point, enemy sizes by
// tier, distinct digits, and PNG files the game reads back as they were drawn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "art_battle.h"
#include "canvas.h"
#include "images.h"
#include "platform/common/png_image.h"

namespace fs = std::filesystem;

namespace {

float AlphaAt(const Canvas& c, int x, int y) {
    return c.Get(x, y).a;
}

TEST(ImageCatalogue, FixedSizesAreTheOnesTheGameDrawsWith) {
    struct Case {
        const char* path;
        int w, h;
    };
    const Case cases[] = {
        {"Image\\bg\\m_a_00.png", 1280, 720},
        {"Image\\bg\\m_a_06.png", 1280, 720},
        {"Image\\sys\\Black.png", 1280, 720},
        {"Image\\sys\\gameT.png", 1280, 720},
        {"Image\\sys\\Gauge_Health_a.png", 27, 600},
        {"Image\\sys\\Gauge_Skill_b.png", 27, 600},
        {"Image\\sys\\Guns.png", 500, 150},
        {"Image\\sys\\expl_160x160.png", 800, 960},
        {"Image\\sys\\shot\\Muzzleflash.png", 150, 500},
        {"Image\\sys\\Number_20x42_3.png", 200, 42},
        {"Image\\sys\\cutin\\cutin_txt.png", 1200, 1200},
        {"Image\\sys\\LockonTag.png", 320, 256},
        {"Image\\sys\\item_drop.png", 48, 16},
    };
    for (const Case& k : cases) {
        const ImageEntry* found = nullptr;
        for (const ImageEntry& e : ImageCatalogue())
            if (e.path == std::string(k.path))
                found = &e;
        ASSERT_NE(found, nullptr) << k.path;
        EXPECT_EQ(found->width, k.w) << k.path;
        EXPECT_EQ(found->height, k.h) << k.path;
    }
}

TEST(BattlePictures, EveryCharacterHoldsTheGunOnTheCentreLineToTheMuzzle) {
    // Shots, flashes and the laser start 27 pixels ahead of the centre (32, 32).
    for (int ch = 0; ch < CHARACTER_COUNT; ++ch) {
        Canvas c = DrawPlayerSprite(ch);
        ASSERT_EQ(c.Width(), 64);
        EXPECT_GT(AlphaAt(c, 32, 32 - 26), 0.8f) << "character " << ch;
        EXPECT_LT(AlphaAt(c, 32, 32 - 31), 0.5f) << "character " << ch << " gun too long";
    }
}

// Area of a picture's visible pixels.
int InkArea(const Canvas& c) {
    int n = 0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            n += c.Get(x, y).a > 0.5f;
    return n;
}

TEST(BattlePictures, EnemiesGrowWithTheirTierAndBossesStandOut) {
    // Sprites per map: light, medium, heavy, boss (map 5 swaps the medium and heavy slot).
    const int maps[6][4] = {{0, 1, 2, 3},     {4, 5, 6, 7},     {8, 9, 10, 11},
                            {12, 13, 14, 15}, {16, 17, 18, 19}, {20, 22, 21, 23}};
    for (const auto& m : maps) {
        int light = InkArea(DrawEnemySprite(m[0])), boss = InkArea(DrawEnemySprite(m[3]));
        EXPECT_LT(light, InkArea(DrawEnemySprite(m[2]))) << "map of sprite " << m[0];
        EXPECT_GT(boss, 3 * light) << "boss sprite " << m[3];
    }
    EXPECT_LT(InkArea(DrawEnemySprite(24)), InkArea(DrawEnemySprite(8)));  // minion
}

TEST(BattlePictures, DigitCellsAreDistinct) {
    Canvas strip = DrawDigitStrip(11, 17, Hex(0xffffff), Hex(0x000000), 1);
    ASSERT_EQ(strip.Width(), 110);
    std::vector<std::vector<float>> cells(10);
    for (int d = 0; d < 10; ++d)
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 11; ++x)
                cells[d].push_back(strip.Get(d * 11 + x, y).a);
    for (int a = 0; a < 10; ++a) {
        float ink = 0;
        for (float v : cells[a])
            ink += v;
        EXPECT_GT(ink, 10.0f) << "digit " << a << " is blank";
        for (int b = a + 1; b < 10; ++b)
            EXPECT_NE(cells[a], cells[b]) << a << " and " << b;
    }
}

// Each file keeps only the channels its picture uses, and the game's reader gives back
// every pixel within rounding of the surface: colour with alpha, opaque colour, grey with
// alpha and opaque grey.
TEST(Canvas, PngReadsBackWhatWasWrittenInTheSmallestColourType) {
    struct Case {
        const char* what;
        uint32_t ground;  // 0 for a transparent one
        uint32_t ink;     // the shapes' colour
        int colourType;   // the file's, byte 25
    };
    const Case cases[] = {
        {"colour with alpha", 0, 0xff8020, 6},
        {"opaque colour", 0x102030, 0xff8020, 2},
        {"grey with alpha", 0, 0xc0c0c0, 4},
        {"opaque grey", 0x404040, 0xffffff, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Canvas c(37, 23);
        if (k.ground)
            c.Fill(Hex(k.ground));
        c.FillCircle(10, 10, 8, Hex(k.ink, 0.6f));
        c.FillRect(20, 2, 15, 19, Paint::Linear({20, 0}, {35, 0}, Hex(k.ink), Hex(0x000000, 0.2f)));
        TextStyle st;
        st.size = 12;
        DrawText(c, "A1", 2, 4, st);
        fs::path p =
            fs::temp_directory_path() / ("qrnd_canvas_" + std::to_string(::getpid()) + ".png");
        ASSERT_TRUE(c.WritePng(p.string()));
        std::ifstream in(p, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        fs::remove(p);
        ASSERT_GT(bytes.size(), 26u);
        EXPECT_EQ(bytes[25], k.colourType);
        PngImage read;
        ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), &read));
        ASSERT_EQ(read.width, 37);
        ASSERT_EQ(read.height, 23);
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 37; ++x) {
                const Rgba a = c.Get(x, y);
                const uint8_t* b = &read.rgba[(size_t(y) * 37 + size_t(x)) * 4];
                EXPECT_NEAR(a.a, b[3] / 255.0f, 0.51f / 255) << x << "," << y;
                // Straight colour, where the pixel shows at all.
                const float straight[3] = {a.r, a.g, a.b};
                for (int ch = 0; ch < 3 && b[3] > 0; ++ch)
                    EXPECT_NEAR(std::clamp(straight[ch], 0.0f, 1.0f), b[ch] / 255.0f, 0.51f / 255)
                        << x << "," << y << " channel " << ch;
            }
    }
}

}  // namespace
