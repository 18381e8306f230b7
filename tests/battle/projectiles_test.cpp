// Shots and their hits, enemy attacks, damage over time and explosions.

#include <cmath>

#include "battle/combat_fixture.h"
#include "battle/player_move.h"

namespace {

// ---- The segment test ------------------------------------------------------------

// The segment test written out plainly, step by step in the order the rule gives them, in
// single precision: the start, the end, the distance to the line, then the centre not
// behind the start and not beyond the end. The game's test and its grouped hit loop are
// both checked against this.
bool RuleSegmentHitsCircle(float x1, float y1, float x2, float y2, float cx, float cy, float r) {
    if ((x1 - cx) * (x1 - cx) + (y1 - cy) * (y1 - cy) <= r * r)
        return true;
    if ((x2 - cx) * (x2 - cx) + (y2 - cy) * (y2 - cy) <= r * r)
        return true;
    const float d = std::fabs((y1 * x2 - y2 * x1) + cx * (y2 - y1) + cy * (x1 - x2)) /
                    std::sqrt((x1 - x2) * (x1 - x2) + (y2 - y1) * (y2 - y1));
    if (!(d <= r))
        return false;
    if (!((x2 - x1) * (cx - x1) + (y2 - y1) * (cy - y1) > 0.0f))
        return false;
    if (!((x1 - x2) * (cx - x2) + (y1 - y2) * (cy - y2) > 0.0f))
        return false;
    return true;
}

struct SegmentCase {
    const char* name;
    float x1, y1, x2, y2, cx, cy, r;
    bool hits;
};

TEST(SegmentHitsCircleTest, Cases) {
    const SegmentCase cases[] = {
        {"tangent to the side", 0, 0, 20, 0, 10, 15, 15, true},
        {"just past the side", 0, 0, 20, 0, 10, 15.01f, 15, false},
        {"crossing the middle", 0, 0, 20, 0, 10, -3, 15, true},
        {"start point inside", 0, 0, 20, 0, -10, 5, 15, true},
        {"end point inside", 0, 0, 20, 0, 30, 5, 15, true},
        {"start exactly on the circle", 0, 0, 20, 0, -15, 0, 15, true},
        {"end exactly on the circle", 0, 0, 20, 0, 20, 15, 15, true},
        {"centre beyond the end, near the line", 0, 0, 20, 0, 40, 5, 15, false},
        {"centre behind the start, near the line", 0, 0, 20, 0, -20, 5, 15, false},
        {"diagonal move, centre beside it", 100, 100, 112, 84, 112, 98, 10, true},
        {"diagonal move, centre too far", 100, 100, 112, 84, 118, 104, 10, false},
        {"equal points, centre within r", 5, 5, 5, 5, 5, 19, 15, true},
        {"equal points, centre beyond r", 5, 5, 5, 5, 5, 21, 15, false},
        {"zero radius, centre on the segment", 0, 0, 20, 0, 10, 0, 0, true},
        {"zero radius, centre beside it", 0, 0, 20, 0, 10, 0.5f, 0, false},
        {"zero radius, centre on the start", 0, 0, 20, 0, 0, 0, 0, true},
    };
    for (const SegmentCase& c : cases) {
        EXPECT_EQ(SegmentHitsCircle(c.x1, c.y1, c.x2, c.y2, c.cx, c.cy, c.r), c.hits) << c.name;
        EXPECT_EQ(RuleSegmentHitsCircle(c.x1, c.y1, c.x2, c.y2, c.cx, c.cy, c.r), c.hits) << c.name;
    }
}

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

// ---- The shot loop against the plain double loop ------------------------------------

// The hit loop as the plain scan over every shot and every enemy slot with the plain
// segment test, kept here as the reference the game's faster loop must match hit for hit.
void PlainShotHits() {
    for (Shot& s : battle.shots) {
        if (!s.active)
            continue;
        for (EnemySlot& e : EnemyTable) {
            if (!e.active || e.hp <= 0 || e.stunTimer != 0 ||
                !RuleSegmentHitsCircle(float(s.prevX), float(s.prevY), float(s.x), float(s.y),
                                       float(e.x), float(e.y), 15.0f))
                continue;
            battle.hitMarkerTimer = 5;
            if (s.explosive) {
                SpawnExplosion(s.x, s.y, s.direction, s.damage, OWNER_PLAYER);
                s.active = false;
                break;
            }
            if (battle.skillActive && battle.player.skillType == SKILL_SLOWDOWN)
                e.hp -= s.damage;
            e.hp -= s.damage;
            RequestEffect(41);
            e.hitFlag = true;
            e.hitEffectAngle = e.angle + GetRand(360) * DEG_TO_RAD;
            if (e.hp <= 0)
                AwardKill(e);
            if (s.pierce == 0) {
                s.active = false;
            } else {
                s.pierce -= 1;
            }
            break;
        }
    }
}

// Random crowds of shots and enemies, close together so that many hits, kills, misses
// by a hair and stunned or dead enemies occur (every other round every enemy sits on the
// edge of some shot's reach): the game's loop and the plain loop leave the same world
// behind.
TEST_F(ShotTest, HitLoopMatchesThePlainDoubleLoopOnRandomCrowds) {
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(n + 1));
    };
    static BattleState startBattle, plainBattle;
    static EnemySlot startEnemies[ENEMY_SLOT_COUNT], plainEnemies[ENEMY_SLOT_COUNT];
    int totalHits = 0;
    int pairHits = 0;
    for (int round = 0; round < 80; ++round) {
        const int spread = 80 + next(400);
        for (int i = 0; i < SHOT_COUNT; ++i) {
            const double d = next(6283) / 1000.0;
            const double x = 400.0 + next(spread) + next(999) / 1000.0;
            const double y = 300.0 + next(spread) + next(999) / 1000.0;
            const bool fresh = next(4) == 0;
            PutShot(i, x, y, fresh ? x : x - std::sin(d) * 20.0, fresh ? y : y + std::cos(d) * 20.0,
                    d, 5 + next(60), next(3) == 0 ? next(2) : 0, next(8) == 0);
            battle.shots[i].active = next(10) != 0;
        }
        for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
            EnemySlot& e = Enemy(i, next(28), 400.0 + next(spread) + next(99) / 100.0,
                                 300.0 + next(spread) + next(99) / 100.0, next(120) - 10);
            if (round % 2 == 1) {
                // On the edge of reach: 15 pixels, give or take a hair, from a point of
                // some shot's move (an end, or beside it).
                const Shot& s = battle.shots[next(SHOT_COUNT - 1)];
                const double t = next(4) / 4.0;
                // Beside the move square to it, or around an end in any direction.
                const double side = s.direction + (next(1) ? PI / 2 : -PI / 2);
                const double a = t > 0.0 && t < 1.0 ? side : next(6283) / 1000.0;
                const double reach = 15.0 + (next(2000) - 1000) * 1e-7;
                e.x = s.prevX + (s.x - s.prevX) * t + std::sin(a) * reach;
                e.y = s.prevY + (s.y - s.prevY) * t - std::cos(a) * reach;
            }
            e.stunTimer = next(5) == 0 ? 1 + next(3) : 0;
            e.active = next(12) != 0;
        }
        battle.skillActive = next(3) == 0;
        battle.score = battle.killCount = 0;
        ClearPool(battle.explosions);
        ClearPool(battle.timeBonusPopups);
        startBattle = battle;
        std::memcpy(startEnemies, EnemyTable, sizeof EnemyTable);

        // The game's single test agrees with the plain one on every shot and enemy.
        for (const Shot& s : battle.shots) {
            for (const EnemySlot& e : EnemyTable) {
                const float p[6] = {float(s.prevX), float(s.prevY), float(s.x),
                                    float(s.y),     float(e.x),     float(e.y)};
                const bool rule = RuleSegmentHitsCircle(p[0], p[1], p[2], p[3], p[4], p[5], 15.0f);
                ASSERT_EQ(SegmentHitsCircle(p[0], p[1], p[2], p[3], p[4], p[5], 15.0f), rule)
                    << round << ": " << p[0] << ", " << p[1] << " to " << p[2] << ", " << p[3]
                    << " against " << p[4] << ", " << p[5];
                pairHits += rule;
            }
        }

        SRand(round);
        PlainShotHits();
        plainBattle = battle;
        std::memcpy(plainEnemies, EnemyTable, sizeof EnemyTable);

        battle = startBattle;
        std::memcpy(EnemyTable, startEnemies, sizeof EnemyTable);
        // The chain and marker steps at the head of the routine are compared apart.
        battle.comboTimer = 5;
        battle.hitMarkerTimer = 3;
        startBattle.comboTimer = 5;
        SRand(round);
        UpdateShotHits();

        for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
            ASSERT_EQ(EnemyTable[i].hp, plainEnemies[i].hp) << round << " enemy " << i;
            ASSERT_EQ(EnemyTable[i].hitFlag, plainEnemies[i].hitFlag) << round << " enemy " << i;
            ASSERT_EQ(EnemyTable[i].hitEffectAngle, plainEnemies[i].hitEffectAngle) << round;
            totalHits += EnemyTable[i].hp != startEnemies[i].hp;
        }
        for (int i = 0; i < SHOT_COUNT; ++i) {
            ASSERT_EQ(battle.shots[i].active, plainBattle.shots[i].active)
                << round << " shot " << i;
            ASSERT_EQ(battle.shots[i].pierce, plainBattle.shots[i].pierce)
                << round << " shot " << i;
        }
        for (int i = 0; i < EXPLOSION_COUNT; ++i) {
            ASSERT_EQ(battle.explosions[i].active, plainBattle.explosions[i].active) << round;
            ASSERT_EQ(battle.explosions[i].x, plainBattle.explosions[i].x) << round;
        }
        ASSERT_EQ(battle.killCount, plainBattle.killCount) << round;
        ASSERT_EQ(battle.score, plainBattle.score) << round;
        ASSERT_EQ(battle.combo, plainBattle.combo) << round;
    }
    EXPECT_GT(totalHits, 1000);  // the crowds were hit, not missed
    EXPECT_GT(pairHits, 10000);
}

