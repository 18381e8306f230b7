// The loading screen: percentage, digits, bar, lamps with their sound, the hold after
// the last load, the fades and the hand-over to the logos.

#include <string>
#include <vector>

#include "frontend/widgets_fixture.h"

namespace {

class LoadingTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        game.loadTotal = 350;
    }

    // Digits drawn this frame as (x, digit) pairs, in drawing order.
    static std::vector<std::pair<int, int>> DrawnDigits() {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < RecDrawCount(); ++i) {
            const RecDraw& d = RecDrawAt(i);
            for (int digit = 0; digit < 10; ++digit) {
                if (d.handle == assets.lsNumber[digit]) {
                    EXPECT_EQ(d.y, 336);
                    EXPECT_EQ(d.trans, TRUE);
                    out.push_back({int(d.x), digit});
                }
            }
        }
        return out;
    }
    // Cell drawn for lamp i (0..5), -1 when none.
    static int LampCell(int lamp) {
        const float y = lamp < 5 ? 120.0f + 100.0f * lamp : 620.0f;
        for (int i = 0; i < RecDrawCount(); ++i) {
            const RecDraw& d = RecDrawAt(i);
            if (d.x != 840.0f || d.y != y)
                continue;
            if (d.handle == assets.lsConnecter[0])
                return 0;
            if (d.handle == assets.lsConnecter[1])
                return 1;
        }
        return -1;
    }
    int DonePlays() const { return CountSoundOps(REC_PLAY, assets.lsSe01); }
};

TEST_F(LoadingTest, PercentFromPendingLoadsIncludingSmallTotals) {
    struct Case {
        int pending, total, percent;
    };
    const Case cases[] = {
        {350, 350, -16},  // 350 / 3: the count starts below zero
        {175, 350, 42},
        {4, 350, 99},
        {3, 350, 99},
        {2, 350, 100},
        {0, 350, 100},
        {1000, 1000, 0},
        {500, 1000, 50},
        // Fewer than 100 queued loads: counted as an exact share.
        {50, 50, 0},
        {25, 50, 50},
        {1, 50, 98},
        {0, 50, 100},
        {1, 99, 99},
        {1, 1, 0},
        {0, 1, 100},
        // Nothing queued: each pending load is one percent.
        {0, 0, 100},
        {3, 0, 97},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadingPercentFor(c.pending, c.total), c.percent)
            << c.pending << " of " << c.total;
    }
}

TEST_F(LoadingTest, DigitsRightAlignedWithNinetyNineWhileLoadsRemain) {
    using Digits = std::vector<std::pair<int, int>>;
    struct Case {
        int percent, pending;
        Digits digits;
    };
    const Case cases[] = {
        {-16, 350, {{277, 0}}},
        {0, 10, {{277, 0}}},
        {7, 10, {{277, 7}}},
        {42, 10, {{245, 4}, {277, 2}}},
        {99, 3, {{245, 9}, {277, 9}}},
        {100, 2, {{245, 9}, {277, 9}}},
        {100, 0, {{213, 1}, {245, 0}, {277, 0}}},
    };
    for (const Case& c : cases) {
        RecClearLogs();
        RecSetPendingLoads(c.pending);
        loadingScreen.loadPercent = c.percent;
        DrawLoadingPercent();
        EXPECT_EQ(DrawnDigits(), c.digits) << "percent " << c.percent;
    }
}

TEST_F(LoadingTest, BarIsSixColumnsPerPercentAndAbsentBelowOne) {
    const int cases[][2] = {{-16, 0}, {0, 0}, {1, 6}, {50, 300}, {100, 600}};
    for (const auto& c : cases) {
        RecClearLogs();
        loadingScreen.loadPercent = c[0];
        DrawLoadingBar();
        ASSERT_EQ(RecCountDrawsOf(assets.lsBar), c[1]) << "percent " << c[0];
        for (int i = 0; i < c[1]; ++i) {
            EXPECT_EQ(RecDrawAt(i).x, 143.0f + i);
            EXPECT_EQ(RecDrawAt(i).y, 440.0f);
        }
    }
}

TEST_F(LoadingTest, LampsFollowThePercentAndSoundOnEveryChangeBothWays) {
    struct Step {
        int percent;
        int lit;    // lamps lit
        int plays;  // LS_se01 plays in this call
    };
    const Step steps[] = {
        {0, 0, 0},  {15, 0, 0},  {16, 1, 1}, {31, 1, 0}, {32, 2, 1},
        {80, 5, 3}, {100, 5, 0}, {47, 2, 3}, {-5, 0, 2}, {64, 4, 4},
    };
    for (const Step& s : steps) {
        RecClearLogs();
        loadingScreen.loadPercent = s.percent;
        DrawLoadingLamps();
        EXPECT_EQ(DonePlays(), s.plays) << "percent " << s.percent;
        for (int lamp = 0; lamp < 5; ++lamp) {
            EXPECT_EQ(LampCell(lamp), lamp < s.lit ? 1 : 0)
                << "percent " << s.percent << " lamp " << lamp;
        }
    }
}

TEST_F(LoadingTest, DoneLampLitFromTheFirstFrameAfterTheLastLoad) {
    const int cases[][2] = {{90, 0}, {89, 1}, {1, 1}, {-3, 1}};
    for (const auto& c : cases) {
        RecClearLogs();
        loadingScreen.loadHoldTimer = c[0];
        DrawLoadingLamps();
        EXPECT_EQ(LampCell(5), c[1]) << "hold " << c[0];
    }
}

