// Shots and their hits, enemy attacks, damage over time and explosions.

#include <cmath>

#include "battle/combat_fixture.h"
#include "battle/player_move.h"

namespace {

TEST(WithinRangeTest, DistanceAtMostR) {
    EXPECT_TRUE(WithinRange(65, 0.0, 0.0, 39.0, 52.0));  // exactly 65
    EXPECT_FALSE(WithinRange(65, 0.0, 0.0, 39.0, 52.01));
    EXPECT_TRUE(WithinRange(0, 3.5, 4.5, 3.5, 4.5));
}

// ---- Shots -------------------------------------------------------------------------

using ShotTest = CombatTest;

TEST_F(ShotTest, ShotsFlyTwentyPixelsAndLeaveAtTheEdges) {
    PutShot(0, 100.0, 400.0, 100.0, 400.0, PI / 2);  // right
    PutShot(1, 500.0, 10.0, 500.0, 10.0, 0.0);       // up, off the top next move
    PutShot(2, 1265.0, 300.0, 1265.0, 300.0, PI / 2);
    PutShot(3, 700.0, 700.0, 700.0, 700.0, PI);  // down to exactly 720: stays
    UpdateShots();
    const Shot& s = battle.shots[0];
    EXPECT_TRUE(s.active);
    EXPECT_NEAR(s.x, 120.0, 1e-9);
    EXPECT_NEAR(s.y, 400.0, 1e-9);
    EXPECT_EQ(s.prevX, 100.0);
    EXPECT_EQ(s.prevY, 400.0);
    EXPECT_FALSE(battle.shots[1].active);
    EXPECT_FALSE(battle.shots[2].active);
    EXPECT_TRUE(battle.shots[3].active);
}

// The first hit test of a new shot is a point test at the muzzle, before it moves.
TEST_F(ShotTest, NewShotHitsAnEnemyAtTheMuzzleOnItsFirstFrame) {
    P().lastShotTime = 0;
    Aim(640, 100);                             // facing up: the muzzle is at (640, 333)
    EnemySlot& e = Enemy(5, 0, 640.0, 320.0);  // 13 pixels beyond the muzzle
    const int hp = e.hp;
    Buttons(true, false);
    BeginFrame();
    UpdatePlayerMove();
    ASSERT_EQ(CountActive(battle.shots), 1);
    UpdateShotHits();
    EndFrame();
    EXPECT_EQ(e.hp, hp - 25);
    EXPECT_TRUE(e.hitFlag);
    EXPECT_FALSE(battle.shots[0].active);
    EXPECT_TRUE(Requested(41));
    EXPECT_EQ(battle.hitMarkerTimer, 5);
}

// An enemy between the two ends of a move, out of reach of both, is still hit.
TEST_F(ShotTest, ShotCannotTunnelThroughAnEnemy) {
    EnemySlot& e = Enemy(0, 0, 110.0, 414.0, 100);  // 17.2 from both ends, 14 off the path
    PutShot(0, 100.0, 400.0, 100.0, 400.0, PI / 2);
    UpdateShotHits();
    EXPECT_EQ(e.hp, 100);  // the point test at the start misses
    UpdateShots();
    UpdateShotHits();
    EXPECT_EQ(e.hp, 75);
    EXPECT_FALSE(battle.shots[0].active);

    // The hit crosshair shows for the five following frames.
    for (int frame = 1; frame <= 6; ++frame) {
        UpdateShotHits();
        EXPECT_EQ(battle.hitMarkerVisible, frame <= 5) << frame;
    }
}

TEST_F(ShotTest, HitSetsTheSparkAngleFromTheEnemysAngle) {
    EnemySlot& e = Enemy(0, 0, 300.0, 300.0, 100);
    e.angle = 1.0;
    PutShot(0, 300.0, 300.0, 300.0, 300.0, 0.0);
    UpdateShotHits();
    EXPECT_GE(e.hitEffectAngle, 1.0);
    EXPECT_LE(e.hitEffectAngle, 1.0 + 360 * DEG_TO_RAD + 1e-12);
    EXPECT_NEAR(std::fmod((e.hitEffectAngle - 1.0) / DEG_TO_RAD + 1e-6, 1.0), 0.0, 1e-5);
}

// One hit per shot per frame, on the enemy of the lowest slot.
TEST_F(ShotTest, ShotHitsTheLowestSlotOfTwoInReach) {
    EnemySlot& near = Enemy(7, 0, 105.0, 400.0, 100);
    EnemySlot& far = Enemy(3, 0, 118.0, 400.0, 100);
    PutShot(0, 120.0, 400.0, 100.0, 400.0, PI / 2);
    UpdateShotHits();
    EXPECT_EQ(far.hp, 75);
    EXPECT_EQ(near.hp, 100);
}

// Stunned enemies let shots through without using their pierce; dead ones are not hit.
TEST_F(ShotTest, StunnedAndDeadEnemiesAreFlownThrough) {
    EnemySlot& stunned = Enemy(0, 0, 110.0, 400.0, 100);
    stunned.stunTimer = 2;
    EnemySlot& dead = Enemy(1, 0, 110.0, 402.0, 0);
    EnemySlot& behind = Enemy(2, 0, 112.0, 404.0, 100);
    PutShot(0, 120.0, 400.0, 100.0, 400.0, PI / 2);
    UpdateShotHits();
    EXPECT_EQ(stunned.hp, 100);
    EXPECT_FALSE(stunned.hitFlag);
    EXPECT_EQ(dead.hp, 0);
    EXPECT_EQ(behind.hp, 75);
    EXPECT_FALSE(battle.shots[0].active);
}

// A pierce-2 shot (weapon 14) hits three enemies in a row, one per frame, then stops.
TEST_F(ShotTest, PiercingShotHitsThreeEnemiesOnePerFrame) {
    EnemySlot* e[4] = {&Enemy(0, 2, 150.0, 400.0, 1000), &Enemy(1, 2, 210.0, 400.0, 1000),
                       &Enemy(2, 2, 270.0, 400.0, 1000), &Enemy(3, 2, 330.0, 400.0, 1000)};
    PutShot(0, 100.0, 400.0, 100.0, 400.0, PI / 2, 165, 2);
    int frames = 0;
    while (battle.shots[0].active && frames < 40) {
        const int before = e[0]->hp + e[1]->hp + e[2]->hp + e[3]->hp;
        UpdateShotHits();
        const int after = e[0]->hp + e[1]->hp + e[2]->hp + e[3]->hp;
        EXPECT_TRUE(before == after || before - after == 165) << "frame " << frames;
        UpdateShots();
        StunHitEnemies();
        ++frames;
    }
    EXPECT_EQ(e[0]->hp, 835);
    EXPECT_EQ(e[1]->hp, 835);
    EXPECT_EQ(e[2]->hp, 835);
    EXPECT_EQ(e[3]->hp, 1000);
    EXPECT_FALSE(battle.shots[0].active);
}

// A non-piercing shot stops at its first hit.
TEST_F(ShotTest, NonPiercingShotStopsAtTheFirstEnemy) {
    EnemySlot& first = Enemy(0, 0, 150.0, 400.0, 100);
    EnemySlot& second = Enemy(1, 0, 210.0, 400.0, 100);
    PutShot(0, 100.0, 400.0, 100.0, 400.0, PI / 2);
    for (int i = 0; i < 10; ++i) {
        UpdateShotHits();
        UpdateShots();
        StunHitEnemies();
    }
    EXPECT_EQ(first.hp, 75);
    EXPECT_EQ(second.hp, 100);
}

TEST_F(ShotTest, SlowMotionDoublesShotDamageButNotBlasts) {
    battle.skillActive = true;  // character 2: slow motion
    EnemySlot& e = Enemy(0, 0, 300.0, 300.0, 100);
    PutShot(0, 300.0, 300.0, 300.0, 300.0, 0.0, 30);
    UpdateShotHits();
    EXPECT_EQ(e.hp, 40);

    EnemySlot& f = Enemy(1, 0, 600.0, 300.0, 400);
    SpawnExplosion(600.0, 300.0, 0.0, 150, OWNER_PLAYER);
    AgeExplosions(10);
    EXPECT_EQ(f.hp, 250);
}

// An explosive shot makes an explosion where it hits instead of hurting the enemy.
TEST_F(ShotTest, ExplosiveShotExplodesWithoutDirectDamage) {
    EnemySlot& e = Enemy(0, 0, 300.0, 300.0, 1000);
    PutShot(0, 310.0, 300.0, 290.0, 300.0, PI / 2, 150, 0, true);
    UpdateShotHits();
    EXPECT_EQ(e.hp, 1000);
    EXPECT_FALSE(e.hitFlag);
    EXPECT_FALSE(battle.shots[0].active);
    EXPECT_EQ(battle.hitMarkerTimer, 5);
    EXPECT_TRUE(Requested(SE_EXPLOSION));
    EXPECT_FALSE(Requested(41));
    const Explosion& x = battle.explosions[0];
    ASSERT_TRUE(x.active);
    EXPECT_EQ(x.x, 310.0);
    EXPECT_EQ(x.y, 300.0);
    EXPECT_EQ(x.angle, PI / 2);
    EXPECT_EQ(x.damage, 150);
    EXPECT_EQ(x.owner, OWNER_PLAYER);
    EXPECT_EQ(x.age, 0);
}

TEST_F(ShotTest, KillingShotAwardsTheKill) {
    EnemySlot& e = Enemy(0, 1, 300.0, 300.0, 25);  // tier 1, score 1250
    PutShot(0, 300.0, 300.0, 300.0, 300.0, 0.0);
    UpdateShotHits();
    EXPECT_EQ(e.hp, 0);
    EXPECT_EQ(battle.killCount, 1);
    EXPECT_EQ(battle.score, 1250);
    EXPECT_EQ(battle.combo, 1.0f);
    // Not hit again before the enemy walk frees it.
    PutShot(1, 300.0, 300.0, 300.0, 300.0, 0.0);
    UpdateShotHits();
    EXPECT_EQ(battle.killCount, 1);
    EXPECT_TRUE(battle.shots[1].active);
}

// ---- Enemy attacks -------------------------------------------------------------------

using AttackFlightTest = CombatTest;

TEST_F(AttackFlightTest, AttacksMoveAndEndAtTheirLifetimeOrFarOffScreen) {
    PutAttack(0, BITE, 100.0, 100.0, 120, 20, 3.0, PI / 2, 5);
    PutAttack(1, BITE, 1478.0, 300.0, 120, 20, 2.0, PI / 2, 50);  // 1480: stays
    PutAttack(2, BITE, 1479.0, 300.0, 120, 20, 2.0, PI / 2, 50);  // 1481: ends
    PutAttack(3, BITE, 300.0, -198.0, 120, 20, 3.0, 0.0, 50);     // -201: ends
    PutAttack(4, BITE, 300.0, 300.0, 120, 20, 1.0, 0.0, 1);       // lifetime 0: ends
    UpdateEnemyAttacks();
    const EnemyAttack& a = battle.enemyAttacks[0];
    EXPECT_NEAR(a.x, 103.0, 1e-9);
    EXPECT_NEAR(a.y, 100.0, 1e-9);
    EXPECT_EQ(a.lifetime, 4);
    EXPECT_TRUE(battle.enemyAttacks[1].active);
    EXPECT_FALSE(battle.enemyAttacks[2].active);
    EXPECT_FALSE(battle.enemyAttacks[3].active);
    EXPECT_FALSE(battle.enemyAttacks[4].active);
    EXPECT_EQ(CountActive(battle.explosions), 0);
}

TEST_F(AttackFlightTest, RocketExplodesWhereItEnds) {
    PutAttack(0, ROCKET, 500.0, 500.0, 240, 20, 4.0, PI, 1);   // lifetime runs out
    PutAttack(1, ROCKET, 300.0, 918.0, 240, 20, 4.0, PI, 99);  // leaves the bounds
    UpdateEnemyAttacks();
    EXPECT_EQ(CountActive(battle.enemyAttacks), 0);
    const Explosion& x = battle.explosions[0];
    ASSERT_TRUE(x.active);
    EXPECT_NEAR(x.x, 500.0, 1e-9);
    EXPECT_NEAR(x.y, 504.0, 1e-9);
    EXPECT_EQ(x.damage, 240);
    EXPECT_EQ(x.owner, OWNER_ENEMY);
    EXPECT_TRUE(battle.explosions[1].active);
    EXPECT_NEAR(battle.explosions[1].y, 922.0, 1e-9);
    EXPECT_TRUE(Requested(SE_EXPLOSION));
}

// ---- Hits on the player ----------------------------------------------------------------

using PlayerHitTest = CombatTest;

// A 120 hit costs 4 health on each of the 30 frames after the hit frame; the player is
// open to hits again on the 32nd frame after it.
TEST_F(PlayerHitTest, HitIsTakenOverThirtyFramesThenThePlayerIsOpenAgain) {
    battle.comboTimer = 200;
    PutAttack(0, BITE, 640.0, 360.0, 120);
    UpdatePlayerHits();
    EXPECT_EQ(P().damageTicks, 1);
    EXPECT_EQ(P().damagePerTick, 4.0f);
    EXPECT_EQ(P().health, 1200.0f);
    EXPECT_EQ(battle.comboTimer, 0);
    EXPECT_TRUE(Requested(SE_DAMAGE));
    EXPECT_TRUE(battle.enemyAttacks[0].active);  // a bite stays
    for (int frame = 1; frame <= 30; ++frame) {
        UpdatePlayerHits();
        EXPECT_EQ(P().health, 1200.0f - 4.0f * frame) << frame;
    }
    UpdatePlayerHits();  // frame 31
    EXPECT_EQ(P().damageTicks, 0);
    EXPECT_EQ(P().health, 1080.0f);
    UpdatePlayerHits();  // frame 32: the bite still there hits again
    EXPECT_EQ(P().damageTicks, 1);
}

TEST_F(PlayerHitTest, DamagePerFrameIsPowerOverThirtyTruncated) {
    const struct {
        int power;
        float perTick;
    } cases[] = {{120, 4.0f}, {240, 8.0f}, {360, 12.0f}, {29, 0.0f}, {59, 1.0f}};
    for (const auto& c : cases) {
        P().damageTicks = 0;
        P().health = 1200.0f;
        PutAttack(0, BITE, 640.0, 360.0, c.power);
        UpdatePlayerHits();
        EXPECT_EQ(P().damagePerTick, c.perTick) << c.power;
        for (int i = 0; i < 31; ++i)
            UpdatePlayerHits();
        EXPECT_EQ(P().health, 1200.0f - 30.0f * c.perTick) << c.power;
    }
}

TEST_F(PlayerHitTest, ReachIsTheAttacksHitRadius) {
    PutAttack(0, BITE, 640.0 + 12.0, 360.0 + 16.0, 120, 20);  // exactly 20 away
    UpdatePlayerHits();
    EXPECT_EQ(P().damageTicks, 1);
    P().damageTicks = 0;
    battle.enemyAttacks[0].hitRadius = 19;
    UpdatePlayerHits();
    EXPECT_EQ(P().damageTicks, 0);
}

// Bolts, gas and rockets end on the hit; bites, needles and the rest stay.
TEST_F(PlayerHitTest, WhichAttacksEndOnTheHit) {
    const struct {
        int kind;
        bool ends;
    } cases[] = {{BITE, false},  {1, false}, {BOW, true}, {3, true},  {GAS, true}, {NEEDLE, false},
                 {ROCKET, true}, {7, false}, {8, false},  {9, false}, {10, false}, {11, false}};
    for (const auto& c : cases) {
        P().damageTicks = 0;
        PutAttack(0, c.kind, 640.0, 360.0, 120);
        UpdatePlayerHits();
        EXPECT_EQ(battle.enemyAttacks[0].active, !c.ends) << c.kind;
    }
}

// Two attacks touching the player in one frame cost one hit; the second stays.
TEST_F(PlayerHitTest, TwoAttacksInOneFrameCostOneHit) {
    PutAttack(3, BOW, 640.0, 360.0, 240);
    PutAttack(8, BOW, 641.0, 360.0, 120);
    UpdatePlayerHits();
    EXPECT_EQ(P().damagePerTick, 8.0f);
    EXPECT_FALSE(battle.enemyAttacks[3].active);
    EXPECT_TRUE(battle.enemyAttacks[8].active);
}

TEST_F(PlayerHitTest, TutorialHitCostsNothingButBreaksTheChain) {
    battle.gameMode = GAME_MODE_TUTORIAL;
    battle.comboTimer = 200;
    PutAttack(0, BITE, 640.0, 360.0, 240);
    UpdatePlayerHits();
    EXPECT_EQ(P().damageTicks, 1);
    EXPECT_EQ(P().damagePerTick, 0.0f);
    EXPECT_EQ(battle.comboTimer, 0);
    EXPECT_TRUE(Requested(SE_GLASS));
    EXPECT_FALSE(Requested(SE_DAMAGE));
}

TEST_F(PlayerHitTest, GuardMakesHitsFreeAndKeepsTheChain) {
    P().skillType = SKILL_GUARD;
    battle.skillActive = true;
    battle.comboTimer = 200;
    PutAttack(0, BITE, 640.0, 360.0, 240);
    UpdatePlayerHits();
    EXPECT_EQ(P().damageTicks, 1);
    EXPECT_EQ(P().damagePerTick, 0.0f);
    EXPECT_EQ(battle.comboTimer, 200);
    EXPECT_TRUE(Requested(SE_GLASS));
    EXPECT_FALSE(Requested(SE_DAMAGE));
}

// A rocket touching the player explodes at once; only its blast, ten frames later,
// hurts, and only if the player is still within 65 pixels.
TEST_F(PlayerHitTest, RocketHurtsOnlyThroughItsBlast) {
    PutAttack(0, ROCKET, 650.0, 360.0, 240);
    UpdatePlayerHits();
    EXPECT_EQ(P().damageTicks, 0);
    EXPECT_FALSE(battle.enemyAttacks[0].active);
    ASSERT_TRUE(battle.explosions[0].active);
    AgeExplosions(9);
    EXPECT_EQ(P().damageTicks, 0);
    UpdateExplosions();  // age 10
    EXPECT_EQ(P().damageTicks, 1);
    EXPECT_EQ(P().damagePerTick, 8.0f);
    EXPECT_TRUE(Requested(SE_DAMAGE));

    // Walked away in time: no harm.
    P().damageTicks = 0;
    SpawnExplosion(640.0, 360.0, 0.0, 240, OWNER_ENEMY);
    P().posX = 640.0 + 66.0;
    AgeExplosions(10);
    EXPECT_EQ(P().damageTicks, 0);
}

// A frame that brings health to 0 completes; the next frame starts the death sequence.
TEST_F(PlayerHitTest, DeathIsNoticedOnTheNextFrame) {
    P().health = 8.0f;
    PutAttack(0, BITE, 640.0, 360.0, 120);
    BattleFrame();  // hit
    BattleFrame();  // 4
    EXPECT_EQ(P().health, 4.0f);
    BattleFrame();
    EXPECT_EQ(P().health, 0.0f);
    EXPECT_EQ(battle.deathCountdown, DEATH_DELAY);
    BattleFrame();
    EXPECT_EQ(P().health, 0.0f);
    EXPECT_EQ(battle.deathCountdown, DEATH_DELAY - 1);
}

// ---- Explosions -----------------------------------------------------------------------

using ExplosionTest = CombatTest;

TEST_F(ExplosionTest, ScorchOnAgeEightBlastOnTenGoneOnThirty) {
    EnemySlot& e = Enemy(0, 2, 300.0, 300.0, 1000);
    SpawnExplosion(300.7, 299.2, 0.5, 100, OWNER_PLAYER);
    for (int age = 1; age <= 30; ++age) {
        UpdateExplosions();
        EXPECT_EQ(CountActive(battle.scorches), age >= 8 ? 1 : 0) << age;
        EXPECT_EQ(e.hp, age >= 10 ? 900 : 1000) << age;
        EXPECT_EQ(battle.explosions[0].active, age < 30) << age;
    }
    const Scorch& s = battle.scorches[0];
    EXPECT_EQ(s.x, 300);
    EXPECT_EQ(s.y, 299);
    EXPECT_EQ(s.life, 855);
    EXPECT_GE(s.angle, 0.5);
    EXPECT_LE(s.angle, 0.5 + 179 * DEG_TO_RAD + 1e-12);
}

TEST_F(ExplosionTest, FullPoolDropsTheExplosionSilently) {
    for (Explosion& x : battle.explosions)
        x = Explosion{true, 0.0, 0.0, 0.0, 0, 5, OWNER_PLAYER};
    SpawnExplosion(300.0, 300.0, 0.0, 100, OWNER_PLAYER);
    EXPECT_FALSE(Requested(SE_EXPLOSION));
    battle.explosions[40].active = false;
    SpawnExplosion(300.0, 300.0, 0.0, 100, OWNER_PLAYER);
    EXPECT_TRUE(battle.explosions[40].active);
    EXPECT_EQ(battle.explosions[40].damage, 100);
}

// The player's blast: full damage within 65 pixels, stunned or not, without hit sound
// or spark; kills are credited; the player is never hurt by it.
TEST_F(ExplosionTest, PlayerBlastHurtsEveryEnemyInRangeFully) {
    EnemySlot& edge = Enemy(0, 0, 300.0 + 39.0, 300.0 + 52.0, 400);  // exactly 65
    EnemySlot& out = Enemy(1, 0, 300.0 + 65.5, 300.0, 400);
    EnemySlot& stunned = Enemy(2, 0, 300.0, 300.0, 400);
    stunned.stunTimer = 3;
    EnemySlot& dying = Enemy(3, 2, 310.0, 300.0, 250);  // tier 2, score 2500
    P().posX = 300.0;
    P().posY = 300.0;
    SpawnExplosion(300.0, 300.0, 0.0, 300, OWNER_PLAYER);
    AgeExplosions(10);
    EXPECT_EQ(edge.hp, 100);
    EXPECT_EQ(out.hp, 400);
    EXPECT_EQ(stunned.hp, 100);
    EXPECT_EQ(dying.hp, -50);
    EXPECT_FALSE(edge.hitFlag);
    EXPECT_FALSE(Requested(41));
    EXPECT_EQ(battle.killCount, 1);
    EXPECT_EQ(battle.score, 2500);
    EXPECT_EQ(P().damageTicks, 0);
    EXPECT_EQ(P().health, 1200.0f);
}

// An enemy blast costs enemies 5 % of its damage, truncated; a death by it gives no
// credit and hands the enemy's place back to the spawn schedule.
TEST_F(ExplosionTest, EnemyBlastCostsEnemiesFivePercentWithoutCredit) {
    battle.spawnCounter = 40;
    battle.tierSpawned[0] = 10;
    battle.tierSpawned[2] = 4;
    EnemySlot& a = Enemy(0, 0, 300.0, 300.0, 100);
    EnemySlot& b = Enemy(1, 2, 320.0, 300.0, 12);
    EnemySlot& dead = Enemy(2, 0, 320.0, 300.0, 0);
    SpawnExplosion(300.0, 300.0, 0.0, 240, OWNER_ENEMY);
    AgeExplosions(10);
    EXPECT_EQ(a.hp, 88);
    EXPECT_EQ(b.hp, 0);
    EXPECT_EQ(dead.hp, 0);
    EXPECT_EQ(battle.killCount, 0);
    EXPECT_EQ(battle.score, 0);
    EXPECT_EQ(battle.combo, 0.0f);
    EXPECT_EQ(battle.tierSpawned[2], 3);
    EXPECT_EQ(battle.tierSpawned[0], 10);
    EXPECT_EQ(battle.spawnCounter, 39);

    // 65 x 5 % = 3.25: the hit points are truncated towards zero.
    a.hp = 100;
    SpawnExplosion(300.0, 300.0, 0.0, 65, OWNER_ENEMY);
    AgeExplosions(10);
    EXPECT_EQ(a.hp, 96);
}

TEST_F(ExplosionTest, EnemyBlastHurtsThePlayerOnlyWhenOpen) {
    battle.comboTimer = 100;
    SpawnExplosion(640.0, 400.0, 0.0, 360, OWNER_ENEMY);
    AgeExplosions(10);
    EXPECT_EQ(P().damageTicks, 1);
    EXPECT_EQ(P().damagePerTick, 12.0f);
    EXPECT_EQ(battle.comboTimer, 0);

    // Already taking a hit: the blast adds nothing.
    P().damageTicks = 7;
    P().damagePerTick = 4.0f;
    SpawnExplosion(640.0, 400.0, 0.0, 360, OWNER_ENEMY);
    AgeExplosions(10);
    EXPECT_EQ(P().damageTicks, 7);
    EXPECT_EQ(P().damagePerTick, 4.0f);

    // Under the guard the blast is free and the chain survives.
    P().damageTicks = 0;
    P().skillType = SKILL_GUARD;
    battle.skillActive = true;
    battle.comboTimer = 100;
    ClearRequests();
    SpawnExplosion(640.0, 400.0, 0.0, 360, OWNER_ENEMY);
    AgeExplosions(10);
    EXPECT_EQ(P().damageTicks, 1);
    EXPECT_EQ(P().damagePerTick, 0.0f);
    EXPECT_EQ(battle.comboTimer, 100);
    EXPECT_TRUE(Requested(SE_GLASS));
    EXPECT_FALSE(Requested(SE_DAMAGE));
}

}  // namespace
