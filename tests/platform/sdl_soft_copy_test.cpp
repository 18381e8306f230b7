// The backend's own picture copies (drawing in software, QRND_DRAW=software): turned,
// mirrored, faded and tinted copies land where SDL's software renderer puts them, in
// the same colours. The cases with a known answer run on both paths.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "headless_fixture.h"
#include "platform/sdl/raster.h"
#include "support/screen_difference.h"

namespace {

constexpr Rgba YELLOW{255, 255, 0, 255};
constexpr Rgba CYAN{0, 255, 255, 255};
constexpr Rgba GREY{90, 90, 90, 255};

bool Near(Rgba a, Rgba b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Headless, drawn with SDL's copies or (own) with the backend's own.
class CopyPathTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        screenW = width;
        screenH = height;
        // Three by two, every pixel its own colour: a turn or a mirror shows in which
        // pixel goes where.
        const Rgba cells[2][3] = {{RED, GREEN, BLUE}, {WHITE, YELLOW, CYAN}};
        Picture("data\\six.png", 3, 2, [&](int x, int y) { return cells[y][x]; });
        Picture("data\\red.png", 4, 4, [](int, int) { return RED; });
        Picture("data\\halfred.png", 4, 4, [](int, int) { return Rgba{255, 0, 0, 128}; });
        Picture("data\\green.png", 16, 16, [](int, int) { return GREEN; });
        Picture("data\\holes.png", 4, 4, [](int x, int) {
            return x < 2 ? Rgba{0, 0, 255, 0} : Rgba{0, 0, 255, 255};
        });
        // Soft-edged, lopsided and partly clear, for turns at any angle.
        Picture("data\\sprite.png", 21, 13, [](int x, int y) {
            int a = (x * 37 + y * 11) % 256;
            return Rgba{uint8_t(x * 12), uint8_t(y * 19), uint8_t(200 - x * 5),
                        uint8_t(x < 3 ? 0 : a)};
        });
        Picture("data\\solid.png", 17, 11, [](int x, int y) {
            return Rgba{uint8_t(x * 15), uint8_t(90 + y * 9), uint8_t((x * y) % 256), 255};
        });
        Start(GetOwn());
    }

    void TearDown() override {
        HeadlessTest::TearDown();
        unsetenv("QRND_DRAW");
    }

    virtual bool GetOwn() const = 0;

    int width = 160, height = 120;

    // The layer started again on one path, its pictures loaded.
    void Start(bool own) {
        DxLib_End();
        if (own)
            setenv("QRND_DRAW", "software", 1);
        else
            unsetenv("QRND_DRAW");
        PlatformOptions options;
        options.headless = true;
        options.dataDir = dir.c_str();
        options.workDir = dir.c_str();
        PlatformConfigure(options);
        SetGraphMode(screenW, screenH, 32);
        ASSERT_EQ(DxLib_Init(), 0);
        ASSERT_EQ(gBackend.ownCopies, own);
        for (const char* name : {"six", "red", "halfred", "green", "holes", "sprite", "solid"}) {
            std::string path = std::string("data\\") + name + ".png";
            pictures.push_back(LoadGraph(path.c_str()));
            ASSERT_NE(pictures.back(), -1) << name;
        }
        six = pictures[0];
        red = pictures[1];
        halfRed = pictures[2];
        green = pictures[3];
        holes = pictures[4];
        sprite = pictures[5];
        solid = pictures[6];
        SetBackgroundColor(0, 0, 0);
        ClearDrawScreen();
    }

    std::vector<ImageHandle> pictures;
    ImageHandle six = -1, red = -1, halfRed = -1, green = -1, holes = -1, sprite = -1, solid = -1;
};

class KnownCopyTest : public CopyPathTest, public ::testing::WithParamInterface<bool> {
protected:
    bool GetOwn() const override { return GetParam(); }
};