// Nothing pending from the first frame: black for three frames, shown from the 14th,
// the done sound on the second frame, a hold, a 26-frame fade-out, then the logos.
TEST_F(LoadingTest, NothingPendingStillHoldsAndFadesBeforeTheLogos) {
    RecSetPendingLoads(0);
    std::vector<int> fades;
    int doneSoundFrame = -1, endFrame = -1;
    for (int frame = 1; frame <= 200 && endFrame < 0; ++frame) {
        Frame();
        fades.push_back(game.sceneFade);
        // The five lamps light on frame 1; afterwards every LS_se01 is the done sound.
        if (frame > 1 && DonePlays() > 0) {
            EXPECT_EQ(doneSoundFrame, -1) << "done sound twice";
            doneSoundFrame = frame;
        }
        if (game.loading == 0) {
            endFrame = frame;
            EXPECT_EQ(CountSoundOps(REC_PLAY, assets.lsSe00), 1);
            EXPECT_EQ(game.sceneFade, 0);
            EXPECT_EQ(loadingScreen.loadHoldTimer, 90);
        } else {
            EXPECT_EQ(CountSoundOps(REC_PLAY, assets.lsSe00), 0);
        }
    }
    EXPECT_EQ(doneSoundFrame, 2);
    EXPECT_EQ(fades[0], -65);
    EXPECT_EQ(fades[2], -15);  // third frame still black
    EXPECT_EQ(fades[3], 10);
    EXPECT_EQ(fades[12], 235);
    EXPECT_EQ(fades[13], 255);  // fully shown from the 14th frame
    EXPECT_EQ(fades[88], 255);  // the 89th frame still holds
    EXPECT_EQ(fades[89], 245);  // then 10 down per frame
    EXPECT_EQ(endFrame, 90 + 25);
    EXPECT_EQ(game.scene, SCENE_LOGO);
}

TEST_F(LoadingTest, EndAppliesMusicVolumeAndLogosRunNextFrame) {
    save.musicVolume = 80;
    save.masterVolume = 125;
    RecSetPendingLoads(0);
    while (game.loading)
        Frame();
    EXPECT_EQ(RecSoundVolume(sound.musicSlot[MUSIC_TITLE]), 100);
    EXPECT_EQ(CountSoundOps(REC_VOLUME, sound.musicSlot[MUSIC_SILENT]), 0);
    EXPECT_EQ(titleState.logoIndex, 0);
    Frame();
    EXPECT_EQ(game.sceneFade, 2);  // the first logo's fade-in began
    EXPECT_EQ(RecCountDrawsOf(assets.logo[0]), 1);
    EXPECT_EQ(RecCountDrawsOf(assets.lsBackGround), 0);
}

TEST_F(LoadingTest, HoldRestartsWhileLoadsRemainAndPercentRises) {
    // 350 queued; the loads finish over a few frames.
    const int pending[] = {350, 350, 200, 3, 2, 1, 0};
    int lastPercent = -1000;
    for (int p : pending) {
        RecSetPendingLoads(p);
        Frame();
        EXPECT_GE(loadingScreen.loadPercent, lastPercent);
        lastPercent = loadingScreen.loadPercent;
        if (p > 0) {
            EXPECT_EQ(loadingScreen.loadHoldTimer, 90);
        }
    }
    EXPECT_EQ(loadingScreen.loadHoldTimer, 89);
    // A load that appears again during the hold (never with these assets) restarts it.
    RecSetPendingLoads(1);
    Frame();
    EXPECT_EQ(loadingScreen.loadHoldTimer, 90);
    EXPECT_EQ(game.loading, 1);
}

TEST_F(LoadingTest, SmallTotalRunsAndEnds) {
    game.loadTotal = 40;
    const int pending[] = {40, 30, 10, 0};
    for (int p : pending) {
        RecSetPendingLoads(p);
        Frame();
    }
    EXPECT_EQ(loadingScreen.loadPercent, 100);
    int frames = 0;
    while (game.loading && frames < 500) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(game.loading, 0);
}

TEST_F(LoadingTest, CloseAndEscapeAreIgnoredWhileLoading) {
    RecSetPendingLoads(100);
    RecPressClose();
    RecSetKey(KEY_ESCAPE, true);
    Frame();
    EXPECT_EQ(game.paused, 0);
    EXPECT_EQ(game.quitPromptOpen, 0);
}

// The fade overlay comes with the loading screen's own pictures, not with the queued
// catalogue, so the loading screen can start black and fade in from its first frame.
TEST_F(LoadingTest, FadeOverlayIsLoadedAtOnceWithTheLoadingScreen) {
    assets = Assets{};
    LoadLoadingScreenAssets();
    const ImageHandle black = assets.black;
    ASSERT_GE(black, 0);
    EXPECT_TRUE(std::string(RecImagePath(black)).ends_with("Black.png"));
    SetUseASyncLoadFlag(TRUE);
    LoadImages();
    SetUseASyncLoadFlag(FALSE);
    EXPECT_EQ(assets.black, black) << "queued a second time";

    // The first loading frame is drawn black over the background.
    game.loading = 1;
    game.sceneFade = -90;
    RecSetPendingLoads(300);
    Frame();
    const int bg = RecFindDraw(assets.lsBackGround);
    const int overlay = RecFindDraw(black);
    ASSERT_GE(bg, 0);
    ASSERT_GT(overlay, bg);
    EXPECT_GE(RecDrawAt(overlay).blendParam, 255);
}

}  // namespace
