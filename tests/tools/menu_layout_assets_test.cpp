// The generated menu pictures have the sizes the screens' layouts are built on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "assetgen.h"
#include "canvas.h"
#include "menu_draw.h"

namespace {

// The generated pictures have the sizes the table above reasons about.
TEST(MenuLayout, GeneratedPicturesHaveTheirLayoutSizes) {
    namespace fs = std::filesystem;
    // The set the build generated, when there is one; else a set of our own.
#ifdef QRND_DATA_DIR
    const fs::path dir = QRND_DATA_DIR;
    // The build's set is read where it is and never deleted.
    const bool own = false;
#else
    // A per-process folder, cleared first so stale files from an earlier run cannot pass the size
    // checks; generation must succeed before any picture is read.
    const fs::path dir =
        fs::temp_directory_path() / ("qrnd_menu_layout_" + std::to_string(::getpid()));
    const bool own = true;
    fs::remove_all(dir);
    ASSERT_TRUE(GenerateImages(dir.string()));
#endif
    // Each picture is paired with the size its screen's layout uses, mostly taken from the menu
    // constants, so a change to either side fails here. The start-up window and the loading lamps
    // use literal sizes: the lamp file stacks two 50-pixel-high cells, giving a height of 100.
    struct Pic {
        const char* path;
        int w, h;
    } pics[] = {
        {"Image\\sys\\pop\\pop_00.png", 212, 202},  // the start-up window
        {"Image\\sys\\pop\\check.png", menu::CHECK.w, menu::CHECK.h},
        {"Image\\sys\\pop\\pop_01.png", menu::QUIT_BOX.w, menu::QUIT_BOX.h},
        {"Image\\sys\\esc\\button00.png", menu::PAUSE_BUTTON.w, menu::PAUSE_BUTTON.h},
        {"Image\\sys\\esc\\button01.png", menu::PAUSE_BUTTON.w, menu::PAUSE_BUTTON.h},
        {"Image\\sys\\Button_Title_Hitbox.png", menu::TITLE_HIT.w, menu::TITLE_HIT.h},
        {"Image\\sys\\button_Common_Hitbox.png", menu::COMMON_HIT.w, menu::COMMON_HIT.h},
        {"Image\\sys\\MSens_HitBox.png", menu::SENS_ARROW.w, menu::SENS_ARROW.h},
        {"Image\\sys\\Vol_0.png", menu::VOLUME_CELL.w, menu::VOLUME_CELL.h},
        {"Image\\sys\\Vol_1.png", menu::VOLUME_CELL.w, menu::VOLUME_CELL.h},
        {"Image\\sys\\Vol_2.png", menu::VOLUME_CELL.w, menu::VOLUME_CELL.h},
        {"Image\\sys\\mission\\ChapThumbHit.png", menu::CHAP_HIGHLIGHT.w, menu::CHAP_HIGHLIGHT.h},
        {"Image\\sys\\mission\\Side_HitBox.png", menu::SIDE_HIT.w, menu::SIDE_HIT.h},
        {"Image\\sys\\mission\\PlayerThumbHit.png", menu::SIDE_HIGHLIGHT.w, menu::SIDE_HIGHLIGHT.h},
        {"Image\\sys\\mission\\Side_Clear.png", menu::SIDE_CLEAR.w, menu::SIDE_CLEAR.h},
        {"Image\\sys\\mission\\InformUnlock_chap.png", menu::NOTICE.w, menu::NOTICE.h},
        {"Image\\sys\\difficulty\\Difficulty_HITBOX.png", menu::DIFFICULTY_HIT.w,
         menu::DIFFICULTY_HIT.h},
        {"Image\\sys\\difficulty\\Difficulty_HITJUDGE.png", menu::DIFFICULTY_HIT.w,
         menu::DIFFICULTY_HIT.h},
        {"Image\\sys\\mapselect\\Thumb_Map_Hit.png", menu::MAP_HIGHLIGHT.w, menu::MAP_HIGHLIGHT.h},
        {"Image\\sys\\mapselect\\Thumb_Map_L_00.png", menu::MAP_PREVIEW.w, menu::MAP_PREVIEW.h},
        {"Image\\sys\\chaselect\\Thumb_Cha_Hit.png", menu::CHARACTER_TILE.w,
         menu::CHARACTER_TILE.h},
        {"Image\\sys\\chaselect\\Thumb_Cha_11.png", menu::CHARACTER_TILE.w, menu::CHARACTER_TILE.h},
        {"Image\\sys\\chaselect\\ChaCutin_07ex.png", menu::CUTIN.w, menu::CUTIN.h},
        {"Image\\sys\\chaselect\\eqtab00.png", menu::EQUIP_TAB.w, menu::EQUIP_TAB.h},
        {"Image\\sys\\RankN.png", menu::RANK.w, menu::RANK.h},
        {"LoadScreen\\LS_Bar.png", menu::LOAD_BAR.w, menu::LOAD_BAR.h},
        {"LoadScreen\\LS_connecter.png", 420, 2 * 50},  // two lamp cells
    };
    // A picture that cannot be read stops the test at once, and its size is not compared.
    for (const Pic& p : pics) {
        Canvas c;
        ASSERT_TRUE(c.ReadPng(JoinPath(dir.string(), p.path))) << p.path;
        EXPECT_EQ(c.Width(), p.w) << p.path;
        EXPECT_EQ(c.Height(), p.h) << p.path;
    }
    // Only a set generated by this test is removed; the build's own set is left in place.
    if (own)
        fs::remove_all(dir);
}

}  // namespace
