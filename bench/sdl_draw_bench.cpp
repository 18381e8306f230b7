// Drawing on the offscreen software renderer: what a busy battle frame costs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/common/png_image.h"
#include "platform/platform.h"
#include "platform/platform_control.h"

namespace {

constexpr int SPRITES_PER_FRAME = 2000;

// A headless layer at 1280 x 720 with one 48 x 48 sprite that has soft edges.
struct Scene {
    std::string dir;
    ImageHandle sprite = -1;
    ImageHandle black = -1;
    ImageHandle veil = -1;
    FontHandle font = -1;

    Scene() {
        char templ[] = "/tmp/qrnd_bench_XXXXXX";
        dir = mkdtemp(templ);
        std::filesystem::create_directories(dir + "/data");
        constexpr int SIZE = 48;
        std::vector<uint8_t> rgba(SIZE * SIZE * 4);
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                double d = std::hypot(x - SIZE / 2 + 0.5, y - SIZE / 2 + 0.5) / (SIZE / 2);
                uint8_t* p = &rgba[(y * SIZE + x) * 4];
                p[0] = uint8_t(200 - x * 2);
                p[1] = uint8_t(60 + y * 3);
                p[2] = 90;
                p[3] = d >= 1.0 ? 0 : uint8_t(255 * (1.0 - d * d));
            }
        }
        WritePngFile((dir + "/data/sprite.png").c_str(), rgba.data(), SIZE, SIZE);
        std::vector<uint8_t> dark(size_t(SCREEN_WIDTH) * SCREEN_HEIGHT * 4, 0);
        for (size_t i = 3; i < dark.size(); i += 4)
            dark[i] = 255;
        WritePngFile((dir + "/data/black.png").c_str(), dark.data(), SCREEN_WIDTH, SCREEN_HEIGHT);
        for (size_t i = 3; i < dark.size(); i += 4)
            dark[i] = uint8_t(i / 4 % 256);
        WritePngFile((dir + "/data/veil.png").c_str(), dark.data(), SCREEN_WIDTH, SCREEN_HEIGHT);
        PlatformOptions options;
        options.headless = true;
        options.dataDir = dir.c_str();
        options.workDir = dir.c_str();
        PlatformConfigure(options);
        SetGraphMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32);
        DxLib_Init();
        SetDrawScreen(DX_SCREEN_BACK);
        sprite = LoadGraph("data\\sprite.png");
        black = LoadGraph("data\\black.png");
        veil = LoadGraph("data\\veil.png");
        font = CreateFontToHandle(nullptr, 16, -1, DX_FONTTYPE_ANTIALIASING_EDGE);
    }

    ~Scene() {
        DxLib_End();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// 2,000 sprites turned to varying angles and blended at opacity state.range(0) (255:
// the sprite's own transparency only, as most battle sprites are drawn).
void BM_RotatedAlphaSprites(benchmark::State& state) {
    Scene scene;
    int frame = 0;
    const int opacity = int(state.range(0));
    for (auto _ : state) {
        ClearDrawScreen();
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, opacity);
        for (int i = 0; i < SPRITES_PER_FRAME; ++i) {
            float x = float((i * 37 + frame * 3) % SCREEN_WIDTH);
            float y = float((i * 53) % SCREEN_HEIGHT);
            DrawRotaGraphF(x, y, 1.0, (i + frame) * 0.0031, scene.sprite, TRUE);
        }
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        ScreenFlip();
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * SPRITES_PER_FRAME);
}
BENCHMARK(BM_RotatedAlphaSprites)->Arg(180)->Arg(255)->Unit(benchmark::kMillisecond);

// The same sprites upright: the plain copy path the HUD and menus mostly take.
void BM_UprightAlphaSprites(benchmark::State& state) {
    Scene scene;
    const int opacity = int(state.range(0));
    for (auto _ : state) {
        ClearDrawScreen();
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, opacity);
        for (int i = 0; i < SPRITES_PER_FRAME; ++i)
            DrawGraph((i * 37) % SCREEN_WIDTH, (i * 53) % SCREEN_HEIGHT, scene.sprite, TRUE);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        ScreenFlip();
    }
    state.SetItemsProcessed(state.iterations() * SPRITES_PER_FRAME);
}
BENCHMARK(BM_UprightAlphaSprites)->Arg(180)->Arg(255)->Unit(benchmark::kMillisecond);

// Full-screen overlays blended at half opacity: the opaque fade picture (0) and a
// picture with its own transparency, like the battle's colour overlays (1).
void BM_FullScreenOverlay(benchmark::State& state) {
    Scene scene;
    ImageHandle picture = state.range(0) == 0 ? scene.black : scene.veil;
    for (auto _ : state) {
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
        DrawGraph(0, 0, picture, state.range(0) != 0);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FullScreenOverlay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Clearing and showing an empty 1280 x 720 frame (the shown frame is kept for
// screenshots): the fixed cost of every headless frame.
void BM_ClearAndFlip(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        ClearDrawScreen();
        ScreenFlip();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClearAndFlip)->Unit(benchmark::kMillisecond);

// A HUD's worth of cached text: 40 lines of 30 characters.
void BM_CachedText(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        for (int i = 0; i < 40; ++i)
            DrawFormatStringToHandle(10, i * 17, GetColor(255, 255, 255), scene.font,
                                     "Score %08d  Combo %3d  Time %d", i * 1234, i, 99 - i);
    }
    state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_CachedText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
