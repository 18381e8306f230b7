// Drawing onto the headless screen: positions, rotation, clipping, blending.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "headless_fixture.h"
#include "support/alloc_counter.h"

namespace {

bool Near(Rgba a, Rgba b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

class DrawTest : public HeadlessTest {};

TEST_F(DrawTest, PictureLandsWithItsTopLeftCornerAtThePosition) {
    Picture("data\\a.png", 4, 3, [](int x, int y) {
        return Rgba{uint8_t(x * 60), uint8_t(y * 100), 9, 255};
    });
    ImageHandle h = LoadGraph("data\\a.png");
    ASSERT_EQ(DrawGraph(10, 5, h, TRUE), 0);
    EXPECT_EQ(At(10, 5), (Rgba{0, 0, 9, 255}));
    EXPECT_EQ(At(13, 7), (Rgba{180, 200, 9, 255}));
    EXPECT_EQ(At(9, 5), BLACK);
    EXPECT_EQ(At(14, 5), BLACK);
    EXPECT_EQ(At(10, 8), BLACK);
    ClearDrawScreen();
    ASSERT_EQ(DrawGraphF(20.0f, 30.0f, h, TRUE), 0);
    EXPECT_EQ(At(23, 32), (Rgba{180, 200, 9, 255}));
}

TEST_F(DrawTest, RotationByHalfPiTurnsClockwiseAboutTheCentre) {
    // Top half red, bottom half blue; turned clockwise the top goes to the right.
    Picture("data\\a.png", 8, 4, [](int, int y) { return y < 2 ? RED : BLUE; });
    ImageHandle h = LoadGraph("data\\a.png");
    ASSERT_EQ(DrawRotaGraph(20, 20, 1.0, M_PI / 2, h, TRUE), 0);
    EXPECT_EQ(At(21, 17), RED);
    EXPECT_EQ(At(21, 22), RED);
    EXPECT_EQ(At(18, 17), BLUE);
    EXPECT_EQ(At(18, 22), BLUE);
    EXPECT_EQ(At(16, 20), BLACK) << "nothing left of the turned picture";
    EXPECT_EQ(At(20, 25), BLACK) << "nothing below it";

    ClearDrawScreen();
    ASSERT_EQ(DrawRotaGraphF(20.0f, 20.0f, 2.0, 0.0, h, TRUE), 0);
    EXPECT_EQ(At(12, 16), RED) << "scaled to 16 x 8 about the centre";
    EXPECT_EQ(At(27, 23), BLUE);
    EXPECT_EQ(At(11, 20), BLACK);
}

TEST_F(DrawTest, RotationAboutAChosenPointOfThePicture) {
    Picture("data\\a.png", 8, 4, [](int, int y) { return y < 2 ? RED : BLUE; });
    ImageHandle h = LoadGraph("data\\a.png");
    // Point (0, 4), the bottom-left corner, at (30, 30): unturned the picture lies
    // up and to the right of it; turned by pi/2 it lies down and to the right.
    ASSERT_EQ(DrawRotaGraph2(30, 30, 0, 4, 1.0, 0.0, h, TRUE), 0);
    EXPECT_EQ(At(31, 26), RED);
    EXPECT_EQ(At(37, 29), BLUE);
    EXPECT_EQ(At(31, 31), BLACK);
    ClearDrawScreen();
    ASSERT_EQ(DrawRotaGraph2F(30.0f, 30.0f, 0.0f, 4.0f, 1.0, M_PI / 2, h, TRUE), 0);
    EXPECT_EQ(At(31, 31), BLUE);
    EXPECT_EQ(At(33, 37), RED);
    EXPECT_EQ(At(31, 26), BLACK);
}

TEST_F(DrawTest, TurnedPictureReachingInFromOffScreenIsDrawn) {
    // A long bar whose pivot lies left of the screen, turned so its far end crosses
    // into the top-left corner; and one wholly outside, which draws nothing.
    Picture("data\\bar.png", 40, 2, [](int, int) { return GREEN; });
    ImageHandle h = LoadGraph("data\\bar.png");
    ASSERT_EQ(DrawRotaGraph2(-10, 5, 0, 1, 1.0, 0.0, h, TRUE), 0);
    EXPECT_EQ(At(20, 5), GREEN);
    ClearDrawScreen();
    ASSERT_EQ(DrawRotaGraph2(-10, -20, 0, 1, 1.0, M_PI / 3, h, TRUE), 0);
    bool any = false;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            any |= At(x, y) == GREEN;
    EXPECT_TRUE(any) << "the far end reaches the corner";
    ClearDrawScreen();
    EXPECT_EQ(DrawRotaGraph(-100, -100, 1.0, 0.3, h, TRUE), 0);
    EXPECT_EQ(DrawRotaGraph(500, 20, 1.0, 0.3, h, TRUE), 0);
    std::vector<uint8_t> screen = Screen();
    for (size_t i = 0; i < screen.size(); i += 4)
        ASSERT_EQ(screen[i + 1], 0);
}

TEST_F(DrawTest, TurnMirrorsThePictureHorizontally) {
    Picture("data\\a.png", 4, 2, [](int x, int) { return x < 2 ? RED : GREEN; });
    ImageHandle h = LoadGraph("data\\a.png");
    ASSERT_EQ(DrawRotaGraph(10, 10, 1.0, 0.0, h, TRUE, TRUE), 0);
    EXPECT_EQ(At(8, 9), GREEN);
    EXPECT_EQ(At(11, 10), RED);
}

// Rows of a 3 x 10 strip have the grey level 20 x row.
TEST_F(DrawTest, RectangleIsClippedToThePictureAtItsOwnOffset) {
    Picture("data\\strip.png", 3, 10, [](int, int y) {
        return Rgba{uint8_t(20 * y + 20), 0, 0, 255};
    });
    ImageHandle h = LoadGraph("data\\strip.png");
    auto row = [](int y) { return Rgba{uint8_t(20 * y + 20), 0, 0, 255}; };

    // Rows 6..15 asked for, 6..9 exist: drawn at y 10..13, nothing below.
    ASSERT_EQ(DrawRectGraph(10, 10, 0, 6, 3, 10, h, TRUE), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(At(11, 10 + i), row(6 + i)) << i;
    EXPECT_EQ(At(11, 14), BLACK);

    // Rows -2..1 asked for: rows 0 and 1 land two rows down.
    ASSERT_EQ(DrawRectGraph(20, 10, 0, -2, 3, 4, h, TRUE), 0);
    EXPECT_EQ(At(21, 10), BLACK);
    EXPECT_EQ(At(21, 11), BLACK);
    EXPECT_EQ(At(21, 12), row(0));
    EXPECT_EQ(At(21, 13), row(1));
    EXPECT_EQ(At(21, 14), BLACK);

    // Columns past the right edge and a rectangle wholly outside draw nothing extra.
    ASSERT_EQ(DrawRectGraph(30, 10, 1, 0, 5, 1, h, TRUE), 0);
    EXPECT_EQ(At(30, 10), row(0));
    EXPECT_EQ(At(31, 10), row(0));
    EXPECT_EQ(At(32, 10), BLACK);
    ASSERT_EQ(DrawRectGraph(40, 10, 0, 20, 3, 5, h, TRUE), 0);
    EXPECT_EQ(At(40, 10), BLACK);
}

TEST_F(DrawTest, AlphaBlendModeMixesByItsClampedParameter) {
    Picture("data\\w.png", 4, 4, [](int, int) { return WHITE; });
    ImageHandle h = LoadGraph("data\\w.png");
    struct Case {
        int param;
        int level;
    };
    for (Case c : {Case{128, 128}, Case{0, 0}, Case{-40, 0}, Case{255, 255}, Case{400, 255}}) {
        ClearDrawScreen();
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, c.param);
        ASSERT_EQ(DrawGraph(0, 0, h, FALSE), 0);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        Rgba expected{uint8_t(c.level), uint8_t(c.level), uint8_t(c.level), 255};
        EXPECT_TRUE(Near(At(1, 1), expected, 1)) << "param " << c.param << " gave " << At(1, 1);
    }
}

// Large pictures with transparency drawn at an opacity (overlays) are blended by the
// backend itself when headless: the same result, every pixel, clipped at the edges.
TEST_F(DrawTest, LargeTransparentPictureBlendsByOpacityAndItsOwnAlpha) {
    auto pixel = [](int x, int y) {
        return Rgba{uint8_t(x), uint8_t(y), 200, uint8_t((x * 7 + y * 3) % 256)};
    };
    Picture("data\\big.png", 300, 260, pixel);
    ImageHandle h = LoadGraph("data\\big.png");
    const Rgba background{40, 80, 120, 255};
    SetBackgroundColor(background.r, background.g, background.b);
    for (int opacity : {128, 30, 254}) {
        ClearDrawScreen();
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, opacity);
        ASSERT_EQ(DrawGraph(-100, -120, h, TRUE), 0);
        ASSERT_EQ(DrawRectGraph(40, 30, 0, 0, 20, 10, h, TRUE), 0);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        std::vector<uint8_t> screen = Screen();
        auto expect = [&](int x, int y, Rgba src, Rgba under) {
            double a = src.a / 255.0 * opacity / 255.0;
            const uint8_t* p = &screen[(size_t(y) * screenW + x) * 4];
            EXPECT_NEAR(p[0], src.r * a + under.r * (1 - a), 2) << x << "," << y;
            EXPECT_NEAR(p[1], src.g * a + under.g * (1 - a), 2) << x << "," << y;
            EXPECT_NEAR(p[2], src.b * a + under.b * (1 - a), 2) << x << "," << y;
        };
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < screenW; ++x)
                expect(x, y, pixel(x + 100, y + 120), background);
        // The rectangle's corner lies over the big picture's own blend.
        const uint8_t* p = &screen[(size_t(30) * screenW + 60) * 4];
        EXPECT_TRUE(p[0] != 0 || p[1] != 0);
    }
}

