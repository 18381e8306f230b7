// Headless drawing on demand: draws wait in order until the screen is read, and the
// screen read then is the one drawing every draw at once gives.
#include <cmath>
#include <fstream>
#include <iterator>

#include "headless_fixture.h"
#include "platform/sdl/raster.h"
#include "support/read_file.h"

namespace {

class OnDemandTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        screenW = 320;
        screenH = 240;
        Picture("data\\small.png", 12, 8, [](int x, int y) {
            return Rgba{uint8_t(x * 20), uint8_t(y * 30), 200, uint8_t(x < 6 ? 255 : 90)};
        });
        // Large enough for the backend's own blend of an upright picture by opacity.
        Picture("data\\large.png", 300, 230, [](int x, int y) {
            return Rgba{uint8_t(x), uint8_t(y), 60, uint8_t((x + y) % 256)};
        });
        Picture("data\\opaque.png", 10, 10, [](int x, int y) {
            return Rgba{uint8_t(x * 25), 40, uint8_t(y * 25), 255};
        });
        Restart(true);
    }

    // The layer started again, drawing on demand or not.
    void Restart(bool onDemand) {
        DxLib_End();
        PlatformOptions options;
        options.headless = true;
        options.dataDir = dir.c_str();
        options.workDir = dir.c_str();
        options.seed = 7;
        options.drawOnDemand = onDemand;
        PlatformConfigure(options);
        SetGraphMode(screenW, screenH, 32);
        ASSERT_EQ(DxLib_Init(), 0);
        small = LoadGraph("data\\small.png");
        large = LoadGraph("data\\large.png");
        opaque = LoadGraph("data\\opaque.png");
        font = CreateFontToHandle(nullptr, 14, -1, DX_FONTTYPE_ANTIALIASING_EDGE);
        ASSERT_NE(small, -1);
        ASSERT_NE(large, -1);
        ASSERT_NE(opaque, -1);
    }

    // One busy frame of every kind of draw: turned, scaled, mirrored, blended by an
    // opacity, the backend's own blend, text, thin and thick lines, a dot.
    void DrawFrame() {
        ClearDrawScreen();
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        DrawGraph(5, 5, opaque, FALSE);
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 140);
        DrawGraph(-20, 4, large, TRUE);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        SetDrawMode(DX_DRAWMODE_BILINEAR);
        for (int i = 0; i < 40; ++i) {
            DrawRotaGraphF(20.0f + i * 7.3f, 120.0f + float(std::sin(i)) * 40, 0.8 + i * 0.05,
                           i * 0.37, small, TRUE, i % 2);
        }
        SetDrawMode(DX_DRAWMODE_NEAREST);
        DrawRotaGraph2(200, 60, 3, 2, 2.0, 1.1, small, TRUE);
        DrawRectGraph(250, 200, 2, 1, 8, 6, small, FALSE, TRUE);
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 200);
        DrawStringToHandle(30, 200, "Score 1234 \x93\xfa", GetColor(255, 220, 0), font,
                           GetColor(10, 10, 60));
        DrawLine(0, 0, 319, 239, GetColor(255, 0, 0));
        DrawLine(10, 230, 300, 20, GetColor(0, 255, 0), 5);
        DrawLine(160, 120, 160, 120, GetColor(0, 0, 255), 4);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }

    ImageHandle small = -1, large = -1, opaque = -1;
    FontHandle font = -1;
};

TEST_F(OnDemandTest, ScreenReadIsTheOneDrawnAtOnce) {
    DrawFrame();
    EXPECT_GT(RasterQueued(), 40);
    std::vector<uint8_t> onDemand = Screen();
    EXPECT_EQ(RasterQueued(), 0);
    Restart(false);
    DrawFrame();
    EXPECT_EQ(RasterQueued(), 0);
    std::vector<uint8_t> atOnce = Screen();
    ASSERT_EQ(onDemand.size(), atOnce.size());
    EXPECT_TRUE(onDemand == atOnce);
}

// A clear covers everything before it; what is drawn after it stays queued.
TEST_F(OnDemandTest, ClearDropsWhatItCovers) {
    for (int i = 0; i < 3; ++i) {
        DrawFrame();
        ScreenFlip();
    }
    ClearDrawScreen();
    EXPECT_EQ(RasterQueued(), 1);
    DrawGraph(0, 0, opaque, FALSE);
    EXPECT_EQ(RasterQueued(), 2);
    EXPECT_EQ(At(9, 9), (Rgba{225, 40, 225, 255}));
    EXPECT_EQ(At(10, 10), (Rgba{0, 0, 0, 255}));
}

// A picture deleted after it was drawn in the frame still shows in it.
TEST_F(OnDemandTest, PictureDeletedAfterItsDrawStillShows) {
    ClearDrawScreen();
    DrawGraph(4, 4, opaque, FALSE);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
    DrawGraph(0, 0, large, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    std::vector<uint8_t> before;
    ASSERT_EQ(DeleteGraph(opaque), 0);
    ASSERT_EQ(DeleteGraph(large), 0);
    EXPECT_EQ(RasterQueued(), 0);
    before = Screen();
    Restart(false);
    ClearDrawScreen();
    DrawGraph(4, 4, opaque, FALSE);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
    DrawGraph(0, 0, large, TRUE);
    EXPECT_TRUE(before == Screen());
}

// The screenshot asked from the flip hook is the frame just shown, and a frame
// nobody looks at never reaches the screen.
TEST_F(OnDemandTest, ScreenshotFromTheFlipHookIsTheFrameShown) {
    struct Shot {
        std::string path;
        int frame = -1;
        bool ok = false;
    } shot{dir + "/shot.png", 1};
    PlatformSetFlipHook(
        [](int frame, void* user) {
            auto* s = static_cast<Shot*>(user);
            if (frame == s->frame)
                s->ok = PlatformSaveScreenshot(s->path.c_str());
        },
        &shot);
    ClearDrawScreen();
    DrawGraph(0, 0, opaque, FALSE);
    ScreenFlip();  // frame 0: not looked at
    EXPECT_GT(RasterQueued(), 0);
    DrawFrame();
    ScreenFlip();  // frame 1: the screenshot
    ASSERT_TRUE(shot.ok);
    std::vector<uint8_t> shown = ReadFile(shot.path);
    Restart(false);
    shot.path = dir + "/at_once.png";
    shot.ok = false;
    shot.frame = 0;  // the flip count starts again with the layer
    PlatformSetFlipHook(
        [](int frame, void* user) {
            auto* s = static_cast<Shot*>(user);
            if (frame == s->frame)
                s->ok = PlatformSaveScreenshot(s->path.c_str());
        },
        &shot);
    DrawFrame();
    ScreenFlip();
    ASSERT_TRUE(shot.ok);
    EXPECT_EQ(shown, ReadFile(shot.path));
}

}  // namespace
