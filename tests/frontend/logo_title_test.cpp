// The logo sequence's timing and the title menu's layouts, hover, actions, music and
// emblem, run through the main loop.

#include <cmath>

#include "app/scenes.h"
#include "battle/battle_state.h"
#include "frontend/widgets_fixture.h"
#include "support/alloc_counter.h"

extern int storyPage;

namespace {

// ---- Logos -------------------------------------------------------------------

class LogoTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        // As the loading screen leaves it.
        ShowScene(SCENE_LOGO, 0);
    }
    // Frames until the title scene is selected (at most `limit`).
    int FramesToTitle(int pressFrame = -1, int limit = 2000) {
        for (int frame = 1; frame <= limit; ++frame) {
            if (frame == pressFrame) {
                KeyFrame(KEY_SPACE);
            } else {
                Frame();
            }
            if (game.scene == SCENE_TITLE)
                return frame;
        }
        return -1;
    }
};

TEST_F(LogoTest, ThreeLogosTake894FramesWithoutInput) {
    Point(100, 100);
    int drawn[3] = {};
    for (int frame = 1; frame <= 894; ++frame) {
        EXPECT_EQ(game.scene, SCENE_LOGO) << frame;
        Frame();
        for (int i = 0; i < 3; ++i)
            drawn[i] += RecCountDrawsOf(assets.logo[i]);
        if (frame == 128) {
            EXPECT_EQ(titleState.logoHold, 119);
        }
        if (frame == 128 + 119) {
            EXPECT_EQ(titleState.logoHold, 0);
        }
        if (frame == 298) {
            EXPECT_EQ(titleState.logoIndex, 1);
            EXPECT_EQ(game.sceneFade, 0);
            EXPECT_EQ(titleState.logoHold, 120);
        }
    }
    // The frame that ends a fade-out already draws the next logo (black under the
    // overlay); the last one switches to the title and draws none.
    EXPECT_EQ(drawn[0], 297);
    EXPECT_EQ(drawn[1], 298);
    EXPECT_EQ(drawn[2], 298);
    EXPECT_EQ(game.scene, SCENE_TITLE);
    EXPECT_EQ(game.sceneFade, 0);
    EXPECT_EQ(titleState.logoIndex, 3);
    // The title opens with the cursor in the middle.
    EXPECT_EQ(input.mouseX, 640);
    EXPECT_EQ(input.mouseY, 360);
    EXPECT_EQ(RecWindow().lastSetPointX, 640);
    EXPECT_EQ(RecWindow().lastSetPointY, 360);
}

TEST_F(LogoTest, SpaceHurriesOnlyTheSecondAndThirdFadeIns) {
    struct Case {
        int pressFrame;
        int titleFrame;
    };
    // A press on the k-th frame of a fade-in ends it on frame k + 1 instead of 128.
    const Case cases[] = {
        {10, 894},                       // first logo: cannot be hurried
        {298 + 10, 894 - (128 - 11)},    // second logo's fade-in
        {596 + 100, 894 - (128 - 101)},  // third logo's fade-in
        {128 + 50, 894},                 // during the first hold
        {298 + 200, 894},                // during the second hold
        {298 + 250, 894},                // during the second fade-out
    };
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(FramesToTitle(c.pressFrame), c.titleFrame) << "press at " << c.pressFrame;
    }
}

TEST_F(LogoTest, LeftClickAlsoHurriesAndTheLoadingSoundIsStopped) {
    Frames(298);
    ASSERT_EQ(titleState.logoIndex, 1);
    EXPECT_EQ(CountSoundOps(REC_STOP, assets.lsSe00), 1);
    ClickFrame();
    EXPECT_EQ(game.sceneFade, 255);
    EXPECT_EQ(titleState.logoHold, 120);
    Frame();
    EXPECT_EQ(titleState.logoHold, 119);
}

// ---- Title -------------------------------------------------------------------

class TitleTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        ShowScene(SCENE_TITLE);
    }
    // A point well inside row r's hit box.
    static void PointAtRow(int row) { Point(43 + 10, TitleRowY(row) + 10); }
    // The title routine alone on this frame's input; its requests stay unprocessed.
    static void TitleFrame() {
        RecClearLogs();
        std::memset(sound.effectRequest, 0, sizeof sound.effectRequest);
        ReadMouse();
        SnapshotKeyboard();
        UpdateTitleScene();
    }
    int DrawnY(ImageHandle h) {
        const int i = RecFindDraw(h);
        return i < 0 ? -1 : int(RecDrawAt(i).y);
    }
};