TEST_F(DrawTest, TransparencyHonouredWithTransAndIgnoredWithout) {
    // Left half red and invisible, right half green and half transparent.
    Picture("data\\t.png", 4, 2, [](int x, int) {
        return x < 2 ? Rgba{255, 0, 0, 0} : Rgba{0, 255, 0, 128};
    });
    ImageHandle h = LoadGraph("data\\t.png");
    ASSERT_EQ(DrawGraph(0, 0, h, TRUE), 0);
    EXPECT_EQ(At(0, 0), BLACK);
    EXPECT_TRUE(Near(At(3, 0), (Rgba{0, 128, 0, 255}), 1)) << At(3, 0);
    ASSERT_EQ(DrawGraph(10, 0, h, FALSE), 0);
    EXPECT_EQ(At(10, 0), RED);
    EXPECT_EQ(At(13, 0), GREEN);
    // Opaque drawing at alpha 128 still mixes by the blend parameter alone.
    ClearDrawScreen();
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
    ASSERT_EQ(DrawGraph(0, 0, h, FALSE), 0);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    EXPECT_TRUE(Near(At(0, 0), (Rgba{128, 0, 0, 255}), 1)) << At(0, 0);
}

TEST_F(DrawTest, InvalidHandlesDrawNothing) {
    Picture("data\\a.png", 4, 4, [](int, int) { return WHITE; });
    ImageHandle h = LoadGraph("data\\a.png");
    ImageHandle font = CreateFontToHandle(nullptr, 12, -1);
    for (ImageHandle bad : {-1, 0, 12345, h + 1000, font}) {
        EXPECT_EQ(DrawGraph(0, 0, bad, TRUE), -1);
        EXPECT_EQ(DrawRotaGraph(10, 10, 1.0, 0.5, bad, TRUE), -1);
        EXPECT_EQ(DrawRotaGraph2F(10, 10, 1, 1, 1.0, 0.5, bad, TRUE), -1);
        EXPECT_EQ(DrawRectGraph(0, 0, 0, 0, 2, 2, bad, TRUE), -1);
    }
    std::vector<uint8_t> screen = Screen();
    for (size_t i = 0; i < screen.size(); i += 4)
        ASSERT_EQ(screen[i], 0) << i / 4;
}