// Turned about the picture's top-left corner placed at (40, 40): each source pixel
// (sx, sy) lands where the turn takes its centre.
TEST_P(KnownCopyTest, QuarterTurnsAndMirrorsPutEveryPixelInItsPlace) {
    const Rgba cells[2][3] = {{RED, GREEN, BLUE}, {WHITE, YELLOW, CYAN}};
    struct Case {
        double angle;
        int turn;
        int (*x)(int sx, int sy);
        int (*y)(int sx, int sy);
    } cases[] = {
        {M_PI / 2, FALSE, [](int, int sy) { return 40 - sy - 1; },
         [](int sx, int) { return 40 + sx; }},
        {M_PI, FALSE, [](int sx, int) { return 40 - sx - 1; },
         [](int, int sy) { return 40 - sy - 1; }},
        {-M_PI / 2, FALSE, [](int, int sy) { return 40 + sy; },
         [](int sx, int) { return 40 - sx - 1; }},
        {0.0, TRUE, [](int sx, int) { return 40 + 2 - sx; }, [](int, int sy) { return 40 + sy; }},
        {M_PI / 2, TRUE, [](int, int sy) { return 40 - sy - 1; },
         [](int sx, int) { return 40 + 2 - sx; }},
    };
    for (const Case& c : cases) {
        ClearDrawScreen();
        ASSERT_EQ(DrawRotaGraph2(40, 40, 0, 0, 1.0, c.angle, six, TRUE, c.turn), 0);
        std::vector<uint8_t> screen = Screen();
        int drawn = 0;
        for (size_t i = 0; i < screen.size(); i += 4)
            drawn += screen[i] || screen[i + 1] || screen[i + 2];
        EXPECT_EQ(drawn, 6) << "angle " << c.angle << " turn " << c.turn;
        for (int sy = 0; sy < 2; ++sy)
            for (int sx = 0; sx < 3; ++sx)
                EXPECT_EQ(At(c.x(sx, sy), c.y(sx, sy)), cells[sy][sx])
                    << "angle " << c.angle << " turn " << c.turn << " pixel " << sx << "," << sy;
    }
}

TEST_P(KnownCopyTest, OpacityAndPixelAlphaBlendOverTheScreen) {
    struct Case {
        ImageHandle* picture;
        int opacity;
        bool turned;
        Rgba expected;  // red over green
    } cases[] = {
        {&red, 128, false, {128, 127, 0, 255}},    {&halfRed, 255, false, {128, 127, 0, 255}},
        {&halfRed, 128, false, {64, 191, 0, 255}}, {&red, 128, true, {128, 127, 0, 255}},
        {&halfRed, 255, true, {128, 127, 0, 255}}, {&halfRed, 128, true, {64, 191, 0, 255}},
    };
    for (const Case& c : cases) {
        ClearDrawScreen();
        DrawGraph(10, 10, green, FALSE);
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, c.opacity);
        if (c.turned)
            DrawRotaGraph2(12, 12, 0, 0, 1.0, M_PI, *c.picture, TRUE);
        else
            DrawGraph(12, 12, *c.picture, TRUE);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        int x = c.turned ? 10 : 13, y = c.turned ? 10 : 13;
        EXPECT_TRUE(Near(At(x, y), c.expected, 2))
            << "opacity " << c.opacity << " turned " << c.turned << ": " << At(x, y);
        EXPECT_EQ(At(20, 20), GREEN);
    }
}

// Drawn without transparency, a picture's clear pixels show their colour; with it,
// they leave the screen as it was.
TEST_P(KnownCopyTest, WithoutTransparencyAlphaIsIgnored) {
    for (bool turned : {false, true}) {
        ClearDrawScreen();
        DrawGraph(10, 10, green, FALSE);
        if (turned)
            DrawRotaGraph2(14, 14, 0, 0, 1.0, M_PI, holes, FALSE);
        else
            DrawGraph(10, 10, holes, FALSE);
        EXPECT_EQ(At(turned ? 13 : 10, 10), BLUE) << "turned " << turned;
        ClearDrawScreen();
        DrawGraph(10, 10, green, FALSE);
        if (turned)
            DrawRotaGraph2(14, 14, 0, 0, 1.0, M_PI, holes, TRUE);
        else
            DrawGraph(10, 10, holes, TRUE);
        EXPECT_EQ(At(turned ? 13 : 10, 10), GREEN) << "turned " << turned;
        EXPECT_EQ(At(turned ? 10 : 13, 10), BLUE) << "turned " << turned;
    }
}

// Glyphs are white pictures tinted by the text's colour: the tint multiplies each
// channel.
TEST_P(KnownCopyTest, TintMultipliesEachChannel) {
    SDL_Texture* texture = SDL_CreateTexture(gBackend.renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, 2, 1);
    ASSERT_NE(texture, nullptr);
    const uint32_t pixels[2] = {0xFFFFFFFFu, 0xFF808080u};
    ASSERT_EQ(SDL_UpdateTexture(texture, nullptr, pixels, 8), 0);
    RasterTexture t;
    t.texture = texture;
    t.pixels = RasterTexturePixels(texture, &t.pitch);
    ASSERT_NE(t.pixels, nullptr);
    t.r = 200;
    t.g = 100;
    t.b = 0;
    ClearDrawScreen();
    RasterCopyWhole(t, SDL_Rect{5, 6, 2, 1});
    EXPECT_TRUE(Near(At(5, 6), (Rgba{200, 100, 0, 255}), 1)) << At(5, 6);
    EXPECT_TRUE(Near(At(6, 6), (Rgba{100, 50, 0, 255}), 1)) << At(6, 6);
    t.alpha = 128;
    ClearDrawScreen();
    DrawGraph(0, 0, green, FALSE);
    RasterCopyWhole(t, SDL_Rect{5, 6, 2, 1});
    EXPECT_TRUE(Near(At(5, 6), (Rgba{100, 177, 0, 255}), 2)) << At(5, 6);
    SDL_DestroyTexture(texture);
}