TEST_F(TitleTest, SevenAndSixRowLayouts) {
    struct Layout {
        int locked;
        int rows;
        int buttons[7];
        int ys[7];
    };
    const Layout layouts[] = {
        {0, 7, {0, 1, 2, 3, 4, 5, 6}, {343, 395, 447, 499, 551, 603, 655}},
        {1, 6, {0, 1, 3, 4, 5, 6, -1}, {395, 447, 499, 551, 603, 655, -1}},
    };
    for (const Layout& l : layouts) {
        save.freeModeLocked = l.locked;
        Frame();
        ASSERT_EQ(TitleRowCount(), l.rows);
        for (int r = 0; r < l.rows; ++r) {
            const int b = l.buttons[r];
            EXPECT_EQ(TitleRowButton(r), b);
            EXPECT_EQ(DrawnY(assets.buttonTitleTable[b]), l.ys[r]);
            EXPECT_EQ(DrawnY(assets.buttonTitle[b]), l.ys[r]);
        }
        if (l.locked) {
            EXPECT_EQ(RecCountDrawsOf(assets.buttonTitle[TITLE_FREE]), 0);
        }
        // Hovering each row hovers its button, shifts its face and sounds once.
        for (int r = 0; r < l.rows; ++r) {
            PointAtRow(r);
            Frame();
            const int b = l.buttons[r];
            EXPECT_EQ(titleState.titleHover, b);
            EXPECT_TRUE(Requested(SE_HIT));
            const int face = RecFindDraw(assets.buttonTitle[b]);
            EXPECT_EQ(RecDrawAt(face).x, 0.0f);
            Frame();
            EXPECT_FALSE(Requested(SE_HIT));  // resting
        }
    }
}

TEST_F(TitleTest, HitBoxEdgesAreOutside) {
    save.freeModeLocked = 0;
    const int y = TitleRowY(2);
    struct Case {
        int x, y, hover;
    };
    const Case cases[] = {
        {43, y + 10, 7},
        {44, y + 10, 2},
        {43 + TITLE_HITBOX_W - 1, y + 10, 2},
        {43 + TITLE_HITBOX_W, y + 10, 7},
        {100, y, 7},  // the row above ends at y - 4, and y itself is outside row 2
        {100, y + 1, 2},
        {100, y + TITLE_HITBOX_H - 1, 2},
        {100, y + TITLE_HITBOX_H, 7},
    };
    for (const Case& c : cases) {
        Point(c.x, c.y);
        Frame();
        EXPECT_EQ(titleState.titleHover, c.hover) << c.x << "," << c.y;
    }
}

