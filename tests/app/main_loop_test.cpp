// The frame: its order, the Escape and close handling per scene, the fade overlay, the
// sensitivity notice and the pacing.

#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "app/app_fixture.h"
#include "app/language.h"
#include "support/alloc_counter.h"

namespace {

using MainLoopTest = AppTest;

int IndexOfOp(RecDrawOp op, int from = 0) {
    for (int i = from; i < RecDrawCount(); ++i)
        if (RecDrawAt(i).op == op)
            return i;
    return -1;
}

TEST_F(MainLoopTest, LoadingFrameClearsDrawsBackgroundFadeThenFlips) {
    // The loading screen's own fade-in step adds 25 before the overlay is drawn.
    game.sceneFade = 75;
    RunFrame();
    const int clear = IndexOfOp(REC_CLEAR);
    const int background = RecFindDraw(assets.lsBackGround);
    const int fade = RecFindDraw(assets.black);
    const int flip = IndexOfOp(REC_FLIP);
    ASSERT_GE(clear, 0);
    EXPECT_LT(clear, background);
    EXPECT_LT(background, fade);
    EXPECT_LT(fade, flip);
    EXPECT_EQ(flip, RecDrawCount() - 1);
    // The overlay: Black.png opaque-drawn at alpha 255 - sceneFade.
    const RecDraw& black = RecDrawAt(fade);
    EXPECT_EQ(black.blendMode, DX_BLENDMODE_ALPHA);
    EXPECT_EQ(black.blendParam, 155);
    EXPECT_EQ(black.trans, FALSE);
    EXPECT_EQ(game.scene, SCENE_LOGO);  // no scene runs while loading
}

TEST_F(MainLoopTest, FadeOverlayByLevel) {
    struct Case {
        int fade;
        int draws;
        int param;
    } cases[] = {{255, 0, 0}, {254, 1, 1}, {0, 1, 255}, {-90, 1, 255}, {300, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fade);
        // A paused battle leaves the fade alone (menu scenes step it themselves).
        ShowScene(SCENE_BATTLE);
        game.paused = 1;
        game.sceneFade = c.fade;
        RecClearLogs();
        RunFrame();
        ASSERT_EQ(RecCountDrawsOf(assets.black), c.draws);
        if (c.draws) {
            EXPECT_EQ(RecDrawAt(RecFindDraw(assets.black)).blendParam, c.param);
        }
    }
}

// Escape pauses only the battle; on every other screen the pause is cleared in the same
// frame, and the second snapshot hides a click made together with the Escape.
TEST_F(MainLoopTest, EscapePerScene) {
    for (int scene = 0; scene < SCENE_COUNT; ++scene) {
        SCOPED_TRACE(scene);
        SetUp();
        ShowScene(scene);
        RunFrame();
        RecSetKey(KEY_ESCAPE, true);
        RecSetButtons(MOUSE_INPUT_LEFT);
        RunFrame();
        EXPECT_EQ(game.paused, scene == SCENE_BATTLE ? 1 : 0);
        EXPECT_FALSE(LeftClicked());
        EXPECT_FALSE(KeyPressed(KEY_ESCAPE));
    }
}

TEST_F(MainLoopTest, CloseRequestPerScene) {
    struct Case {
        int scene;
        bool loading;
        int paused, quitPrompt;
    } cases[] = {
        {SCENE_LOGO, true, 0, 0},    // loading screen: ignored
        {SCENE_LOGO, false, 0, 0},   // logo: dropped
        {SCENE_TITLE, false, 0, 1},  // prompt over the running screen
        {SCENE_STORY_SELECT, false, 0, 1},
        {SCENE_BATTLE, false, 1, 1},  // pause menu with the prompt on top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        SetUp();
        ShowScene(c.scene);
        game.loading = c.loading;
        RecPressClose();
        RunFrame();
        EXPECT_EQ(game.paused, c.paused);
        EXPECT_EQ(game.quitPromptOpen, c.quitPrompt);
        EXPECT_EQ(GetWindowUserCloseFlag(FALSE), 0);  // the request was taken
    }
}

TEST_F(MainLoopTest, SensitivityNoticeTextsAndScenes) {
    struct Case {
        int percent;
        int scene;
        const char* text;  // nullptr: nothing drawn
        unsigned int color;
    } cases[] = {
        {200, SCENE_TITLE, "Sensitivity 200 MAXIMUM ", game.colorRed},
        {199, SCENE_TITLE, "Sensitivity 199 ", game.colorGrey},
        {11, SCENE_BATTLE, "Sensitivity 11 ", game.colorGrey},
        {10, SCENE_TITLE, "Sensitivity 10 MINIMUM ", game.colorBlue},
        {100, SCENE_CONFIG, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        ShowScene(c.scene);
        input.sensitivityPercent = c.percent;
        // The frame's aim update recomputes the percentage from the setting.
        save.mouseSensitivity = float(c.percent) / 100.0f + 0.001f;
        input.sensitivityNoticeFrames = 50;
        RecClearLogs();
        RunFrame();
        int found = -1;
        for (int i = 0; i < RecDrawCount(); ++i)
            if (RecDrawAt(i).op == REC_DRAW_STRING)
                found = i;
        if (!c.text) {
            EXPECT_EQ(found, -1);
            continue;
        }
        ASSERT_GE(found, 0);
        EXPECT_EQ(std::string(RecDrawAt(found).text), c.text);
        EXPECT_EQ(RecDrawAt(found).color, c.color);
        EXPECT_EQ(RecDrawAt(found).x, 40);
        EXPECT_EQ(RecDrawAt(found).y, 680);
        EXPECT_EQ(RecDrawAt(found).handle, assets.noticeFont);
    }
}

// A Save.dat that could not be read: the title screen says once, on its first showing,
// that this run's progress is not saved.
TEST_F(MainLoopTest, TheTitleSaysOnceThatTheSaveCouldNotBeRead) {
    namespace fs = std::filesystem;
    const fs::path oldDir = fs::current_path();
    char tmpl[] = "/tmp/qrnd_notice_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    fs::current_path(tmpl);
    const std::string notice = RuntimeTextOf(TEXT_SAVE_NOT_READ);
    ASSERT_FALSE(notice.empty());
    auto noticeDrawn = [&] {
        RecClearLogs();
        RunFrame();
        for (int i = 0; i < RecDrawCount(); ++i) {
            const RecDraw& d = RecDrawAt(i);
            if (d.op == REC_DRAW_STRING && notice.compare(0, std::strlen(d.text), d.text) == 0 &&
                d.text[0])
                return true;
        }
        return false;
    };

    ReadSaveFile();  // no Save.dat: a new game, nothing to say
    ShowScene(SCENE_TITLE);
    EXPECT_FALSE(noticeDrawn());

    fs::create_directory("Save.dat");
    ReadSaveFile();
    ShowScene(SCENE_TITLE);
    EXPECT_TRUE(noticeDrawn());
    EXPECT_TRUE(noticeDrawn()) << "for as long as the title shows";
    ShowScene(SCENE_CONFIG);
    EXPECT_FALSE(noticeDrawn());
    ShowScene(SCENE_TITLE);
    EXPECT_FALSE(noticeDrawn()) << "said once";

    fs::remove("Save.dat");
    ReadSaveFile();
    fs::current_path(oldDir);
    fs::remove_all(tmpl);
}

TEST_F(MainLoopTest, PointerIsPutBackAtTheAimPoint) {
    ShowScene(SCENE_TITLE, 100, 100);
    RecSetPointer(130, 90);
    RunFrame();
    EXPECT_EQ(input.mouseX, 130);
    EXPECT_EQ(RecWindow().lastSetPointX, 130);
    EXPECT_EQ(RecWindow().lastSetPointY, 90);
}

// 17 ms frames, 25 ms while the slow-motion skill runs; a long frame is not made up.
TEST_F(MainLoopTest, PacingSleepsToThePeriodAndNeverMakesUp) {
    struct Case {
        bool skillActive;
        int skillType;
        int workMs;
        int sleptMs;
    } cases[] = {
        {false, SKILL_SLOWDOWN, 0, 17}, {false, SKILL_SLOWDOWN, 5, 12},
        {false, SKILL_SLOWDOWN, 16, 1}, {false, SKILL_SLOWDOWN, 17, 0},
        {false, SKILL_SLOWDOWN, 20, 0}, {true, SKILL_SLOWDOWN, 0, 25},
        {true, SKILL_SLOWDOWN, 5, 20},  {true, SKILL_SLOWDOWN, 24, 1},
        {true, SKILL_SLOWDOWN, 25, 0},  {true, SKILL_GUARD, 5, 12},
        {true, SKILL_HEAL, 5, 12},      {true, SKILL_AIRSTRIKE, 5, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.skillActive << " " << c.skillType << " " << c.workMs);
        battle.skillActive = c.skillActive;
        battle.player.skillType = c.skillType;
        RecSetClock(1000);
        game.frameStartMs = GetNowCount();
        RecSetClock(1000 + c.workMs);
        RecClearLogs();
        PaceFrame();
        EXPECT_EQ(RecSleptMs(), c.sleptMs);
        EXPECT_EQ(RecSleepCalls(), c.sleptMs ? 1 : 0);
    }
}

TEST_F(MainLoopTest, QuitRequestEndsTheLoop) {
    EXPECT_TRUE(LoopShouldRun());
    game.quitRequested = 1;
    EXPECT_FALSE(LoopShouldRun());
    game.quitRequested = 0;
    RecEndAfterFlips(0);
    EXPECT_FALSE(LoopShouldRun());
}

TEST_F(MainLoopTest, FramesAllocateNothingOnceRunning) {
    for (int scene = 0; scene < SCENE_COUNT; ++scene) {
        SCOPED_TRACE(scene);
        ShowScene(scene);
        input.sensitivityNoticeFrames = 100;
        for (int i = 0; i < 5; ++i)
            RunFrame();
        RecClearLogs();
        AllocCounterStart();
        for (int i = 0; i < 30; ++i) {
            RecSetPointer(600 + i, 300 - i);
            RunFrame();
        }
        EXPECT_EQ(AllocCounterStop(), 0u);
    }
}

}  // namespace
