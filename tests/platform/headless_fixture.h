/*
 * Gives tests a headless drawing backend over a fresh temporary data folder. SetUp makes a unique
 * directory under /tmp and points both the data and work folders at it. It then configures
 * headless mode with a fixed seed, sets a 64x48 32-bit mode before DxLib_Init, and draws to a
 * cleared back buffer. TearDown ends the library, clears the flip hook and deletes the folder.
 * Picture writes PNG files into that folder under game-style paths, and At reads single pixels
 * back from the screen.
 */
#pragma once
// A headless backend over a scratch data folder, for tests that load and draw.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/common/png_image.h"
#include "platform/platform.h"
#include "platform/platform_control.h"
#include "platform/sdl/backend.h"

struct Rgba {
    uint8_t r, g, b, a;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

// Writes a w x h picture whose pixels come from pixel(x, y) as a PNG file.
inline void WritePicture(const std::string& path, int w, int h,
                         const std::function<Rgba(int, int)>& pixel) {
    // Sized in size_t, four bytes per pixel, so a 4x4 picture takes 64 bytes.
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgba c = pixel(x, y);
            // Row-major offset: pixel (1,2) of a 4-wide picture starts at (2*4+1)*4 = 36.
            uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    // Game paths nest several folders deep, such as data/lang/en/Image, so every parent is made
    // first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // A fatal assertion inside a helper returns only from this function, not from the calling
    // test.
    ASSERT_TRUE(WritePngFile(path.c_str(), rgba.data(), w, h));
}

class HeadlessTest : public ::testing::Test {
protected:
    std::string dir;
    int screenW = 64, screenH = 48;

    void SetUp() override {
        // mkdtemp rewrites the trailing XXXXXX in place, so the template must be a writable array.
        char templ[] = "/tmp/qrnd_platform_XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir = templ;
        PlatformOptions options;
        options.headless = true;
        options.dataDir = dir.c_str();
        options.workDir = dir.c_str();
        options.seed = 7;
        PlatformConfigure(options);
        SetGraphMode(screenW, screenH, 32);
        ASSERT_EQ(DxLib_Init(), 0);
        SetDrawScreen(DX_SCREEN_BACK);
        ClearDrawScreen();
    }

    void TearDown() override {
        DxLib_End();
        // The hook is process-wide, so clearing it keeps one test's hook out of the next.
        PlatformSetFlipHook(nullptr, nullptr);
        // The error_code overload keeps a failed removal from throwing out of teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // A picture in the data folder under a game path such as "data\\Image\\a.png".
    void Picture(const std::string& gamePath, int w, int h,
                 const std::function<Rgba(int, int)>& pixel) {
        // Backslashes become slashes: "data\\Image\\a.png" lands at dir + "/data/Image/a.png".
        std::string path = dir + "/";
        for (char c : gamePath)
            path += c == '\\' ? '/' : c;
        WritePicture(path, w, h, pixel);
    }

    std::vector<uint8_t> Screen() {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(BackendReadScreen(&rgba, &w, &h));
        return rgba;
    }

    Rgba At(int x, int y) {
        std::vector<uint8_t> s = Screen();
        // Indexed with screenW, so (1,1) reads bytes 260 to 262 of a 64-wide screen; alpha is
        // fixed at 255 so only colour is compared.
        const uint8_t* p = &s[(size_t(y) * screenW + x) * 4];
        return Rgba{p[0], p[1], p[2], 255};
    }
};

constexpr Rgba BLACK{0, 0, 0, 255};
constexpr Rgba WHITE{255, 255, 255, 255};
constexpr Rgba RED{255, 0, 0, 255};
constexpr Rgba GREEN{0, 255, 0, 255};
constexpr Rgba BLUE{0, 0, 255, 255};
