// Reloading and switching slots.

#include "battle/battle_fixture.h"
#include "battle/player_move.h"
#include "battle/shell_cases.h"
#include "battle/weapons.h"

namespace {

// Test fixture for battle 1. Each test drives the weapon code one frame at a time through Frame,
// so a reload timer and a burst counter can be checked frame by frame.
class ReloadTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        StartBattle(1);  // weapons 9 (96 frames) and 14 (282 frames)
        P().lastShotTime = 0;
    }
    // One weapon update; keys held for this frame only.
    void Frame(std::initializer_list<int> keys = {}, bool left = false, bool right = false) {
        // Keys are cleared first, so a key given to one Frame call is not still held on the next.
        RecClearKeys();
        for (int k : keys)
            Key(k, true);
        Buttons(left, right);
        // UpdateWeapon runs between BeginFrame and EndFrame, in the same order the other battle
        // tests use around a single update.
        BeginFrame();
        UpdateWeapon();
        EndFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
};

TEST_F(ReloadTest, TransferArithmetic) {
    const struct {
        int magazine, reserve, endMagazine, endReserve;
    } cases[] = {{3, 20, 15, 8}, {3, 5, 8, 0}, {0, 15, 15, 0}, {14, 1, 15, 0}, {0, 100, 15, 85}};
    for (const auto& c : cases) {
        P().magazine[0] = c.magazine;
        P().reserve[0] = c.reserve;
        TransferAmmunition(0);
        EXPECT_EQ(P().magazine[0], c.endMagazine) << c.magazine << "+" << c.reserve;
        EXPECT_EQ(P().reserve[0], c.endReserve) << c.magazine << "+" << c.reserve;
    }
}

// A reload of T frames completes on frame T + 1, the key press being frame 1.
TEST_F(ReloadTest, CompletesOnFrameTPlusOne) {
    P().magazine[0] = 3;
    P().reserve[0] = 20;
    Frame({KEY_R});
    EXPECT_TRUE(P().reloading[0]);
    // Weapon 9 takes 96 frames to reload, and the press frame already counts one, so the timer
    // reads 95.
    EXPECT_EQ(P().reloadTimer[0], 95);
    Frames(95);  // frames 2..96
    EXPECT_TRUE(P().reloading[0]);
    EXPECT_EQ(P().magazine[0], 3);
    Frame();  // frame 97
    EXPECT_FALSE(P().reloading[0]);
    EXPECT_EQ(P().magazine[0], 15);
    EXPECT_EQ(P().reserve[0], 8);
    EXPECT_TRUE(Requested(SE_RELOAD));
}

TEST_F(ReloadTest, RunningSkillCountsDownTwoPerFrame) {
    battle.skillActive = true;
    P().skillType = SKILL_AIRSTRIKE;
    P().magazine[0] = 0;
    Frame({KEY_SPACE});
    // While the skill runs the timer drops by two a frame, so the press frame leaves 96 - 2 = 94.
    // Here the space press with an empty magazine is what starts the reload.
    EXPECT_EQ(P().reloadTimer[0], 94);
    Frames(47);  // timer reaches 0 on frame 48
    EXPECT_TRUE(P().reloading[0]);
    Frame();
    EXPECT_FALSE(P().reloading[0]);
    EXPECT_EQ(P().magazine[0], 15);
}

