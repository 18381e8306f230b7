// The firing routines: triggers, rate limits, projectiles, rounds, flashes and cases.

#include <cmath>

#include "battle/battle_fixture.h"
#include "battle/weapons.h"

namespace {

class FireTest : public BattleTest {
protected:
    // Puts weapon w in slot 0 of a running battle, magazine full.
    void Arm(int w) {
        StartBattle(0);
        P().slotWeapon[0] = w;
        P().currentWeapon = w;
        P().currentSlot = 0;
        P().magazine[0] = WeaponTable[w].magazineSize;
        P().reserve[0] = 100;
        P().lastShotTime = 0;
        P().facing = 0.0;
        // The button starts up, so the first Fire(true) is a click.
        RecSetButtons(0);
        input.leftDown = input.leftDownPrev = 0;
    }
    // One weapon update with the left button as given.
    void Fire(bool left) {
        Buttons(left, false);
        BeginFrame();
        UpdateWeapon();
        EndFrame();
    }
    void Idle(int frames) {
        for (int i = 0; i < frames; ++i)
            Fire(false);
    }
    void FillShots(int count) {
        for (int i = 0; i < count; ++i)
            battle.shots[i].active = true;
    }
    int Shots() { return CountActive(battle.shots); }
    int Flashes() { return CountActive(battle.muzzleFlashes); }
    int Cases() { return CountActive(battle.shellCases); }
};

TEST_F(FireTest, AutoShotCarriesTheWeaponAndSpendsARound) {
    Arm(20);
    save.totalShotsFired = 7;
    P().facing = PI / 2;
    Fire(true);
    ASSERT_EQ(Shots(), 1);
    const Shot& s = battle.shots[0];
    EXPECT_EQ(s.image, 507);  // 07_mm.png
    EXPECT_EQ(s.damage, 150);
    EXPECT_TRUE(s.explosive);
    EXPECT_EQ(s.pierce, 0);
    // Facing right from (640, 360): the muzzle is 27 pixels to the right.
    EXPECT_NEAR(s.x, 667.0, 1e-9);
    EXPECT_NEAR(s.y, 360.0, 1e-9);
    EXPECT_EQ(s.prevX, s.x);
    EXPECT_EQ(s.prevY, s.y);
    EXPECT_NEAR(s.direction, PI / 2, 6.5 * DEG_TO_RAD);
    EXPECT_EQ(P().magazine[0], 14);
    EXPECT_EQ(save.totalShotsFired, 8);
    EXPECT_TRUE(Requested(70 + 20));
    EXPECT_EQ(battle.fireMarkerTimer, 5);
    EXPECT_EQ(Flashes(), 1);
    EXPECT_EQ(Cases(), 1);
}

// The rate limit compares frameStartMs with the last shot's own clock reading.
TEST_F(FireTest, RateLimitFromFrameStartAndAFreshReading) {
    Arm(1);  // 100 ms
    BeginFrame();
    input.leftDown = 1;
    P().lastShotTime = game.frameStartMs - 99;
    RecSetClock(game.frameStartMs + 3);
    UpdateWeapon();
    EXPECT_EQ(Shots(), 0);
    EXPECT_EQ(P().lastShotTime, game.frameStartMs - 99);

    P().lastShotTime = game.frameStartMs - 100;
    UpdateWeapon();
    EXPECT_EQ(Shots(), 1);
    EXPECT_EQ(P().lastShotTime, game.frameStartMs + 3);
}

TEST_F(FireTest, HeldAutoFiresAtItsRate) {
    Arm(1);  // 100 ms between shots, 17 ms frames: every sixth frame
    int fired[12] = {};
    for (int f = 0; f < 12; ++f) {
        const int before = Shots();
        Fire(true);
        fired[f] = Shots() - before;
    }
    const int expected[12] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    for (int f = 0; f < 12; ++f)
        EXPECT_EQ(fired[f], expected[f]) << f;
}

TEST_F(FireTest, SemiNeedsANewClickAndRespectsTheRate) {
    Arm(9);  // 210 ms
    Fire(true);
    Fire(true);
    EXPECT_EQ(Shots(), 1);
    Fire(false);
    Fire(true);  // 51 ms after the shot: too early, and the click is not kept
    EXPECT_EQ(Shots(), 1);
    Idle(10);
    Fire(true);
    EXPECT_EQ(Shots(), 2);
}

TEST_F(FireTest, GrenadeLauncherHasNoFlashNoCaseAndOneRound) {
    Arm(21);
    Fire(true);
    EXPECT_EQ(Shots(), 1);
    EXPECT_EQ(Flashes(), 0);
    EXPECT_EQ(Cases(), 0);
    EXPECT_EQ(P().magazine[0], 0);
    Fire(false);
    Idle(40);
    Fire(true);
    EXPECT_EQ(Shots(), 1);
    EXPECT_TRUE(Requested(SE_EMPTY));
}

TEST_F(FireTest, EmptyClickOncePerPressAndNotWhileReloading) {
    Arm(9);
    P().magazine[0] = 0;
    Fire(true);
    EXPECT_TRUE(Requested(SE_EMPTY));
    Fire(true);
    EXPECT_FALSE(Requested(SE_EMPTY));
    Fire(false);
    P().reloading[0] = true;
    P().reloadTimer[0] = 50;
    Fire(true);
    EXPECT_FALSE(Requested(SE_EMPTY));
}

// Rounds leave on the click frame and 6 and 12 frames later; a new click counts at
// the earliest 20 frames after the last one.
TEST_F(FireTest, BurstOfThreeAndItsGap) {
    Arm(0);
    int roundFrames[8] = {};
    int rounds = 0;
    for (int f = 0; f < 19; ++f) {
        const int before = Shots();
        Fire(f == 0);
        if (f == 0) {
            EXPECT_TRUE(battle.fireMarkerVisible);
            EXPECT_EQ(battle.fireMarkerTimer, 0);
        }
        if (Shots() > before)
            roundFrames[rounds++] = f;
    }
    ASSERT_EQ(rounds, 3);
    EXPECT_EQ(roundFrames[0], 0);
    EXPECT_EQ(roundFrames[1], 6);
    EXPECT_EQ(roundFrames[2], 12);
    EXPECT_EQ(P().magazine[0], 27);
    EXPECT_EQ(Flashes(), 3);
    EXPECT_EQ(Cases(), 3);
    EXPECT_EQ(P().burstCounter, 19);

    Fire(true);  // frame 19: the counter resets, the click is lost
    EXPECT_EQ(Shots(), 3);
    EXPECT_EQ(P().burstCounter, 0);
    Fire(false);
    Fire(true);  // frame 21
    EXPECT_EQ(Shots(), 4);
}

TEST_F(FireTest, HoldingTheButtonDoesNotRepeatTheBurst) {
    Arm(0);
    for (int f = 0; f < 60; ++f)
        Fire(true);
    EXPECT_EQ(Shots(), 3);
}

TEST_F(FireTest, BurstEndsWhenTheMagazineEmpties) {
    Arm(18);
    P().magazine[0] = 2;
    Fire(true);
    Idle(12);
    EXPECT_EQ(Shots(), 2);
    EXPECT_EQ(P().magazine[0], 0);
    EXPECT_EQ(P().burstCounter, 0);
}

TEST_F(FireTest, AutoShotgunPlacesTenPellets) {
    Arm(11);
    Fire(true);
    EXPECT_EQ(Shots(), 10);
    EXPECT_EQ(P().magazine[0], 4);
    EXPECT_EQ(save.totalShotsFired, 1);
    EXPECT_EQ(Flashes(), 1);
    ASSERT_EQ(Cases(), 1);
    EXPECT_EQ(battle.shellCases[0].kind, SHELL_BUCKSHOT);
    EXPECT_TRUE(Requested(70 + 11));
}

// A shot pool without room for a whole round: whatever was placed flies, but no round
// is spent, nothing is thrown out and no flash shows. Every routine but the burst still
// takes the shot time; the gunshot sounds only where each projectile asks for it, and
// after the knife fan whatever happened.
TEST_F(FireTest, ShotPoolWithoutRoomForARoundSpendsNothing) {
    const struct {
        int weapon;
        int free;  // shot records left free
        bool takesShotTime, sound;
    } cases[] = {
        {0, 0, false, false},  // burst
        {1, 0, true, false},   // automatic
        {9, 0, true, false},   // semi-automatic
        {11, 6, true, true},   // automatic shotgun: six pellets fly
        {12, 6, true, false},  // pump shotgun
        {14, 0, true, false},  // bolt
        {17, 0, true, true},   // knife fan
        {19, 30, true, true},  // ring: thirty fly
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weapon);
        Arm(c.weapon);
        save.totalShotsFired = 0;
        FillShots(SHOT_COUNT - c.free);
        const int t = GetNowCount();
        Fire(true);
        EXPECT_EQ(Shots(), SHOT_COUNT);
        EXPECT_EQ(P().magazine[0], WeaponTable[c.weapon].magazineSize);
        EXPECT_EQ(save.totalShotsFired, 0);
        EXPECT_EQ(Flashes(), 0);
        EXPECT_EQ(Cases(), 0);
        EXPECT_EQ(battle.pendingEjection[0], 0);
        EXPECT_EQ(battle.fireMarkerTimer, 0);
        EXPECT_EQ(Requested(70 + c.weapon), c.sound);
        EXPECT_EQ(P().lastShotTime, c.takesShotTime ? t : 0);
    }
}

