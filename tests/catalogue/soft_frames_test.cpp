// The busiest battle frame (every pool and enemy slot full) drawn with SDL's picture
// copies and with the backend's own (QRND_DRAW=software, the path of a window without
// a GPU), from the generated asset set: the two screens stay within a stated
// tolerance of each other.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/save_data.h"
#include "battle/battle_state.h"
#include "display/battle_display.h"
#include "enemy/enemy_table.h"
#include "platform/platform.h"
#include "platform/platform_control.h"
#include "platform/sdl/backend.h"
#include "support/full_battle_frame.h"
#include "support/screen_difference.h"

namespace {

// The full frame drawn on one path, as RGBA bytes; empty when the assets are missing.
std::vector<uint8_t> FullFrame(bool own, const std::string& workDir) {
    std::vector<uint8_t> rgba;
    if (own)
        setenv("QRND_DRAW", "software", 1);
    else
        unsetenv("QRND_DRAW");
    PlatformOptions options;
    options.headless = true;
    options.dataDir = QRND_BUILD_DIR;
    options.workDir = workDir.c_str();
    PlatformConfigure(options);
    SetGraphMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32);
    if (DxLib_Init() != 0)
        return rgba;
    unsetenv("QRND_DRAW");
    LoadWholeCatalogue();
    SetUpFullBattle(true);
    ClearDrawScreen();
    DrawBattle();
    int w = 0, h = 0;
    EXPECT_EQ(gBackend.ownCopies, own);
    EXPECT_TRUE(BackendReadScreen(&rgba, &w, &h));
    DxLib_End();
    return rgba;
}

// Every copy lands on the same pixels from the same picture pixels; only blends are
// rounded differently: SDL lays a pixel by its alpha with (s - d) * a / 256 rounded
// down, ours rounds a division by 255 to the nearest. Apart, that is at most 2 a
// layer. Here every pool's records lie exactly on each other (all the air-strike
// markers at one point, all the supplies at another), so the soft fringes of dozens
// of identical copies pile up: SDL's rounding down darkens and discolours them by a
// step each layer, ours does not, and a few thousand fringe pixels (0.36 %) end far
// apart. So: at most 0.5 % of the pixels differ by more than 8, and the mean
// difference per channel stays below 1.5. A misplaced, wrongly turned or unmirrored
// sprite would break both over whole areas.
TEST(SoftFramesTest, FullPoolBattleFrameStaysCloseToSdls) {
    if (!std::filesystem::is_directory(std::string(QRND_BUILD_DIR) + "/data/Image"))
        GTEST_SKIP() << "no generated asset set in " << QRND_BUILD_DIR;
    char folder[] = "/tmp/qrnd_soft_frames_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::vector<uint8_t> sdl = FullFrame(false, folder);
    std::vector<uint8_t> own = FullFrame(true, folder);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    ASSERT_EQ(sdl.size(), size_t(SCREEN_WIDTH) * SCREEN_HEIGHT * 4);
    ASSERT_EQ(own.size(), sdl.size());
    ScreenDifference d = CompareScreens(sdl, own, 8);
    double pixels = double(SCREEN_WIDTH) * SCREEN_HEIGHT;
    std::printf("full-pool frame: %.4f %% of pixels differ by more than 8, mean %.3f, largest %d\n",
                d.over * 100.0 / pixels, d.mean, d.max);
    EXPECT_LE(d.over, int(pixels * 0.005));
    EXPECT_LT(d.mean, 1.5);
}

}  // namespace
