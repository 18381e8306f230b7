// The software screen shown in a window on SDL's dummy video driver: through the
// window's surface, and through a streaming texture (the way for window systems that
// give windows no surface): the same pixels, the same letterbox, nothing allocated
// per frame.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_control.h"
#include "platform/sdl/backend.h"
#include "support/alloc_counter.h"

namespace {

class SoftPresent : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("QRND_DRAW", "software", 1);
        PlatformOptions options;
        PlatformConfigure(options);
        SetGraphMode(1280, 720, 32);
        ChangeWindowMode(TRUE);
        ASSERT_EQ(DxLib_Init(), 0);
        ASSERT_TRUE(gBackend.softwareWindow);
        ASSERT_EQ(gBackend.presenter, nullptr) << "the dummy driver's windows have surfaces";
    }
    void TearDown() override {
        DxLib_End();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("QRND_DRAW");
    }

    // The window as shown: its surface's pixels, 0xRRGGBB each.
    static std::vector<uint32_t> Shown(int* w, int* h) {
        SDL_Surface* out = SDL_GetWindowSurface(gBackend.window);
        std::vector<uint32_t> pixels;
        if (!out)
            return pixels;
        *w = out->w;
        *h = out->h;
        pixels.resize(size_t(out->w) * size_t(out->h));
        SDL_ConvertPixels(out->w, out->h, out->format->format, out->pixels, out->pitch,
                          SDL_PIXELFORMAT_RGB888, pixels.data(), out->w * 4);
        for (uint32_t& p : pixels)
            p &= 0xFFFFFF;
        return pixels;
    }

    // A frame with lines, boxes and a gradient of every channel across the screen.
    static void DrawFrame(int w, int h) {
        ClearDrawScreen();
        for (int x = 0; x < w; x += 3)
            DrawLine(x, 0, x, h, GetColor(x & 255, (x * 7) & 255, 255 - (x & 255)));
        DrawLine(w / 4, h / 4, w / 2, h / 2, GetColor(250, 20, 60), 9);
        DrawLine(0, h - 1, w - 1, 0, GetColor(255, 255, 255), 2);
        ScreenFlip();
    }
};

// Pixel for pixel at the screen's own size, both for the game's screen and for the
// start-up prompt's smaller one (the top-left part of the software screen).
TEST_F(SoftPresent, TheTextureShowsTheSamePixelsAsTheWindowSurface) {
    struct Mode {
        int w, h;
    };
    for (Mode mode : {Mode{1280, 720}, Mode{212, 202}}) {
        SCOPED_TRACE(mode.w);
        SoftwareScreenEnd();  // back to the window's surface
        ASSERT_EQ(SetGraphMode(mode.w, mode.h, 32), 0);
        // Larger than the dummy driver's desktop: the window is shrunk to fit it.
        SDL_SetWindowSize(gBackend.window, mode.w, mode.h);
        DrawFrame(mode.w, mode.h);
        int w = 0, h = 0;
        std::vector<uint32_t> bySurface = Shown(&w, &h);
        ASSERT_EQ(w, mode.w);
        ASSERT_EQ(h, mode.h);
        // The window shows the screen as drawn.
        std::vector<uint8_t> rgba;
        int sw = 0, sh = 0;
        ASSERT_TRUE(BackendReadScreen(&rgba, &sw, &sh));
        for (int i = 0; i < w * h; i += 97) {
            uint32_t drawn = uint32_t(rgba[size_t(i) * 4]) << 16 |
                             uint32_t(rgba[size_t(i) * 4 + 1]) << 8 | rgba[size_t(i) * 4 + 2];
            ASSERT_EQ(bySurface[size_t(i)], drawn) << i;
        }

        ASSERT_TRUE(SoftwareScreenPresentByTexture());
        // Whatever the window showed before is painted over.
        SDL_Surface* out = SDL_GetWindowSurface(gBackend.window);
        ASSERT_NE(out, nullptr);
        SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 9, 99, 199));
        DrawFrame(mode.w, mode.h);
        std::vector<uint32_t> byTexture = Shown(&w, &h);
        ASSERT_EQ(w, mode.w);
        ASSERT_EQ(h, mode.h);
        EXPECT_TRUE(byTexture == bySurface);
    }
}

// A window of another shape: the screen centred at its largest, the bars in the
// background colour, wherever the window's output comes from.
TEST_F(SoftPresent, BothWaysLetterboxTheScreenAlike) {
    for (bool byTexture : {false, true}) {
        SCOPED_TRACE(byTexture ? "texture" : "surface");
        SoftwareScreenEnd();
        if (byTexture) {
            ASSERT_TRUE(SoftwareScreenPresentByTexture());
        }
        SDL_SetWindowSize(gBackend.window, 1000, 1000);
        // The screen all green, the bars in the background colour of the moment.
        SetBackgroundColor(0, 200, 0);
        ClearDrawScreen();
        SetBackgroundColor(10, 20, 30);
        ScreenFlip();
        int w = 0, h = 0;
        std::vector<uint32_t> shown = Shown(&w, &h);
        ASSERT_EQ(w, 1000);
        ASSERT_EQ(h, 1000);
        // 1280 x 720 at 1000 / 1280: 1000 x 563 from row 218 on.
        struct Probe {
            int x, y;
            uint32_t colour;
        };
        const Probe probes[] = {
            {500, 0, 0x0A141E},   {500, 217, 0x0A141E}, {0, 218, 0x00C800},   {999, 500, 0x00C800},
            {500, 780, 0x00C800}, {500, 781, 0x0A141E}, {999, 999, 0x0A141E},
        };
        for (const Probe& p : probes)
            EXPECT_EQ(shown[size_t(p.y) * 1000 + size_t(p.x)], p.colour) << p.x << "," << p.y;
    }
}

TEST_F(SoftPresent, PresentingThroughTheTextureAllocatesNothingPerFrame) {
    if (!AllocCounterSeesCAllocator())
        GTEST_SKIP() << "the sanitizer build's allocator is out of the counter's reach";
    ASSERT_TRUE(SoftwareScreenPresentByTexture());
    for (int size = 0; size < 2; ++size) {
        SCOPED_TRACE(size);
        // Pixel for pixel, then scaled into a window of another shape.
        SDL_SetWindowSize(gBackend.window, size == 0 ? 1280 : 1000, size == 0 ? 720 : 1000);
        for (int i = 0; i < 3; ++i)
            DrawFrame(1280, 720);  // the renderer settles its buffers
        AllocCounterStart();
        for (int i = 0; i < 5; ++i)
            DrawFrame(1280, 720);
        EXPECT_EQ(AllocCounterStop(), 0u);
        EXPECT_EQ(AllocCounterCAllocations(), 0u);
    }
}

}  // namespace