TEST_F(DrawTest, LinesHaveTheirThicknessAndColour) {
    ASSERT_EQ(DrawLine(5, 10, 40, 10, GetColor(255, 0, 0)), 0);
    EXPECT_EQ(At(20, 10), RED);
    EXPECT_EQ(At(20, 11), BLACK);
    ASSERT_EQ(DrawLine(5, 30, 40, 30, GetColor(0, 0, 255), 5), 0);
    for (int y = 29; y <= 31; ++y)
        EXPECT_EQ(At(20, y), BLUE) << y;
    EXPECT_EQ(At(20, 34), BLACK);
    EXPECT_EQ(At(20, 25), BLACK);
}

TEST_F(DrawTest, BilinearFilteringSmoothsAScaledPicture) {
    Picture("data\\a.png", 2, 1, [](int x, int) { return x == 0 ? BLACK : WHITE; });
    ImageHandle h = LoadGraph("data\\a.png");
    DrawRotaGraph(20, 20, 8.0, 0.0, h, TRUE);
    int levelsNearest = 0;
    for (int x = 12; x < 28; ++x)
        levelsNearest += (At(x, 20).r != 0 && At(x, 20).r != 255);
    ClearDrawScreen();
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    DrawRotaGraph(20, 20, 8.0, 0.0, h, TRUE);
    SetDrawMode(DX_DRAWMODE_NEAREST);
    int levelsBilinear = 0;
    for (int x = 12; x < 28; ++x)
        levelsBilinear += (At(x, 20).r != 0 && At(x, 20).r != 255);
    EXPECT_EQ(levelsNearest, 0);
    EXPECT_GT(levelsBilinear, 2);
}

