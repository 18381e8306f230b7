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

TEST_F(BattleFrameTest, PausedFrameRunsNothingNotEvenTheCap) {
    game.paused = 1;
    battle.timeLeft = 700.0f;
    battle.combo = 9.0f;
    game.sceneFade = 100;
    Key(KEY_W, true);
    BattleFrame();
    EXPECT_EQ(battle.timeLeft, 700.0f);
    EXPECT_EQ(P().posY, 360.0);
    EXPECT_EQ(battle.maxCombo, 0);
    EXPECT_EQ(game.sceneFade, 100);
}

TEST_F(BattleFrameTest, PlayingFrameRunsTheWorld) {
    battle.timeLeft = 30.0f;
    battle.combo = 7.9f;
    battle.deathCountdown = 3;
    Key(KEY_W, true);
    BattleFrame();
    EXPECT_FLOAT_EQ(battle.timeLeft, 30.0f - 0.016666668f);
    EXPECT_EQ(battle.maxCombo, 7);
    EXPECT_EQ(P().posY, 357.0);
    EXPECT_EQ(battle.deathCountdown, DEATH_DELAY);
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

TEST_F(BattleFrameTest, RunningSkillStopsTheClock) {
    battle.timeLeft = 30.0f;
    battle.skillActive = true;
    BattleFrame();
    EXPECT_EQ(battle.timeLeft, 30.0f);
}

TEST_F(BattleFrameTest, SkillCutInFreezesWorldAndClock) {
    battle.timeLeft = 30.0f;
    battle.skillCutIn = 1;
    battle.combo = 4.0f;
    SpawnShellCase(SHELL_CASE);
    const ShellCase before = battle.shellCases[0];
    Key(KEY_D, true);
    game.sceneFade = 0;
    BattleFrame();
    EXPECT_EQ(battle.timeLeft, 30.0f);
    EXPECT_EQ(P().posX, 640.0);
    EXPECT_EQ(battle.shellCases[0].life, before.life);
    EXPECT_EQ(battle.maxCombo, 0);
    EXPECT_EQ(game.sceneFade, 5);  // the fade still runs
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

TEST_F(BattleFrameTest, MissionOverRunsOnlyTheResults) {
    battle.missionOver = true;
    battle.timeLeft = 20.0f;
    battle.deathCountdown = 0;
    game.sceneFade = 0;
    Key(KEY_D, true);
    BattleFrame();
    EXPECT_EQ(battle.timeLeft, 20.0f);
    EXPECT_EQ(P().posX, 640.0);
    EXPECT_EQ(battle.deathCountdown, DEATH_DELAY);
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
