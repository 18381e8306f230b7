// The config screen: the volume cells and their strict edges, the settings they store and
// how they reach the playing music, the sensitivity arrows and digits, the noise option,
// the way back.

#include <utility>
#include <vector>

#include "app/scenes.h"
#include "frontend/menu_screens_fixture.h"
#include "support/alloc_counter.h"

namespace {

class ConfigTest : public MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        save.musicVolume = 50;
        save.soundVolume = 50;
        save.masterVolume = 125;
        save.mouseSensitivity = 1.0f;
        save.dNoiseEnabled = 1;
        ShowScene(SCENE_CONFIG);
    }
    // Handles drawn at each cell of a row this frame: 0 empty, 1 lit, 2 zero mark, as a
    // bit set per cell (several can be drawn on one cell).
    static std::vector<int> RowCells(int y) {
        std::vector<int> cells(11, 0);
        for (int i = 0; i < RecDrawCount(); ++i) {
            const RecDraw& d = RecDrawAt(i);
            if (d.y != float(y))
                continue;
            const int cell = (int(d.x) - 240) / 35;
            if (cell < 0 || cell > 10 || int(d.x) != 240 + 35 * cell)
                continue;
            if (d.handle == assets.vol0)
                cells[cell] |= 1;
            if (d.handle == assets.vol1)
                cells[cell] |= 2;
            if (d.handle == assets.vol2)
                cells[cell] |= 4;
        }
        return cells;
    }
    static std::vector<std::pair<int, int>> SensDigits() {
        return DigitsDrawn(assets.number50x150, 500);
    }
};

TEST_F(ConfigTest, VolumeCellsStoreTheirValueAndSound) {
    struct Row {
        int y;
        int32_t* field;
        int step;
        int effect;  // -1: none
    };
    const Row rows[] = {
        {320, &save.musicVolume, 10, -1},
        {407, &save.soundVolume, 10, SE_GLASS},
        {494, &save.masterVolume, 25, SE_LS_HIT},
    };
    for (const Row& r : rows) {
        for (int i : {0, 1, 4, 10}) {
            SCOPED_TRACE(testing::Message() << "row " << r.y << " cell " << i);
            Point(240 + 35 * i + 15, r.y + 28);
            Click();
            EXPECT_EQ(*r.field, r.step * i);
            EXPECT_EQ(Requested(SE_GLASS), r.effect == SE_GLASS);
            EXPECT_EQ(Requested(SE_LS_HIT), r.effect == SE_LS_HIT);
            // The next frame draws the row: cells 1..i lit, the zero mark only at 0.
            Frame();
            const std::vector<int> cells = RowCells(r.y);
            for (int c = 0; c <= 10; ++c) {
                int want = 1;
                if (c >= 1 && c <= i)
                    want |= 2;
                if (c == 0 && i == 0)
                    want |= 4;
                EXPECT_EQ(cells[c], want) << "cell " << c;
            }
        }
    }
}

TEST_F(ConfigTest, CellBordersAreOutside) {
    struct Case {
        int x, y;
    };
    // Cell 3 of the music row spans 345..375 x 320..376.
    const Case cases[] = {{345, 340}, {375, 340}, {360, 320}, {360, 376}, {380, 340}};
    for (const Case& c : cases) {
        save.musicVolume = 70;
        Point(c.x, c.y);
        Click();
        EXPECT_EQ(save.musicVolume, 70) << c.x << "," << c.y;
    }
    Point(346, 321);
    Click();
    EXPECT_EQ(save.musicVolume, 30);
}

