// The battle frame: its situations, the death sequence, the time limit and its cap,
// and the order of the world's updates.

#include <cmath>

#include "battle/battle_fixture.h"
#include "battle/shell_cases.h"

namespace {

class BattleFrameTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        StartBattle(2);  // weapons 1 and 9, slow-motion skill
    }
};

// One frame in each situation, with D held, a thrown case, a chain of 7.9 and the
// screen fading in: what runs and what stands still.
TEST_F(BattleFrameTest, WhatEachSituationRuns) {
    constexpr int ANY = -1000;  // the results may fade as they please
    const struct {
        const char* name;
        bool paused, skillActive, skillCutIn, missionOver;
        float timeBefore, timeAfter;
        double posX;
        int maxCombo, deathCountdown, fade;
        bool caseMoves;
    } cases[] = {
        // Paused: nothing at all, not even the cap on the time limit.
        {"paused", true, false, false, false, 700.0f, 700.0f, 640.0, 0, 3, 0, false},
        {"playing", false, false, false, false, 30.0f, 30.0f - 0.016666668f, 643.0, 7, 315, 5,
         true},
        // The slow-motion skill stops the clock; its walking speed is 5.
        {"skill running", false, true, false, false, 30.0f, 30.0f, 645.0, 7, 315, 5, true},
        {"skill cut-in", false, false, true, false, 30.0f, 30.0f, 640.0, 0, 315, 5, false},
        {"mission over", false, false, false, true, 30.0f, 30.0f, 640.0, 0, 315, ANY, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        game.paused = c.paused;
        battle.skillActive = c.skillActive;
        battle.skillCutIn = c.skillCutIn;
        battle.missionOver = c.missionOver;
        battle.timeLeft = c.timeBefore;
        battle.combo = 7.9f;
        battle.deathCountdown = 3;
        game.sceneFade = 0;
        SpawnShellCase(SHELL_CASE);
        const double caseX = battle.shellCases[0].x;
        Key(KEY_D, true);
        BattleFrame();
        EXPECT_EQ(battle.timeLeft, c.timeAfter);
        EXPECT_EQ(P().posX, c.posX);
        EXPECT_EQ(battle.maxCombo, c.maxCombo);
        EXPECT_EQ(battle.deathCountdown, c.deathCountdown);
        if (c.fade != ANY) {
            EXPECT_EQ(game.sceneFade, c.fade);
        }
        EXPECT_EQ(battle.shellCases[0].x != caseX, c.caseMoves);
    }
}

TEST_F(BattleFrameTest, FadesInByFiveUpToFullyShown) {
    game.sceneFade = 0;
    BattleFrame();
    EXPECT_EQ(game.sceneFade, 5);
    game.sceneFade = 253;
    BattleFrame();
    EXPECT_EQ(game.sceneFade, 255);
    BattleFrame();
    EXPECT_EQ(game.sceneFade, 255);
}

// The frame that runs the time out still runs the world; the next one freezes it.
TEST_F(BattleFrameTest, TimeUpFreezesTheWorldOnTheNextFrame) {
    battle.timeLeft = 0.01f;
    Key(KEY_D, true);
    BattleFrame();
    EXPECT_LT(battle.timeLeft, 0.0f);
    EXPECT_EQ(P().posX, 643.0);
    BattleFrame();
    EXPECT_EQ(battle.timeLeft, 0.0f);
    EXPECT_EQ(P().posX, 643.0);
    BattleFrames(3);
    EXPECT_EQ(battle.timeLeft, 0.0f);
    EXPECT_EQ(P().posX, 643.0);
}

TEST_F(BattleFrameTest, TimeIsCappedAtTheEndOfTheFrame) {
    const struct {
        bool missionOver;
        float before, after;
    } cases[] = {
        {false, 650.0f, 600.0f},
        {true, 700.0f, 600.0f},
    };
    for (const auto& c : cases) {
        battle.missionOver = c.missionOver;
        battle.timeLeft = c.before;
        BattleFrame();
        EXPECT_EQ(battle.timeLeft, c.after) << c.before;
    }
    battle.missionOver = false;
    battle.timeLeft = 599.0f;
    BattleFrame();
    EXPECT_FLOAT_EQ(battle.timeLeft, 599.0f - 0.016666668f);
}

// 59 frames at full brightness, then 256 darkening steps ending one below 0, then the
// death screen; the world stays frozen all along.
TEST_F(BattleFrameTest, DeathSequenceLasts315FramesAndDarkens) {
    BattleFrame();
    EXPECT_EQ(battle.deathCountdown, 315);
    P().health = 0.0f;
    battle.timeLeft = 40.0f;
    game.sceneFade = 120;
    Key(KEY_D, true);
    for (int frame = 1; frame <= 315; ++frame) {
        BattleFrame();
        ASSERT_EQ(battle.deathCountdown, 315 - frame);
        if (frame <= 59) {
            ASSERT_EQ(game.sceneFade, 255) << frame;
        } else {
            ASSERT_EQ(game.sceneFade, 255 - (frame - 59)) << frame;
        }
    }
    EXPECT_EQ(game.sceneFade, -1);
    EXPECT_EQ(P().posX, 640.0);
    EXPECT_EQ(battle.timeLeft, 40.0f);
    // From here on the death screen runs instead; the world stays frozen.
    BattleFrames(5);
    EXPECT_EQ(battle.deathCountdown, 0);
    EXPECT_EQ(P().posX, 640.0);
    EXPECT_EQ(battle.timeLeft, 40.0f);
}

TEST_F(BattleFrameTest, DeadPlayerIsNeverHandedToTheResults) {
    P().health = -5.0f;
    battle.missionOver = true;
    battle.deathCountdown = 315;
    BattleFrame();
    EXPECT_EQ(battle.deathCountdown, 314);
}

// A bracket key pressed in a battle steps the sensitivity twice: once in the battle's own
// aim update of the press frame and once at the start of the next frame; and the notice
// counts down two steps per frame.
TEST_F(BattleFrameTest, SensitivityKeyActsTwiceInABattle) {
    save.mouseSensitivity = 1.0f;
    Key(KEY_RBRACKET, true);
    BattleFrame();
    EXPECT_EQ(save.mouseSensitivity, 1.00999999f);
    EXPECT_EQ(input.sensitivityNoticeFrames, 119);
    Key(KEY_RBRACKET, false);
    BattleFrame();
    EXPECT_EQ(save.mouseSensitivity, 1.01999998f);
    EXPECT_EQ(input.sensitivityPercent, 101);
    EXPECT_EQ(input.sensitivityNoticeFrames, 118);
    BattleFrame();
    EXPECT_EQ(input.sensitivityNoticeFrames, 116);
}

// The movement turns to the aim taken at the frame's start; the battle's own aim update
// comes after it, and the cases move in the frame they were thrown.
TEST_F(BattleFrameTest, UpdatesRunInTheirOrder) {
    save.mouseSensitivity = 0.5f;
    Aim(640, 100);
    BeginFrame();
    RecSetPointer(900, 360);  // pointer motion that only the battle's aim update sees
    UpdateBattle();
    int px = 0, py = 0;
    GetMousePoint(&px, &py);
    EXPECT_EQ(px, 770);
    EXPECT_NEAR(P().facing, 0.0, 1e-12);
    EndFrame();

    // A case thrown by a shot this frame has already flown one step.
    P().lastShotTime = 0;
    Buttons(true, false);
    BattleFrame();
    ASSERT_EQ(CountActive(battle.shellCases), 1);
    const ShellCase& c = battle.shellCases[0];
    EXPECT_GE(c.life, 434);
    EXPECT_LE(c.life, 439);
    const double thrownX = P().posX + std::sin(P().facing) * 20.0;
    EXPECT_NE(c.x, thrownX);
}

TEST_F(BattleFrameTest, StartPictureBlocksWeaponsButNotMovement) {
    battle.startCutIn = 1;
    Key(KEY_D, true);
    Buttons(true, false);
    Key(KEY_R, true);
    P().magazine[0] = 10;
    BattleFrame();
    EXPECT_EQ(P().posX, 643.0);
    EXPECT_EQ(CountActive(battle.shots), 0);
    EXPECT_FALSE(P().reloading[0]);
    // The press made under the picture is not remembered once it has gone.
    battle.startCutIn = 0;
    BattleFrame();
    EXPECT_FALSE(P().reloading[0]);
}

}  // namespace