// The edges of the segment test, each decided by the single test, by the plain one and by
// a whole pass of the shot hits with the enemy in each of the first five places of the
// frame's target list. The shot moved from (600, 400) to (620, 400) unless a row says
// otherwise; every enemy is a circle of 15.
TEST_F(ShotTest, SegmentEdgesHitAlikeInTheTestAndInTheFrame) {
    const float up = std::nextafter(415.0f, 1e9f), down = std::nextafter(415.0f, 0.0f);
    struct Edge {
        const char* name;
        float x1, y1, x2, y2, cx, cy;
        bool hits;
    };
    const Edge edges[] = {
        {"tangent above at 15", 600, 400, 620, 400, 610, 415, true},
        {"a float step inside the tangent", 600, 400, 620, 400, 610, down, true},
        {"a float step outside the tangent", 600, 400, 620, 400, 610, up, false},
        {"tangent below at 15", 600, 400, 620, 400, 610, 385, true},
        {"a float step outside below", 600, 400, 620, 400, 610, std::nextafter(385.0f, 0.0f),
         false},
        {"a float step inside below", 600, 400, 620, 400, 610, std::nextafter(385.0f, 1e9f), true},
        {"centre on the start", 600, 400, 620, 400, 600, 400, true},
        {"centre on the end", 600, 400, 620, 400, 620, 400, true},
        {"15 behind the start", 600, 400, 620, 400, 585, 400, true},
        {"a float step further behind", 600, 400, 620, 400, std::nextafter(585.0f, 0.0f), 400,
         false},
        {"15 past the end", 600, 400, 620, 400, 635, 400, true},
        {"a float step further past", 600, 400, 620, 400, std::nextafter(635.0f, 1e9f), 400, false},
        // On the tangent line: half a pixel before the start misses (outside its circle,
        // behind it), half a pixel after hits; the same at the end.
        {"just behind the start", 600, 400, 620, 400, 599.5f, 415, false},
        {"just after the start", 600, 400, 620, 400, 600.5f, 415, true},
        {"just before the end", 600, 400, 620, 400, 619.5f, 415, true},
        {"just past the end", 600, 400, 620, 400, 620.5f, 415, false},
        // One float step behind the start on the tangent line: the start's circle takes it,
        // the square of the step vanishing against 225 in single precision.
        {"a float step behind the start", 600, 400, 620, 400, std::nextafter(600.0f, 0.0f), 415,
         true},
        // Square to an end and outside its circle, the line's distance rounding to within
        // 15: the centre is neither after the start nor before the end, so no hit.
        {"square to the start, rounding inside", 300, 200, 302, 195, 313.927155f, 205.570862f,
         false},
        {"square to the end, rounding inside", 300, 200, 302, 195, 315.927155f, 200.570862f, false},
        // A shot on its first frame is a point: only its circle counts.
        {"zero length, on the circle", 600, 400, 600, 400, 600, 415, true},
        {"zero length, a float step outside", 600, 400, 600, 400, 600, up, false},
        {"zero length, on the point", 600, 400, 600, 400, 600, 400, true},
    };
    for (const Edge& c : edges) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RuleSegmentHitsCircle(c.x1, c.y1, c.x2, c.y2, c.cx, c.cy, 15.0f), c.hits);
        EXPECT_EQ(SegmentHitsCircle(c.x1, c.y1, c.x2, c.y2, c.cx, c.cy, 15.0f), c.hits);
        for (int place = 0; place < 5; ++place) {
            ClearEnemyTable();
            ClearPool(battle.shots);
            for (int i = 0; i < place; ++i)
                Enemy(i, 0, 50.0 + 40 * i, 50.0, 100);  // far from every row's shot
            Enemy(place, 0, c.cx, c.cy, 100);
            PutShot(0, c.x2, c.y2, c.x1, c.y1, 0.0);
            UpdateShotHits();
            EXPECT_EQ(EnemyTable[place].hp < 100, c.hits) << "place " << place;
            EXPECT_EQ(battle.shots[0].active, !c.hits) << "place " << place;
        }
    }
}

