// The whole asset catalogue, loaded the way the game loads it at start-up, on the real
// backend over the generated asset set: every handle the game fills must come out valid,
// or a picture would silently draw nothing and a sound silently never play.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/save_data.h"
#include "app/sound.h"
#include "frontend/config_screen.h"
#include "platform/platform.h"
#include "platform/platform_control.h"
#include "platform/sdl/backend.h"

namespace {

// The catalogue is loaded once for all tests: the whole set takes a while.
class CatalogueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!std::filesystem::is_directory(std::string(QRND_BUILD_DIR) + "/data/Image"))
            return;
        char folder[] = "/tmp/qrnd_catalogue_XXXXXX";
        if (!mkdtemp(folder))
            return;
        workDir = new std::string(folder);
        PlatformOptions options;
        options.headless = true;
        options.dataDir = QRND_BUILD_DIR;
        options.workDir = workDir->c_str();
        PlatformConfigure(options);
        SetGraphMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32);
        if (DxLib_Init() != 0)
            return;
        SetDrawScreen(DX_SCREEN_BACK);
        SetSaveDefaults();

        // Start-up's order: the loading screen's own files at once, then the rest
        // queued, the language control at once, then frames until nothing is pending.
        LoadLoadingScreenAssets();
        SetUseASyncLoadFlag(TRUE);
        LoadImages();
        LoadSounds();
        SetUseASyncLoadFlag(FALSE);
        LoadLanguageControl();
        for (int frame = 0; frame < 100000 && GetASyncLoadNum() > 0; ++frame)
            ScreenFlip();
        loaded = GetASyncLoadNum() == 0;
    }
    static void TearDownTestSuite() {
        DxLib_End();
        if (workDir) {
            std::error_code ec;
            std::filesystem::remove_all(*workDir, ec);
            delete workDir;
            workDir = nullptr;
        }
    }
    void SetUp() override {
        ASSERT_TRUE(loaded) << "the generated asset set in " << QRND_BUILD_DIR
                            << "/data could not be loaded";
    }
    static std::string* workDir;
    static bool loaded;
};
std::string* CatalogueTest::workDir = nullptr;
bool CatalogueTest::loaded = false;

bool ValidImage(ImageHandle h) {
    int w = 0, ht = 0;
    return GetGraphSize(h, &w, &ht) == 0 && w > 0 && ht > 0;
}

TEST_F(CatalogueTest, EveryPictureSoundAndFontLoads) {
    // Every slot of the catalogue is a picture except the loading screen's two sounds
    // and the fonts (the tutorial's font is made later, by its first battle).
    const size_t sounds[] = {offsetof(Assets, lsSe00), offsetof(Assets, lsSe01)};
    const size_t fonts[] = {offsetof(Assets, statFont), offsetof(Assets, noticeFont)};
    const size_t later = offsetof(Assets, tutorialFont);
    const int* slots = reinterpret_cast<const int*>(&assets);
    int pictures = 0;
    for (size_t i = 0; i < sizeof(Assets) / sizeof(int); ++i) {
        const size_t at = i * sizeof(int);
        const int h = slots[i];
        if (at == sounds[0] || at == sounds[1]) {
            EXPECT_EQ(CheckSoundMem(h), 0) << "sound at byte " << at;
        } else if (at == fonts[0] || at == fonts[1]) {
            EXPECT_EQ(DrawStringToHandle(0, 0, "A", 0, h), 0) << "font at byte " << at;
        } else if (at != later) {
            EXPECT_TRUE(ValidImage(h)) << "picture slot at byte " << at << " (handle " << h << ")";
            ++pictures;
        }
    }
    EXPECT_GT(pictures, 400);

    // The sound slots the game fills: music 0..10; effects 0..9, 11, 13..15, the enemy
    // sounds 33..48, 50, the gunshots 70..91 and the explosion 100.
    for (int m = 0; m <= 10; ++m)
        EXPECT_EQ(CheckSoundMem(sound.musicSlot[m]), 0) << "music slot " << m;
    for (int e = 0; e < EFFECT_SLOT_COUNT; ++e) {
        const bool filled = e <= 9 || e == 11 || (e >= 13 && e <= 15) || (e >= 33 && e <= 48) ||
                            e == 50 || (e >= 70 && e <= 91) || e == 100;
        if (filled) {
            EXPECT_EQ(CheckSoundMem(sound.effectSlot[e]), 0) << "effect slot " << e;
        }
    }
}

// The screen after drawing one picture at (0, 0) on black.
std::vector<uint8_t> Drawn(ImageHandle h) {
    ClearDrawScreen();
    DrawGraph(0, 0, h, TRUE);
    std::vector<uint8_t> rgba;
    int w = 0, ht = 0;
    EXPECT_TRUE(BackendReadScreen(&rgba, &w, &ht));
    return rgba;
}

// The tutorial's four enemy types wear the sprites of types 20..23, loaded again.
TEST_F(CatalogueTest, TutorialEnemiesWearTheFifthMapsSprites) {
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(25 + k);
        EXPECT_NE(assets.enemySprite[25 + k], assets.enemySprite[20 + k]);
        EXPECT_TRUE(Drawn(assets.enemySprite[25 + k]) == Drawn(assets.enemySprite[20 + k]));
        EXPECT_FALSE(Drawn(assets.enemySprite[25 + k]) == Drawn(assets.enemySprite[24]));
    }
}

}  // namespace