TEST_F(ReloadTest, NothingStartsWhenItCannot) {
    const struct {
        const char* name;
        int magazine, reserve, burst, startCutIn;
    } cases[] = {
        {"full magazine", 15, 20, 0, 0},
        {"empty reserve", 3, 0, 0, 0},
        {"during a burst", 3, 20, 4, 0},
        {"during the start picture", 3, 20, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        P().magazine[0] = c.magazine;
        P().reserve[0] = c.reserve;
        P().burstCounter = c.burst;
        battle.startCutIn = c.startCutIn;
        // The player's update, which leaves the weapons alone under the start picture.
        RecClearKeys();
        Key(KEY_R, true);
        BeginFrame();
        UpdatePlayerMove();
        EndFrame();
        EXPECT_FALSE(P().reloading[0]);
        battle.startCutIn = 0;
        Frame();
        EXPECT_FALSE(P().reloading[0]);  // the press is not remembered
    }
}

TEST_F(ReloadTest, GuardSkillRefillsBothMagazinesEveryFrame) {
    battle.skillActive = true;
    P().skillType = SKILL_GUARD;
    P().magazine[0] = 2;
    P().reserve[0] = 30;
    P().magazine[1] = 1;
    P().reserve[1] = 2;
    P().reloading[1] = true;
    P().reloadTimer[1] = 100;
    // One frame fills both magazines from their reserves and cancels the reload on slot 1. Slot 1
    // stops at 3 because its reserve of 2 runs out, and no reload sound is played.
    Frame();
    EXPECT_EQ(P().magazine[0], 15);
    EXPECT_EQ(P().reserve[0], 17);
    EXPECT_EQ(P().magazine[1], 3);
    EXPECT_EQ(P().reserve[1], 0);
    EXPECT_FALSE(P().reloading[1]);
    EXPECT_EQ(P().reloadTimer[1], 0);
    EXPECT_FALSE(Requested(SE_RELOAD));
    Frame({}, true);  // a shot is put straight back
    EXPECT_EQ(CountActive(battle.shots), 1);
    Frame();
    EXPECT_EQ(P().magazine[0], 15);
    EXPECT_EQ(P().reserve[0], 16);
}

TEST_F(ReloadTest, SwitchKeysAndRightClick) {
    // Keys 1 and 2 pick a slot directly. A right click switches to the other slot.
    Frame({KEY_2});
    EXPECT_EQ(P().currentSlot, 1);
    EXPECT_EQ(P().currentWeapon, 14);
    EXPECT_TRUE(Requested(SE_EQUIP));
    Frame({KEY_1});
    EXPECT_EQ(P().currentSlot, 0);
    EXPECT_EQ(P().currentWeapon, 9);
    Frame({}, false, true);
    EXPECT_EQ(P().currentSlot, 1);
    EXPECT_TRUE(Requested(SE_EQUIP));
    Frame();
    Frame({}, false, true);
    EXPECT_EQ(P().currentSlot, 0);
    // Key 2 and a right click in the same frame: the click switches back.
    Frame();
    Frame({KEY_2}, false, true);
    EXPECT_EQ(P().currentSlot, 0);
    EXPECT_EQ(P().currentWeapon, 9);
}

TEST_F(ReloadTest, ReloadRunsOnInTheBackground) {
    P().magazine[0] = 3;
    P().reserve[0] = 20;
    Frame({KEY_R});
    Frames(9);
    Frame({KEY_2});  // frame 11
    EXPECT_EQ(P().currentSlot, 1);
    EXPECT_TRUE(P().reloading[0]);
    // The timer reads 95 after the press and 85 on frame 11, so it keeps counting while slot 0 is
    // out of hand.
    EXPECT_EQ(P().reloadTimer[0], 85);
    Frames(39);
    Frame({KEY_1});  // frame 51
    EXPECT_TRUE(P().reloading[0]);
    EXPECT_EQ(P().reloadTimer[0], 45);
    // The slot in hand reloads: no firing.
    Frame({}, true);
    EXPECT_EQ(CountActive(battle.shots), 0);

    Frame({KEY_2});
    // These 60 frames plus the key-2 frame take the timer past zero, so the reload finishes while
    // slot 1 is in hand.
    Frames(60);
    EXPECT_FALSE(P().reloading[0]);
    EXPECT_EQ(P().magazine[0], 15);
    Frame({KEY_1});
    EXPECT_EQ(P().magazine[P().currentSlot], 15);
}

// A burst left half-way blocks reloads on both slots until its weapon is back in hand.
TEST_F(ReloadTest, SwitchingAwayFromABurstKeepsTheCounter) {
    StartBattle(0);  // weapons 0 (burst) and 11
    // The 20 rounds let the burst run on, and slot 1's 2 rounds leave room for a reload that the
    // open burst then refuses.
    P().magazine[0] = 20;
    P().magazine[1] = 2;
    Frame({}, true);
    Frame();
    Frame({KEY_2});
    const int counter = P().burstCounter;
    EXPECT_GT(counter, 0);
    Frames(30);
    // The counter does not move while the burst weapon is put away.
    EXPECT_EQ(P().burstCounter, counter);
    Frame({KEY_R});
    EXPECT_FALSE(P().reloading[1]);
    Frame({KEY_1});
    // Back in hand, the burst carries on and empties its counter within these 20 frames. Only then
    // does a reload on slot 0 start.
    Frames(20);
    EXPECT_EQ(P().burstCounter, 0);
    Frame({KEY_R});
    EXPECT_TRUE(P().reloading[0]);
}

TEST_F(ReloadTest, FireMarkerCountsDownFromFive) {
    Frame({}, true);
    // The firing frame sets the timer to 5 but leaves the marker hidden. The next five frames show
    // it while the timer counts 4 down to 0.
    EXPECT_EQ(battle.fireMarkerTimer, 5);
    EXPECT_FALSE(battle.fireMarkerVisible);
    for (int i = 4; i >= 0; --i) {
        Frame();
        EXPECT_EQ(battle.fireMarkerTimer, i);
        EXPECT_TRUE(battle.fireMarkerVisible);
    }
    Frame();
    EXPECT_FALSE(battle.fireMarkerVisible);
}

TEST_F(ReloadTest, CasesFlyThenLieThenVanish) {
    P().facing = 0.0;
    SpawnShellCase(SHELL_CASE);
    ShellCase& c = battle.shellCases[0];
    const int life = c.life;
    ASSERT_GE(life, 435);
    ASSERT_LE(life, 440);
    // Out to the right of the aim, 70 to 110 degrees.
    EXPECT_GE(c.direction, 70.0 * DEG_TO_RAD - 1e-12);
    EXPECT_LE(c.direction, 110.0 * DEG_TO_RAD + 1e-12);
    EXPECT_NEAR(c.x, 640.0, 1e-9);
    // With facing 0 (up) and the player at (640, 360), the case starts 20 pixels above the player.
    EXPECT_NEAR(c.y, 340.0, 1e-9);
    int flying = 0;
    double lastX = c.x;
    while (c.active) {
        UpdateShellCases();
        if (c.x != lastX)
            ++flying;
        lastX = c.x;
    }
    // The case only moves while its life is above 427. A life of 438 gives 11 moving frames, and
    // then it lies still until its life runs out.
    EXPECT_EQ(flying, life - 427);
    EXPECT_LE(c.life, 0);
}

}  // namespace