// A frame as the game draws it, once everything is loaded and each text's glyphs
// have been seen: nothing of ours allocates. Drawing on demand (headless runs), and
// drawn at once with the backend's own copies (the software drawing path of a window
// without a GPU), the C allocator is not touched either; drawn at once through SDL's
// software renderer, its turned copies still build temporary surfaces inside SDL, so
// there only our own allocations (operator new) are held to zero.
enum FrameDrawing { SDL_COPIES, ON_DEMAND, OWN_COPIES };
class FrameAllocTest : public DrawTest, public ::testing::WithParamInterface<FrameDrawing> {};

TEST_P(FrameAllocTest, AFrameOfDrawingAllocatesNothing) {
    if (GetParam() != SDL_COPIES) {
        DxLib_End();
        if (GetParam() == OWN_COPIES)
            setenv("QRND_DRAW", "software", 1);
        PlatformOptions options;
        options.headless = true;
        options.dataDir = dir.c_str();
        options.workDir = dir.c_str();
        options.drawOnDemand = GetParam() == ON_DEMAND;
        PlatformConfigure(options);
        SetGraphMode(screenW, screenH, 32);
        ASSERT_EQ(DxLib_Init(), 0);
        unsetenv("QRND_DRAW");
        ASSERT_EQ(gBackend.ownCopies, GetParam() == OWN_COPIES);
    }
    Picture("data\\a.png", 8, 8, [](int x, int) { return x < 4 ? RED : Rgba{0, 0, 255, 100}; });
    ImageHandle h = LoadGraph("data\\a.png");
    ImageHandle cells[4];
    ASSERT_EQ(LoadDivGraph("data\\a.png", 4, 2, 2, 4, 4, cells), 0);
    FontHandle font = CreateFontToHandle(nullptr, 12, -1);
    auto frame = [&](int i) {
        ProcessMessage();
        GetASyncLoadNum();
        char keys[256];
        GetHitKeyStateAll(keys);
        int x, y;
        GetMousePoint(&x, &y);
        ClearDrawScreen();
        DrawGraph(1, 2, h, TRUE);
        DrawGraph(3, 4, h, FALSE);
        DrawGraphF(1.5f, 2.5f, cells[i % 4], TRUE);
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
        DrawRotaGraph(20, 20, 1.0, 0.1 * i, h, TRUE);
        DrawRotaGraph2F(30, 30, 2, 2, 1.5, 0.2, cells[1], TRUE, TRUE);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        SetDrawMode(DX_DRAWMODE_BILINEAR);
        DrawRectGraph(40, 10, 0, -2, 8, 20, h, TRUE);
        SetDrawMode(DX_DRAWMODE_NEAREST);
        DrawLine(0, 0, 60, 40, GetColor(255, 255, 0), 3);
        DrawFormatStringToHandle(2, 30, GetColor(255, 255, 255), font, "Score %d", 1234);
        SetMousePoint(10, 10);
        ScreenFlip();
        Sleep(17);
    };
    frame(0);
    frame(1);
    AllocCounterStart();
    for (int i = 2; i < 12; ++i)
        frame(i);
    size_t all = AllocCounterStop();
    if (GetParam() != SDL_COPIES)
        EXPECT_EQ(all, 0u);
    else
        EXPECT_EQ(all - AllocCounterCAllocations(), 0u);
}

INSTANTIATE_TEST_SUITE_P(DrawnAtOnceOnDemandOrOwn, FrameAllocTest,
                         ::testing::Values(SDL_COPIES, ON_DEMAND, OWN_COPIES));

TEST_F(DrawTest, ClearUsesTheBackgroundColour) {
    SetBackgroundColor(10, 20, 30);
    ClearDrawScreen();
    EXPECT_EQ(At(5, 5), (Rgba{10, 20, 30, 255}));
}

}  // namespace