TEST_F(ConfigTest, VolumesReachThePlayingMusicAndTheClickSound) {
    // The config music plays once the screen is shown.
    ShowScene(SCENE_CONFIG, 0);
    Frames(50);
    EXPECT_FALSE(MusicRequested(MUSIC_CONFIG));
    Frame();
    EXPECT_TRUE(MusicRequested(MUSIC_CONFIG));
    const SoundHandle music = sound.musicSlot[MUSIC_CONFIG];
    EXPECT_EQ(CheckSoundMem(music), 1);
    EXPECT_EQ(RecSoundVolume(music), 62);  // 50 x 125 / 100

    // Music cell 8: heard from the next frame.
    Point(240 + 35 * 8 + 15, 340);
    Click();
    EXPECT_EQ(RecSoundVolume(music), 62);
    Frame();
    EXPECT_EQ(RecSoundVolume(music), 100);  // 80 x 125 / 100
    // Overall cell 4 (100 percent) plays the music at its own volume.
    Point(240 + 35 * 4 + 15, 520);
    Click();
    Frame();
    EXPECT_EQ(save.masterVolume, 100);
    EXPECT_EQ(RecSoundVolume(music), 80);
    // The sound row's click already plays at the new effect volume.
    Point(240 + 35 * 3 + 15, 430);
    Click();
    int glass = -1;
    for (int i = 0; i < RecSoundCount(); ++i) {
        const RecSound& s = RecSoundAt(i);
        if (s.op == REC_DUPLICATE && s.source == sound.effectSlot[SE_GLASS])
            glass = s.handle;
    }
    ASSERT_NE(glass, -1);
    EXPECT_EQ(RecSoundVolume(glass), 30);
    Frame();
    EXPECT_EQ(RecSoundVolume(sound.effectSlot[SE_HEARTBEAT]), 30);
    EXPECT_EQ(CheckSoundMem(music), 1) << "the running track is not restarted";
}

TEST_F(ConfigTest, SensitivityArrowsStepAndDigitsFollow) {
    struct Case {
        float start;
        int arrowX;
        float stored;  // after the next frame's clamp
        int percent;
    };
    const double step = double(0.01f);
    const Case cases[] = {
        {1.5f, 1174 + 18, float(double(1.5f) + step), 150},  // 1.51 stored just below
        {1.5f, 840 + 18, float(double(1.5f) - step), 149},
        {2.0f, 1174 + 18, 2.0f, 200},  // at the top: the click sounds, the value stays
        {0.1f, 840 + 18, 0.1f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " at " << c.arrowX);
        save.mouseSensitivity = c.start;
        Point(c.arrowX, 586);
        Click();
        EXPECT_TRUE(Requested(SE_LS_HIT));
        Frame();
        EXPECT_EQ(save.mouseSensitivity, c.stored);
        EXPECT_EQ(input.sensitivityPercent, c.percent);
    }
    // Digits of the value: three, two or one columns.
    struct Digits {
        int percent;
        std::vector<std::pair<int, int>> drawn;
    };
    const Digits digits[] = {
        {150, {{950, 1}, {1000, 5}, {1050, 0}}},
        {75, {{975, 7}, {1025, 5}}},
        {5, {{1000, 5}}},
    };
    for (const Digits& d : digits) {
        RecClearLogs();
        input.sensitivityPercent = d.percent;
        DrawConfig();
        EXPECT_EQ(SensDigits(), d.drawn) << d.percent;
    }
    // No notice on this screen after a change.
    EXPECT_GT(input.sensitivityNoticeFrames, 0);
    Frame();
    for (int i = 0; i < RecDrawCount(); ++i)
        EXPECT_NE(RecDrawAt(i).op, REC_DRAW_STRING);
}

TEST_F(ConfigTest, ArrowHighlightFollowsThePreviousFramesHoverWithStrictEdges) {
    struct Case {
        int x, y, hover;
    };
    const Case cases[] = {
        {841, 552, 0}, {875, 620, 0},  {840, 586, 2},  {876, 586, 2},  {858, 551, 2},
        {858, 621, 2}, {1175, 552, 1}, {1209, 620, 1}, {1174, 586, 2}, {1210, 586, 2},
    };
    for (const Case& c : cases) {
        Point(c.x, c.y);
        Frame();
        EXPECT_EQ(configScreen.sensArrowHover, c.hover) << c.x << "," << c.y;
        Frame();  // drawn from the previous frame's hover
        EXPECT_EQ(DrawnAt(assets.mSensHitButton[0], 840, 551), c.hover == 0);
        EXPECT_EQ(DrawnAt(assets.mSensHitButton[1], 1174, 551), c.hover == 1);
    }
    // Not on the first fully shown frame.
    ShowScene(SCENE_CONFIG, 250, 858, 586);
    Frame();
    EXPECT_EQ(RecCountDrawsOf(assets.mSensHitButton[0]), 0);
    Frame();
    EXPECT_EQ(RecCountDrawsOf(assets.mSensHitButton[0]), 1);
}