INSTANTIATE_TEST_SUITE_P(SdlOrOwnCopies, KnownCopyTest, ::testing::Bool());

// The same draws on SDL's copies and then on the backend's own, screen against screen.
// The game's whole screen: the software renderer clips copies to it as it does in the
// game (a smaller screen is clipped at the edge of the larger surface behind it).
class SameAsSdlTest : public CopyPathTest {
protected:
    SameAsSdlTest() {
        width = SCREEN_WIDTH;
        height = SCREEN_HEIGHT;
    }
    bool GetOwn() const override { return false; }

    // Many copies over a backdrop: turned at uneven angles and by quarters, scaled up
    // and down, mirrored, faded, reaching off every edge, picked nearest or (at their
    // own size) smoothly, with transparency and without.
    void DrawMix(int scaledFilter) {
        ClearDrawScreen();
        DrawRotaGraph(80, 60, 9.5, 0.0, solid, FALSE);
        for (int i = 0; i < 40; ++i) {
            float x = -8.0f + float((i * 37) % 180), y = -6.0f + float((i * 53) % 135);
            double angle = i * 0.41 - 3.0;
            SetDrawBlendMode(DX_BLENDMODE_ALPHA, i % 3 == 0 ? 150 : 255);
            SetDrawMode(i % 4 == 1 ? DX_DRAWMODE_BILINEAR : DX_DRAWMODE_NEAREST);
            double scale = i % 4 == 1 ? 1.0 : 0.6 + (i % 5) * 0.35;
            if (i % 7 == 3)
                angle = M_PI / 2 * (i % 4);
            ImageHandle picture = i % 6 == 5 ? solid : sprite;
            if (i % 2)
                DrawRotaGraphF(x, y, scale, angle, picture, i % 5 != 4, i % 3 == 1);
            else
                DrawRotaGraph2F(x, y, 4.5f, 2.0f, scale, angle, picture, i % 5 != 4, i % 3 == 2);
        }
        SetDrawMode(DX_DRAWMODE_NEAREST);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        DrawRectGraph(100, 90, 2, 1, 12, 9, sprite, TRUE, TRUE);
        DrawRotaGraph(150, 110, 2.5, 0.0, sprite, TRUE, TRUE);
        // Reaching off the right and bottom edges.
        DrawRotaGraph(1275, 400, 3.0, 0.0, solid, FALSE);
        DrawRotaGraph(1278, 715, 1.0, 0.7, sprite, TRUE);
        DrawRotaGraph(640, 716, 2.2, 2.1, sprite, TRUE, TRUE);
        SetDrawMode(scaledFilter);
        for (int i = 0; i < 6; ++i)
            DrawRotaGraphF(20.0f + i * 25, 100.0f, 1.3 + i * 0.4, i * 0.9, sprite, TRUE);
        DrawRotaGraph(130, 20, 2.0, 0.0, sprite, TRUE);
        SetDrawMode(DX_DRAWMODE_NEAREST);
    }

    // Draws the mix on SDL's copies and on the backend's own.
    ScreenDifference Compare(int scaledFilter, int tolerance) {
        DrawMix(scaledFilter);
        std::vector<uint8_t> sdl = Screen();
        Start(true);
        DrawMix(scaledFilter);
        std::vector<uint8_t> own = Screen();
        return CompareScreens(sdl, own, tolerance);
    }
};

// Picked nearest, and smooth at their own size, the copies cover the same pixels from
// the same source pixels: only the rounding of the blend differs. SDL lays a pixel
// with its own alpha by (s - d) * a / 256 rounded down, and fades an opacity in with
// three divisions by 255 rounded down; ours rounds each mix to the nearest. That is
// at most 2 a layer, growing where soft pixels of several copies lie on each other.
TEST_F(SameAsSdlTest, NearestAndSmoothTurnsMatchPixelForPixel) {
    ScreenDifference d = Compare(DX_DRAWMODE_NEAREST, 8);
    EXPECT_EQ(d.over, 0) << "largest difference " << d.max;
    EXPECT_LT(d.mean, 0.5);
}

// Scaled and smooth, SDL stretches first and turns the stretched picture smoothly
// again; ours mixes once from the same stretch. Edges of soft pixels may differ.
TEST_F(SameAsSdlTest, ScaledSmoothCopiesStayClose) {
    ScreenDifference d = Compare(DX_DRAWMODE_BILINEAR, 24);
    EXPECT_LT(d.over, 40) << "largest difference " << d.max;
    EXPECT_LT(d.mean, 1.0);
}

}  // namespace
