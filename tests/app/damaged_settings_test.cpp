// Settings from a damaged or hand-edited Save.dat: volumes and sensitivity far outside
// their ranges are worked out without overflow and kept to what the platform takes.

#include <climits>

#include "frontend/widgets_fixture.h"

namespace {

using DamagedSettingsTest = FrontendTest;

TEST_F(DamagedSettingsTest, VolumesStayOnThePlatformScale) {
    struct Case {
        int volume, master, out;
    };
    const Case cases[] = {
        {100, 250, 250},  // the largest valid setting, unchanged
        {50, 125, 62},           {70, 100, 70},         {0, 250, 0},
        {2000000000, 250, 255},  // the product would overflow a 32-bit int
        {INT_MAX, INT_MAX, 255}, {INT_MIN, INT_MAX, 0}, {-50, 125, 0},
        {100, -25, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " x " << c.master);
        EXPECT_EQ(PlatformVolume(c.volume, c.master), c.out);

        // Where the game uses them: the music and heartbeat volumes, a new effect voice,
        // the loading screen's two sounds.
        save.musicVolume = c.volume;
        save.soundVolume = c.volume;
        save.masterVolume = c.master;
        RecClearLogs();
        ApplyMusicVolume();
        EXPECT_EQ(RecSoundVolume(sound.musicSlot[MUSIC_TITLE]), c.out);
        EXPECT_EQ(RecSoundVolume(sound.effectSlot[SE_HEARTBEAT]), c.out);
        RequestEffect(SE_GO);
        UpdateSound();
        int voice = -1;
        for (int i = 0; i < RecSoundCount(); ++i) {
            if (RecSoundAt(i).op == REC_DUPLICATE)
                voice = RecSoundAt(i).handle;
        }
        ASSERT_NE(voice, -1);
        EXPECT_EQ(RecSoundVolume(voice), c.out);
        LoadLoadingScreenAssets();
        EXPECT_EQ(RecSoundVolume(assets.lsSe00), c.out);
        EXPECT_EQ(RecSoundVolume(assets.lsSe01), c.out);
    }
}

TEST_F(DamagedSettingsTest, HugeSensitivityPutsTheAimAtTheScreenEdge) {
    struct Case {
        float sensitivity;
        int toX, toY;
        int aimX, aimY;
        float stored;
    };
    const Case cases[] = {
        {3.0e38f, 700, 300, 1280, 0, 2.0f},
        {-3.0e38f, 700, 300, 0, 720, 0.1f},
        {1.0e12f, 640, 361, 640, 720, 2.0f},  // no motion on x, one pixel down on y
        {5.0e9f, 639, 360, 0, 360, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sensitivity);
        game.scene = SCENE_TITLE;
        save.mouseSensitivity = c.sensitivity;
        input.mouseX = 640;
        input.mouseY = 360;
        RecSetPointer(c.toX, c.toY);
        UpdateAim();
        ReadMouse();
        EXPECT_EQ(input.mouseX, c.aimX);
        EXPECT_EQ(input.mouseY, c.aimY);
        // The first aim update also brings the value back into range.
        EXPECT_EQ(save.mouseSensitivity, c.stored);
    }
}

}  // namespace
