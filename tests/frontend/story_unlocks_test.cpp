// Story progression: what each save state unlocks, which banner announces it, and the
// banner's slide in, rest and slide out with the screen held meanwhile.

#include <cstring>
#include <vector>

#include "frontend/story_fixture.h"

namespace {

// ---- Rules ---------------------------------------------------------------------

struct UnlockCase {
    const char* what;
    std::vector<int> cleared;  // indices of storyMissionUncleared set to 0
    // Expected flags after UpdateUnlocks, 1 locked and 0 open: one per chapter here, one per
    // chapter's mission c below, and twelve rewards, named as characters in the failure messages.
    uint8_t chapterLocked[6];
    uint8_t extraMissionLocked[6];
    uint8_t freeModeLocked;
    uint8_t storyRewardLocked[12];
};

// In these rows, clearing mission a or b of a chapter opens the next chapter, even if that chapter
// is itself locked, e.g. mission 6 alone opens chapter 3. A chapter's mission c opens only when
// both a and b are cleared, and free mode opens with chapter 5's a or b. Each a and b mission
// unlocks one reward, e.g. 6 gives reward 2 and 7 gives 5; a c mission unlocks nothing.
TEST(StoryUnlocks, EverySaveStateUnlocksWhatItHasEarned) {
    const UnlockCase cases[] = {
        {"fresh save",
         {},
         {0, 1, 1, 1, 1, 1},
         {1, 1, 1, 1, 1, 1},
         1,
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"chapter 0 mission a",
         {0},
         {0, 0, 1, 1, 1, 1},
         {1, 1, 1, 1, 1, 1},
         1,
         {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"chapter 0 missions a and b",
         {0, 1},
         {0, 0, 1, 1, 1, 1},
         {0, 1, 1, 1, 1, 1},
         1,
         {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"chapter 0 mission c alone unlocks nothing",
         {2},
         {0, 1, 1, 1, 1, 1},
         {1, 1, 1, 1, 1, 1},
         1,
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"chapter 1 mission b",
         {4},
         {0, 1, 0, 1, 1, 1},
         {1, 1, 1, 1, 1, 1},
         1,
         {1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1}},
        {"chapter 2 mission a",
         {6},
         {0, 1, 1, 0, 1, 1},
         {1, 1, 1, 1, 1, 1},
         1,
         {1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"chapter 2 mission b",
         {7},
         {0, 1, 1, 0, 1, 1},
         {1, 1, 1, 1, 1, 1},
         1,
         {1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1}},
        {"chapter 3 missions a and b",
         {9, 10},
         {0, 1, 1, 1, 0, 1},
         {1, 1, 1, 0, 1, 1},
         1,
         {1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1}},
        {"chapter 4 mission a",
         {12},
         {0, 1, 1, 1, 1, 0},
         {1, 1, 1, 1, 1, 1},
         1,
         {1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1}},
        {"chapter 4 mission b",
         {13},
         {0, 1, 1, 1, 1, 0},
         {1, 1, 1, 1, 1, 1},
         1,
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1}},
        {"chapter 5 mission a opens free mode",
         {15},
         {0, 1, 1, 1, 1, 1},
         {1, 1, 1, 1, 1, 1},
         0,
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1}},
        {"chapter 5 mission b opens free mode",
         {16},
         {0, 1, 1, 1, 1, 1},
         {1, 1, 1, 1, 1, 1},
         0,
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
        {"chapter 5 mission c alone",
         {17},
         {0, 1, 1, 1, 1, 1},
         {1, 1, 1, 1, 1, 1},
         1,
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"every a mission",
         {0, 3, 6, 9, 12, 15},
         {0, 0, 0, 0, 0, 0},
         {1, 1, 1, 1, 1, 1},
         0,
         {0, 1, 0, 0, 1, 1, 0, 1, 0, 1, 0, 1}},
        {"every mission",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
         {0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0},
         0,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const UnlockCase& c : cases) {
        // Each row starts from the default save, so earlier rows leave no flags behind.
        SetSaveDefaults();
        for (int m : c.cleared)
            save.storyMissionUncleared[m] = 0;
        UpdateUnlocks();
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(save.chapterLocked[i], c.chapterLocked[i]) << c.what << ", chapter " << i;
            EXPECT_EQ(save.extraMissionLocked[i], c.extraMissionLocked[i])
                << c.what << ", mission c of chapter " << i;
        }
        EXPECT_EQ(save.freeModeLocked, c.freeModeLocked) << c.what;
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(save.storyRewardLocked[k], c.storyRewardLocked[k])
                << c.what << ", character " << k;
    }
}

// With every flag already open and nothing cleared, UpdateUnlocks only ever opens: no flag goes
// back to 1.
TEST(StoryUnlocks, RulesNeverLockAgain) {
    SetSaveDefaults();
    std::memset(save.chapterLocked, 0, sizeof save.chapterLocked);
    std::memset(save.extraMissionLocked, 0, sizeof save.extraMissionLocked);
    std::memset(save.storyRewardLocked, 0, sizeof save.storyRewardLocked);
    save.freeModeLocked = 0;
    UpdateUnlocks();  // no mission cleared
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(save.chapterLocked[i], 0);
        EXPECT_EQ(save.extraMissionLocked[i], 0);
    }
    for (uint8_t r : save.storyRewardLocked)
        EXPECT_EQ(r, 0);
    EXPECT_EQ(save.freeModeLocked, 0);
}

// ---- The banner ------------------------------------------------------------------

TEST_F(StoryTest, WhichBannerAFreshUnlockShows) {
    struct Case {
        const char* what;
        std::vector<int> cleared;
        const char* banner;  // file of the banner, nullptr for none
    };
    // When one frame opens several things, a single banner is chosen: free mode over a mission c,
    // and a mission c over a chapter. For example, clears 0 and 1 open chapter 1 and chapter 0's
    // mission c, and show the ex1 banner. In these rows the ex banner's number is the chapter plus
    // one.
    const Case cases[] = {
        {"nothing new", {}, nullptr},
        {"a c-mission unlocks nothing", {2}, nullptr},
        {"chapter 1", {0}, "InformUnlock_chap.png"},
        {"chapter 1 and mission c of chapter 0", {0, 1}, "InformUnlock_ex1.png"},
        {"chapter 2 and mission c of chapter 1", {3, 4}, "InformUnlock_ex2.png"},
        {"mission c of chapter 5 and free mode", {15, 16}, "InformUnlock_free.png"},
        {"free mode", {16}, "InformUnlock_free.png"},
        {"chapter 5, two c-missions and free mode", {12, 13, 15, 16}, "InformUnlock_free.png"},
    };
    for (const Case& c : cases) {
        // The fixture snapshots the flags before these clears, so the unlocks found on the next
        // frame count as new.
        SetUp();
        for (int m : c.cleared)
            save.storyMissionUncleared[m] = 0;
        Frame();
        // With nothing new, no banner starts and the fade stays at 255, so the screen is not held.
        if (c.banner == nullptr) {
            EXPECT_EQ(storySelect.noticeActive, 0) << c.what;
            EXPECT_EQ(game.sceneFade, 255) << c.what;
            continue;
        }
        EXPECT_EQ(storySelect.noticeActive, 1) << c.what;
        EXPECT_EQ(storySelect.noticeImage, RecFindImage(c.banner)) << c.what;
        // Announced once: the snapshots now hold the new flags.
        EXPECT_EQ(std::memcmp(save.chapterLockedSeen, save.chapterLocked + 1, 5), 0) << c.what;
        EXPECT_EQ(std::memcmp(save.extraMissionLockedSeen, save.extraMissionLocked, 6), 0);
        EXPECT_EQ(save.freeModeLockedSeen, save.freeModeLocked) << c.what;
    }
}

// Clearing mission 0 opens chapter 1, and its banner runs through 246 frames with position,
// counter, drawing and the input block checked on each.
TEST_F(StoryTest, BannerSlidesInRestsSlidesOutAndHoldsTheScreen) {
    save.storyMissionUncleared[0] = 0;  // chapter 1 opens
    // Tile 1's corner as in the select test's table; the click at frame 100 lands inside it.
    const int tile1X = 253, tile1Y = 381;
    int sawRest = 0;
    for (int k = 1; k <= 246; ++k) {
        // A left click on the newly opened chapter mid-rest, and a right click at 120, would each
        // change the page or scene if the screen took input.
        if (k == 100) {
            // Hovering and clicking on the freshly opened chapter does nothing now.
            Point(tile1X + 100, tile1Y + 70);
            ClickFrame();
        } else if (k == 120) {
            RecSetButtons(MOUSE_INPUT_RIGHT);
            Frame();
            RecSetButtons(0);
        } else {
            Frame();
        }
        const StorySelectState& s = storySelect;
        // Slides in 40 per frame from 1280 and reaches 0 at frame 32.
        if (k <= 32) {
            EXPECT_EQ(s.noticeX, 1280 - 40 * k) << k;
        } else if (k <= 211) {
            EXPECT_EQ(s.noticeX, 0) << k;
            EXPECT_EQ(s.noticeCounter, k - 31) << k;
            sawRest++;
        } else if (k <= 244) {
            EXPECT_EQ(s.noticeX, 40 * (k - 211)) << k;
            EXPECT_EQ(s.noticeCounter, 180) << k;
        }
        // While the banner shows, the fade is held at 245. Each frame draws the dark layer at
        // alpha 55, then the banner at y 280 with no blend mode.
        if (k <= 244) {
            ASSERT_EQ(s.noticeActive, 1) << k;
            EXPECT_EQ(game.sceneFade, 245) << k;
            // The faint dark layer, then the banner over it.
            const RecDraw& dim = DrawOf(assets.black);
            EXPECT_EQ(dim.blendMode, DX_BLENDMODE_ALPHA);
            EXPECT_EQ(dim.blendParam, 55);
            EXPECT_EQ(dim.trans, FALSE);
            // The banner is searched from the dark layer's index, so it must be drawn after that
            // layer.
            const int banner = RecFindDraw(assets.informUnlockChap, RecFindDraw(assets.black));
            ASSERT_GE(banner, 0) << k;
            EXPECT_EQ(RecDrawAt(banner).x, float(s.noticeX));
            EXPECT_EQ(RecDrawAt(banner).y, 280.0f);
            EXPECT_EQ(RecDrawAt(banner).blendMode, DX_BLENDMODE_NOBLEND);
        }
        // From frame 2 to 245 neither click has any effect: no hover, no sound, same scene and
        // page.
        if (k >= 2 && k <= 245) {
            EXPECT_EQ(s.chapterHover, CHAPTER_NO_HOVER) << k;
            EXPECT_FALSE(Requested(SE_HIT)) << k;
            EXPECT_FALSE(Requested(SE_GO)) << k;
            EXPECT_FALSE(Requested(SE_BACK)) << k;
            EXPECT_EQ(game.scene, SCENE_STORY_SELECT) << k;
            EXPECT_EQ(storyPage, 0) << k;
        }
    }
    EXPECT_EQ(sawRest, 179);
    // It ends on frame 245 (nothing drawn, the fade climbs to 250) and the screen takes
    // input again on frame 246.
    EXPECT_EQ(storySelect.noticeActive, 0);
    EXPECT_EQ(game.sceneFade, 255);
    // The pointer has rested on tile 1 since frame 100, so the first frame that takes input hovers
    // it and plays SE_HIT.
    EXPECT_EQ(storySelect.chapterHover, 1);
    EXPECT_TRUE(Requested(SE_HIT));
    EXPECT_EQ(RecCountDrawsOf(assets.informUnlockChap), 0);
}

// Starting from fade 0, a pending unlock is neither applied nor announced until the fade reaches
// 255.
TEST_F(StoryTest, UnlocksAreAnnouncedOnlyOnceTheScreenIsFullyShown) {
    ShowScene(SCENE_STORY_SELECT, 0, 5, 5);
    save.storyMissionUncleared[3] = 0;  // chapter 2 opens
    // After 50 frames the fade is still below 255, and chapterLocked[2] still being 1 shows the
    // unlock is not yet applied.
    Frames(50);
    EXPECT_EQ(storySelect.noticeActive, 0);
    EXPECT_EQ(save.chapterLocked[2], 1);
    // Frame 51 reaches 255: the unlock is applied and the banner starts, already one 40 step in at
    // 1240.
    Frame();
    EXPECT_EQ(save.chapterLocked[2], 0);
    EXPECT_EQ(storySelect.noticeActive, 1);
    EXPECT_EQ(storySelect.noticeX, 1240);
}

}  // namespace
