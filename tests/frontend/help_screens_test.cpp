// The help page and the achievements board: the icons against the earned flags, the
// fade-in without icons, the music and the way back.

#include <cstring>

#include "app/scenes.h"
#include "frontend/help_screens.h"
#include "frontend/menu_screens_fixture.h"
#include "support/alloc_counter.h"

namespace {

using HelpScreensTest = MenuScreenTest;

TEST_F(HelpScreensTest, BoardShowsTheIconOfEachEarnedAchievementInItsSlot) {
    // Slot positions form two columns (x 15 and 649) of five rows spaced 115 apart from y 79, so
    // slot k sits in column k / 5 and row k % 5; slot 7, for example, is at (649, 309).
    const int x[10] = {15, 15, 15, 15, 15, 649, 649, 649, 649, 649};
    const int y[10] = {79, 194, 309, 424, 539, 79, 194, 309, 424, 539};
    struct Case {
        const char* name;
        // A nonzero flag means locked. The array is copied byte for byte over
        // save.achievementLocked, so it covers the first ten flags.
        uint8_t locked[10];
    };
    const Case cases[] = {
        {"fresh save", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"every one", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"some", {0, 1, 1, 0, 1, 1, 0, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memcpy(save.achievementLocked, c.locked, sizeof c.locked);
        ShowScene(SCENE_ACHIEVEMENTS);
        Frame();
        EXPECT_TRUE(DrawnAt(assets.aaBb[0], 0, 0));
        EXPECT_TRUE(DrawnAt(assets.achieveTable, 0, 0));
        for (int k = 0; k < 10; ++k) {
            // An unlocked icon is drawn exactly once and a locked one not at all.
            EXPECT_EQ(RecCountDrawsOf(assets.achievementIcon[k]), c.locked[k] ? 0 : 1) << k;
            if (!c.locked[k]) {
                EXPECT_TRUE(DrawnAt(assets.achievementIcon[k], x[k], y[k])) << k;
                // A later draw index means the icon lies over the table.
                EXPECT_GT(RecFindDraw(assets.achievementIcon[k]), RecFindDraw(assets.achieveTable));
            }
        }
    }
}

TEST_F(HelpScreensTest, IconsOnlyAtFullBrightnessAndMusicOnceShown) {
    // With every flag cleared, all icons are earned, so icon 0 shows exactly when icons are drawn
    // at all.
    std::memset(save.achievementLocked, 0, sizeof save.achievementLocked);
    for (int scene : {SCENE_ACHIEVEMENTS, SCENE_HELP}) {
        SCOPED_TRACE(scene);
        // Stopping the config track first lets each scene's music request be seen, because a track
        // that is already playing is not requested again.
        StopSoundMem(sound.musicSlot[MUSIC_CONFIG]);
        // Starting from fade 0, the screen takes 51 frames to reach full brightness.
        ShowScene(scene, 0);
        for (int frame = 1; frame <= 50; ++frame) {
            Frame();
            EXPECT_EQ(RecCountDrawsOf(assets.achievementIcon[0]), 0);
            EXPECT_FALSE(MusicRequested(MUSIC_CONFIG));
        }
        Frame();
        EXPECT_EQ(game.sceneFade, 255);
        EXPECT_TRUE(MusicRequested(MUSIC_CONFIG));
        // The bool converts to a count of 1 or 0.
        EXPECT_EQ(RecCountDrawsOf(assets.achievementIcon[0]), scene == SCENE_ACHIEVEMENTS);
        EXPECT_EQ(RecCountDrawsOf(assets.helpScreen), scene == SCENE_HELP);
        Frame();
        EXPECT_FALSE(MusicRequested(MUSIC_CONFIG)) << "playing already";
    }
}

TEST_F(HelpScreensTest, BackButtonOrRightClickReturnsToTheTitle) {
    for (int scene : {SCENE_ACHIEVEMENTS, SCENE_HELP}) {
        for (bool right : {true, false}) {
            SCOPED_TRACE(testing::Message() << scene << " right " << right);
            // The fade starts near full, so within the next two frames the screen is shown and the
            // back button under the pointer is hovered.
            ShowScene(scene, 245, 80, 680);
            Frames(2);
            EXPECT_TRUE(Requested(SE_HIT));  // the back button's hover once shown
            EXPECT_TRUE(DrawnAt(assets.buttonCommonEffect[3], 10, 644));
            RecSetButtons(right ? MOUSE_INPUT_RIGHT : MOUSE_INPUT_LEFT);
            Frame();
            // Releasing the button keeps the next case from starting with it held.
            RecSetButtons(0);
            EXPECT_EQ(game.scene, SCENE_TITLE);
            EXPECT_EQ(game.sceneFade, 0);
            EXPECT_TRUE(Requested(SE_BACK));
        }
    }
    // During the fade-in a right click does nothing.
    ShowScene(SCENE_HELP, 100);
    // At fade 100 the screen is still fading in.
    RightClickFrame();
    EXPECT_EQ(game.scene, SCENE_HELP);
    EXPECT_FALSE(Requested(SE_BACK));
}

TEST_F(HelpScreensTest, FramesAllocateNothing) {
    std::memset(save.achievementLocked, 0, sizeof save.achievementLocked);
    AllocCounterStart();
    for (int scene : {SCENE_ACHIEVEMENTS, SCENE_HELP}) {
        // The 20 frames cover the end of the fade-in and the shown screen with the back button
        // hovered, so both paths are counted.
        ShowScene(scene, 200, 80, 680);
        for (int i = 0; i < 20; ++i)
            RunFrame();
    }
    EXPECT_EQ(AllocCounterStop(), 0u);
}

}  // namespace