TEST_F(ConfigTest, NoiseOptionCells) {
    struct Case {
        int x, y;
        int before, after;
        bool sound;
    };
    const Case cases[] = {
        {1085, 288, 1, 0, true},                             // off cell
        {1155, 288, 0, 1, true},                             // on cell
        {1155, 288, 1, 1, true},                             // the same choice again still clicks
        {1070, 288, 1, 1, false},                            // border pixels are outside
        {1170, 288, 1, 1, false}, {1120, 288, 1, 1, false},  // between the cells
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        save.dNoiseEnabled = uint8_t(c.before);
        Point(c.x, c.y);
        Click();
        EXPECT_EQ(save.dNoiseEnabled, c.after);
        EXPECT_EQ(Requested(SE_LS_HIT), c.sound);
    }
    // Label and marker per value; any other value draws neither.
    struct Draw {
        uint8_t value;
        int label;  // -1 none
        int markerHandle, markerX;
    };
    const Draw draws[] = {{0, 0, assets.vol2, 1070}, {1, 1, assets.vol1, 1140}, {7, -1, -1, 0}};
    for (const Draw& d : draws) {
        save.dNoiseEnabled = d.value;
        Point(640, 100);
        Frame();
        EXPECT_EQ(DrawnAt(assets.dNoiseButton[0], 788, 242), d.label == 0) << int(d.value);
        EXPECT_EQ(DrawnAt(assets.dNoiseButton[1], 788, 242), d.label == 1) << int(d.value);
        EXPECT_EQ(DrawnAt(assets.vol2, 1070, 260), d.value == 0);
        EXPECT_EQ(DrawnAt(assets.vol1, 1140, 260), d.value == 1);
    }
}

TEST_F(ConfigTest, BackReturnsToTheTitleAndKeepsTheSettingsInMemory) {
    Point(240 + 35 * 2 + 15, 340);
    Click();
    ASSERT_EQ(save.musicVolume, 20);
    for (bool right : {true, false}) {
        ShowScene(SCENE_CONFIG, FADE_SHOWN, 80, 680);
        Frame();
        if (right)
            RecSetButtons(MOUSE_INPUT_RIGHT);
        else
            RecSetButtons(MOUSE_INPUT_LEFT);
        Frame();
        RecSetButtons(0);
        EXPECT_EQ(game.scene, SCENE_TITLE);
        EXPECT_EQ(game.sceneFade, 0);
        EXPECT_TRUE(Requested(SE_BACK));
    }
    EXPECT_EQ(save.musicVolume, 20);
}

TEST_F(ConfigTest, HandEditedVolumesLightAtMostTheWholeRow) {
    save.musicVolume = 2000000000;
    save.soundVolume = -30;
    Frame();
    std::vector<int> full(11, 3);
    full[0] = 1;
    EXPECT_EQ(RowCells(320), full);
    EXPECT_EQ(RowCells(407), std::vector<int>(11, 1));
    EXPECT_EQ(RecSoundVolume(sound.musicSlot[MUSIC_CONFIG]), 255);
}

TEST_F(ConfigTest, FramesAllocateNothing) {
    AllocCounterStart();
    for (int i = 0; i < 30; ++i) {
        Point(i % 2 ? 858 : 1085, i % 2 ? 586 : 288);
        RecSetButtons(i % 3 == 0 ? MOUSE_INPUT_LEFT : 0);
        RunFrame();
    }
    RecSetButtons(0);
    EXPECT_EQ(AllocCounterStop(), 0u);
}

}  // namespace
