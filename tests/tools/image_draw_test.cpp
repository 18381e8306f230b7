// The battle picture drawers and the drawing surface, without generating the whole set:
// the catalogue's fixed sizes, the player's gun reaching the muzzle point, enemy sizes by
// tier, distinct digits, and PNG files that read back exactly as written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "art_battle.h"
#include "canvas.h"
#include "images.h"

namespace fs = std::filesystem;

namespace {

float AlphaAt(const Canvas& c, int x, int y) { return c.Get(x, y).a; }

TEST(ImageCatalogue, FixedSizesAreTheOnesTheGameDrawsWith) {
    struct Case {
        const char* path;
        int w, h;
    };
    const Case cases[] = {
        {"Image\\bg\\m_a_00.png", 1280, 720},       {"Image\\bg\\m_a_06.png", 1280, 720},
        {"Image\\sys\\Black.png", 1280, 720},       {"Image\\sys\\gameT.png", 1280, 720},
        {"Image\\sys\\Gauge_Health_a.png", 27, 600}, {"Image\\sys\\Gauge_Skill_b.png", 27, 600},
        {"Image\\sys\\Guns.png", 500, 150},          {"Image\\sys\\expl_160x160.png", 800, 960},
        {"Image\\sys\\shot\\Muzzleflash.png", 150, 500},
        {"Image\\sys\\Number_20x42_3.png", 200, 42}, {"Image\\sys\\cutin\\cutin_txt.png", 1200, 1200},
        {"Image\\sys\\LockonTag.png", 320, 256},     {"Image\\sys\\item_drop.png", 48, 16},
    };
    for (const Case& k : cases) {
        const ImageEntry* found = nullptr;
        for (const ImageEntry& e : ImageCatalogue())
            if (e.path == std::string(k.path)) found = &e;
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
        for (int x = 0; x < c.Width(); ++x) n += c.Get(x, y).a > 0.5f;
    return n;
}

TEST(BattlePictures, EnemiesGrowWithTheirTierAndBossesStandOut) {
    // Sprites per map: light, medium, heavy, boss (map 5 swaps the medium and heavy slot).
    const int maps[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11},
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
            for (int x = 0; x < 11; ++x) cells[d].push_back(strip.Get(d * 11 + x, y).a);
    for (int a = 0; a < 10; ++a) {
        float ink = 0;
        for (float v : cells[a]) ink += v;
        EXPECT_GT(ink, 10.0f) << "digit " << a << " is blank";
        for (int b = a + 1; b < 10; ++b) EXPECT_NE(cells[a], cells[b]) << a << " and " << b;
    }
}

TEST(Canvas, PngReadsBackWhatWasWritten) {
    Canvas c(37, 23);
    c.FillCircle(10, 10, 8, Hex(0xff8020, 0.6f));
    c.FillRect(20, 2, 15, 19, Paint::Linear({20, 0}, {35, 0}, Hex(0x3fd6f5), Hex(0x000000, 0.2f)));
    TextStyle st;
    st.size = 12;
    DrawText(c, "A1", 2, 4, st);
    fs::path p = fs::temp_directory_path() / ("qrnd_canvas_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(c.WritePng(p.string()));
    Canvas r;
    ASSERT_TRUE(r.ReadPng(p.string()));
    ASSERT_EQ(r.Width(), 37);
    ASSERT_EQ(r.Height(), 23);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) {
            Rgba a = c.Get(x, y), b = r.Get(x, y);
            EXPECT_NEAR(a.a, b.a, 0.5f / 255) << x << "," << y;
            if (b.a > 0.05f) {
                EXPECT_NEAR(a.r, b.r, 1.5f / 255 / b.a) << x << "," << y;
            }
        }
    fs::remove(p);
}

}  // namespace