// Seven targets on one frame, five on the next: the enemies that were the sixth and
// seventh are now in hit stun, as is the one after them, and all three lie on the new
// shots' paths. The places the frame before filled must not be tested again.
TEST_F(ShotTest, StunnedEnemiesInPlacesTheFrameBeforeFilledAreNotHit) {
    for (int i = 0; i < 5; ++i)
        Enemy(i, 0, 100.0 + 60 * i, 100.0, 100);  // away from every shot
    Enemy(5, 0, 640.0, 300.0, 100);
    Enemy(6, 0, 640.0, 400.0, 100);
    Enemy(7, 0, 640.0, 500.0, 100).stunTimer = 2;
    // Frame one: seven targets; two fresh shots hit the sixth and the seventh.
    PutShot(0, 640.0, 300.0, 640.0, 300.0, 0.0);
    PutShot(1, 640.0, 400.0, 640.0, 400.0, 0.0);
    UpdateShotHits();
    ASSERT_EQ(EnemyTable[5].hp, 75);
    ASSERT_EQ(EnemyTable[6].hp, 75);
    ASSERT_FALSE(battle.shots[0].active);
    ASSERT_FALSE(battle.shots[1].active);
    StunHitEnemies();

    // Frame two: five targets; shots moving up through each stunned enemy's centre.
    for (int i = 0; i < 3; ++i)
        PutShot(2 + i, 640.0, 290.0 + 100 * i, 640.0, 310.0 + 100 * i, 0.0);
    UpdateShotHits();
    EXPECT_EQ(EnemyTable[5].hp, 75);
    EXPECT_EQ(EnemyTable[6].hp, 75);
    EXPECT_EQ(EnemyTable[7].hp, 100);
    EXPECT_FALSE(EnemyTable[7].hitFlag);
    for (int i = 2; i < 5; ++i)
        EXPECT_TRUE(battle.shots[i].active) << i;
    EXPECT_EQ(battle.hitMarkerTimer, 4);  // set to 5 by frame one, not again
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(EnemyTable[i].hp, 100) << i;
}

}  // namespace