TEST_F(FireTest, KnifeFanThrowsThreeWithoutDeviation) {
    Arm(17);
    P().facing = 0.3;
    Fire(true);
    ASSERT_EQ(Shots(), 3);
    const double f = P().facing;
    const double expected[3] = {f, f + 0.08726646259971647, f - 0.08726646259971647};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(battle.shots[k].direction, expected[k]) << k;
        // 27 pixels ahead of (640, 360) at 0.3 radians.
        EXPECT_NEAR(battle.shots[k].x, 647.979045579856, 1e-9);
        EXPECT_NEAR(battle.shots[k].y, 334.205914793609, 1e-9);
    }
    EXPECT_EQ(P().magazine[0], 6);
    EXPECT_EQ(save.totalShotsFired, 3);
    EXPECT_EQ(Flashes(), 0);
    EXPECT_EQ(Cases(), 0);
    EXPECT_TRUE(Requested(70 + 17));
}

TEST_F(FireTest, KnifeFanStopsWithTheMagazine) {
    Arm(17);
    P().magazine[0] = 2;
    Fire(true);
    EXPECT_EQ(Shots(), 2);
    EXPECT_EQ(P().magazine[0], 0);
}

TEST_F(FireTest, RingOfThirtySixFromTheCentre) {
    Arm(19);
    P().posX = 500.0;
    P().posY = 400.0;
    P().facing = 1.0;
    Fire(true);
    ASSERT_EQ(Shots(), 36);
    for (int k = 0; k < 36; ++k) {
        const Shot& s = battle.shots[k];
        EXPECT_EQ(s.x, 500.0);
        EXPECT_EQ(s.y, 400.0);
        // 36 radians per step, plus a deviation within plus or minus 15 degrees.
        EXPECT_NEAR(s.direction - P().facing - 36.0 * k, 0.0, 15.0 * DEG_TO_RAD + 1e-9) << k;
    }
    EXPECT_EQ(P().magazine[0], 11);
    EXPECT_EQ(save.totalShotsFired, 1);
    EXPECT_EQ(Flashes(), 0);
    EXPECT_EQ(Cases(), 1);
}