TEST_F(TitleTest, EveryButtonsAction) {
    struct Case {
        int locked;
        int row;
        int scene;
        int fade;
        int quitPrompt;
    };
    const Case cases[] = {
        {0, 1, SCENE_STORY_SELECT, 0, 0},
        {0, 2, SCENE_FREE_SELECT, 0, 0},
        {0, 3, SCENE_ACHIEVEMENTS, 0, 0},
        {0, 4, SCENE_CONFIG, 0, 0},
        {0, 5, SCENE_HELP, 0, 0},
        {0, 6, SCENE_TITLE, 255, 1},
        // Six rows: where free mode would be is the achievements button.
        {1, 2, SCENE_ACHIEVEMENTS, 0, 0},
        {1, 5, SCENE_TITLE, 255, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        save.freeModeLocked = c.locked;
        storyPage = 2;
        PointAtRow(c.row);
        TitleFrame();
        RecSetButtons(MOUSE_INPUT_LEFT);
        TitleFrame();
        EXPECT_TRUE(sound.effectRequest[SE_GO]) << "row " << c.row;
        EXPECT_EQ(game.scene, c.scene) << "row " << c.row;
        EXPECT_EQ(game.sceneFade, c.fade) << "row " << c.row;
        EXPECT_EQ(game.quitPromptOpen, c.quitPrompt) << "row " << c.row;
        if (c.scene == SCENE_STORY_SELECT) {
            EXPECT_EQ(storyPage, 0);
        }
    }
}

TEST_F(TitleTest, TutorialButtonStartsTheTutorialBattle) {
    PointAtRow(0);
    Frame();
    ClickFrame();
    EXPECT_TRUE(Requested(SE_GO));
    EXPECT_EQ(game.scene, SCENE_BATTLE);
    EXPECT_EQ(game.sceneFade, 0);
    EXPECT_EQ(battle.battleMap, 6);
    EXPECT_EQ(battle.battleCharacter, 8);
    EXPECT_EQ(battle.gameMode, 2);
    EXPECT_EQ(battle.spawnBudget, 25);
}

TEST_F(TitleTest, FadeInIgnoresClicksAndShowsNoHover) {
    game.sceneFade = 0;
    PointAtRow(1);
    for (int frame = 1; frame < 51; ++frame) {
        if (frame % 2) {
            ClickFrame();
        } else {
            Frame();
        }
        ASSERT_EQ(game.scene, SCENE_TITLE);
        EXPECT_FALSE(Requested(SE_HIT));
        EXPECT_FALSE(Requested(SE_GO));
        EXPECT_FALSE(MusicRequested(MUSIC_TITLE));
        for (int x : titleState.titleButtonX)
            EXPECT_EQ(x, -25);
    }
    // The 51st frame shows the screen: music, hover, highlight.
    Frame();
    EXPECT_EQ(game.sceneFade, 255);
    EXPECT_TRUE(MusicRequested(MUSIC_TITLE));
    EXPECT_TRUE(Requested(SE_HIT));
    EXPECT_EQ(titleState.titleHover, TITLE_STORY);
}

TEST_F(TitleTest, TitleMusicStartsOnceAndKeepsPlaying) {
    Frame();
    EXPECT_EQ(PlayingMusicSlot(), MUSIC_TITLE);
    int plays = 0;
    for (int i = 0; i < 100; ++i) {
        Frame();
        plays += CountSoundOps(REC_PLAY, sound.musicSlot[MUSIC_TITLE]);
    }
    EXPECT_EQ(plays, 0);
    EXPECT_EQ(PlayingMusicSlot(), MUSIC_TITLE);
}

TEST_F(TitleTest, EmblemSpinsOneDegreeAFrameOverThreeHundredSixtyOneFrames) {
    double first = -1;
    for (int frame = 0; frame < 362; ++frame) {
        Frame();
        const int i = RecFindDraw(assets.xavLogo);
        ASSERT_GE(i, 0);
        const RecDraw& d = RecDrawAt(i);
        EXPECT_EQ(d.x, 450.0f);
        EXPECT_EQ(d.y, 140.0f);
        EXPECT_DOUBLE_EQ(d.scale, 0.6);
        if (frame == 0)
            first = d.angle;
        if (frame == 359) {
            EXPECT_NEAR(d.angle, 2 * M_PI, 1e-9);  // 360 degrees
        }
        if (frame == 360) {
            EXPECT_EQ(d.angle, 0.0);
        }
        if (frame == 361) {
            EXPECT_NEAR(d.angle, first, 1e-12);
        }
    }
}

TEST_F(TitleTest, ReturningOnTheSameButtonPlaysNoHoverSound) {
    save.freeModeLocked = 0;
    PointAtRow(4);
    Frame();
    ClickFrame();
    ASSERT_EQ(game.scene, SCENE_CONFIG);
    // Back at the title with the pointer where it was.
    ShowScene(SCENE_TITLE, 0, 43 + 10, TitleRowY(4) + 10);
    Frames(51);
    EXPECT_EQ(titleState.titleHover, TITLE_CONFIG);
    EXPECT_FALSE(Requested(SE_HIT));
}

TEST_F(TitleTest, DrawingOrderEndsWithTheCursor) {
    Frame();
    const int bg = RecFindDraw(assets.aaAa01);
    const int emblem = RecFindDraw(assets.xavLogo);
    const int overlay = RecFindDraw(assets.aaAa02);
    const int firstTable = RecFindDraw(assets.buttonTitleTable[0]);
    const int cursor = RecFindDraw(assets.sight02);
    EXPECT_LT(bg, emblem);
    EXPECT_LT(emblem, overlay);
    EXPECT_LT(overlay, firstTable);
    EXPECT_LT(firstTable, cursor);
    for (int i = cursor + 1; i < RecDrawCount(); ++i) {
        EXPECT_NE(RecDrawAt(i).op, REC_DRAW_GRAPH);  // only the flip follows
    }
}

TEST_F(TitleTest, AFrameAllocatesNothing) {
    Frames(3);
    PointAtRow(2);
    AllocCounterStart();
    for (int i = 0; i < 10; ++i)
        RunFrame();
    EXPECT_EQ(AllocCounterStop(), 0u);
}

}  // namespace