TEST_F(FireTest, DeviationStaysInsideTheCone) {
    Arm(11);  // 18 degrees
    P().facing = 2.0;
    Fire(true);
    for (int k = 0; k < 10; ++k) {
        EXPECT_LE(std::fabs(battle.shots[k].direction - P().facing), 9.0 * DEG_TO_RAD + 1e-12);
    }
}

// The bolt rifle's case and the pump gun's shell appear 35 frames after the shot,
// counting frames with the weapon in hand.
TEST_F(FireTest, BoltAndPumpEjectThirtyFiveFramesLater) {
    const struct {
        int weapon;
        ShellKind kind;
    } cases[] = {{14, SHELL_CASE}, {12, SHELL_BUCKSHOT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weapon);
        Arm(c.weapon);
        Fire(true);
        EXPECT_EQ(Flashes(), 1);
        EXPECT_EQ(Cases(), 0);
        EXPECT_EQ(battle.pendingEjection[0], 1);
        Idle(34);
        EXPECT_EQ(Cases(), 0);
        Idle(1);
        ASSERT_EQ(Cases(), 1);
        EXPECT_EQ(battle.shellCases[0].kind, c.kind);
        EXPECT_EQ(battle.pendingEjection[0], 0);
    }
}

TEST_F(FireTest, TwoPumpShotsEjectEachOnItsOwnTime) {
    Arm(12);
    Fire(true);
    Fire(false);
    Idle(49);  // 850 ms later
    Fire(true);
    EXPECT_EQ(Cases(), 1);
    EXPECT_EQ(battle.pendingEjection[0], 1);
    Idle(34);
    EXPECT_EQ(Cases(), 1);
    Idle(1);
    EXPECT_EQ(Cases(), 2);
}

TEST_F(FireTest, EjectionWaitsWhileTheWeaponIsPutAway) {
    Arm(14);
    P().slotWeapon[1] = 9;
    Fire(true);
    Idle(10);
    Key(KEY_2, true);
    Idle(1);
    Key(KEY_2, false);
    Idle(30);
    EXPECT_EQ(Cases(), 0);
    Key(KEY_1, true);
    Idle(1);
    Key(KEY_1, false);
    Idle(23);
    EXPECT_EQ(Cases(), 0);
    Idle(1);
    EXPECT_EQ(Cases(), 1);
}

TEST_F(FireTest, MuzzleFlashPiecesComeFromTheirColumns) {
    Arm(1);
    for (int i = 0; i < 5; ++i) {
        Fire(true);
        Idle(6);
    }
    ASSERT_EQ(Flashes(), 5);
    for (const MuzzleFlash& f : battle.muzzleFlashes) {
        if (!f.active)
            continue;
        EXPECT_EQ(f.age, 0);
        EXPECT_EQ(f.scale, 1.0f);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(f.frames[k] % 3, k);
            EXPECT_LT(f.frames[k], 15);
        }
    }
}

}  // namespace
