// Enemy attacks: the launch table, the aim jitter, the full pool; supply drops by tier.

#include <algorithm>

#include "enemy/enemy_fixture.h"

namespace {

using EnemyAttackTest = EnemyTest;

// Converts degrees to radians: one degree is pi/180, so 45 * DEG is about 0.785398.
constexpr double DEG = 0.017453292519943295;
// The aim jitter's constant shift: 0.0001/1000 of a degree.
constexpr double JITTER_SHIFT = 0.0001 / 1000 * DEG;

// Each row resets the attack pool and the sound requests, places a type-0 enemy in slot 3 at
// (123.5, 456.25) facing 1.0 rad, and queues a centred jitter draw, so the record's angle should
// be exactly the facing plus the row's offset plus the fixed shift.
TEST_F(EnemyAttackTest, EveryLaunchTableRowCreatesItsRecordsAndSound) {
    struct Row {
        EnemyLaunch launch;
        int picture;
        double speed;
        double offset;  // degrees
        // Every row expects the enemy's full attack power of 241, unchanged.
        int power;      // from an enemy of attack power 241
        int hitRadius, lifetime, sound;
    };
    // picture: number of the file in data\Image\sys\attack (00_bite1 .. 10_smash4)
    const Row rows[] = {
        {LAUNCH_0, 2, 3.0, 0, 241, 8, 500, 34},      {LAUNCH_1, 8, 4.0, 0, 241, 12, 5, 37},
        {LAUNCH_2, 3, 3.0, 0, 241, 10, 500, 36},     {LAUNCH_3, 6, 5.0, 0, 241, 20, 60, 40},
        {LAUNCH_4, 1, 2.0, 0, 241, 12, 10, 33},      {LAUNCH_5, 0, 5.0, 0, 241, 12, 4, 46},
        {LAUNCH_6, 5, 0.0, 0, 241, 60, 90, 44},      {LAUNCH_7, 10, 3.0, 0, 241, 30, 20, 45},
        {LAUNCH_8, 1, 5.0, 0, 241, 12, 4, 46},       {LAUNCH_9, 9, 2.0, 0, 241, 42, 30, 43},
        {LAUNCH_10, 4, 4.0, 0, 241, 15, 40, 35},     {LAUNCH_12, 2, 3.0, 0, 241, 8, 500, 34},
        {LAUNCH_13, 3, 3.0, 0, 241, 10, 500, 36},    {LAUNCH_14, 6, 4.0, 0, 241, 20, 60, 40},
        {LAUNCH_15, 7, 4.0, 0, 241, 65, 12, 37},     {LAUNCH_16, 3, 3.0, 0, 241, 8, 500, 34},
        {LAUNCH_17, 2, 3.0, 0, 241, 10, 500, 36},    {LAUNCH_18A, 2, 3.0, 45, 241, 8, 500, 0},
        {LAUNCH_18B, 2, 3.0, -45, 241, 8, 500, 36},  {LAUNCH_19A, 3, 3.0, 30, 241, 10, 500, 0},
        {LAUNCH_19B, 3, 3.0, -30, 241, 10, 500, 36}, {LAUNCH_20, 2, 3.0, 0, 241, 8, 500, 34},
        {LAUNCH_21, 3, 3.0, 0, 241, 10, 500, 36},    {LAUNCH_22, 7, 2.0, 0, 241, 38, 30, 37},
        {LAUNCH_23A, 6, 4.0, 45, 241, 20, 100, 40},  {LAUNCH_23B, 6, 4.0, -45, 241, 20, 100, 40},
        {LAUNCH_24A, 3, 3.0, 45, 241, 10, 500, 36},  {LAUNCH_24B, 3, 3.0, -45, 241, 10, 500, 36},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.launch));
        ClearPool(battle.enemyAttacks);
        ClearRequests();
        EnemySlot& e = Place(3, 0, 123.5, 456.25, 1.0);
        e.attackPower = 241;
        // Without this queued 1500, the aim would take an unpredictable jitter and the angle check
        // would fail.
        QueueCentredJitter();
        LaunchEnemyAttack(3, r.launch);
        ASSERT_EQ(LiveAttacks(), 1);
        const EnemyAttack& a = battle.enemyAttacks[0];
        EXPECT_EQ(a.image, Picture(r.picture));
        EXPECT_DOUBLE_EQ(a.x, 123.5);
        EXPECT_DOUBLE_EQ(a.y, 456.25);
        // For LAUNCH_18A: 1.0 + 45 * DEG + JITTER_SHIFT is about 1.785398, within 1e-12.
        EXPECT_NEAR(a.angle, 1.0 + r.offset * DEG + JITTER_SHIFT, 1e-12);
        EXPECT_DOUBLE_EQ(a.speed, r.speed);
        EXPECT_EQ(a.power, r.power);
        EXPECT_EQ(a.hitRadius, r.hitRadius);
        EXPECT_EQ(a.lifetime, r.lifetime);
        // Exactly one effect per launch, and it must be the row's sound index.
        EXPECT_EQ(RequestCount(), 1);
        EXPECT_TRUE(sound.effectRequest[r.sound]);
    }
}

TEST_F(EnemyAttackTest, FanLaunchesMakeThreeRecordsEachWithItsOwnJitter) {
    struct Fan {
        EnemyLaunch launch;
        int picture;
        int power;  // from an enemy of attack power 241
        int hitRadius, sound;
    };
    // 23c carries half the power, rounded toward zero; 24c the full power.
    const Fan fans[] = {{LAUNCH_23C, 3, 120, 10, 36}, {LAUNCH_24C, 2, 241, 8, 34}};
    for (const Fan& f : fans) {
        SCOPED_TRACE(int(f.launch));
        ClearPool(battle.enemyAttacks);
        ClearRequests();
        RecClearLogs();
        EnemySlot& e = Place(0, 23, 300.0, 200.0, -0.5);
        e.attackPower = 241;
        RecQueueRand(0);
        RecQueueRand(1500);
        RecQueueRand(3000);
        LaunchEnemyAttack(0, f.launch);
        ASSERT_EQ(LiveAttacks(), 3);
        // The count of three proves the draw is per record, not one shared draw.
        ASSERT_EQ(RecRandCallCount(), 3);
        const double offsets[3] = {10 * DEG, 0.0, -10 * DEG};
        const double jitter[3] = {-1.5 * DEG, 0.0, 1.5 * DEG};
        for (int i = 0; i < 3; ++i) {
            const EnemyAttack& a = battle.enemyAttacks[i];
            EXPECT_EQ(RecRandCallMax(i), 3000);
            EXPECT_EQ(a.image, Picture(f.picture));
            // For record 0: -0.5 + 10 deg - 1.5 deg = -0.5 + 8.5 * DEG, about -0.351647, plus the
            // shift.
            EXPECT_NEAR(a.angle, -0.5 + offsets[i] + jitter[i] + JITTER_SHIFT, 1e-12);
            EXPECT_DOUBLE_EQ(a.speed, 3.0);
            EXPECT_EQ(a.power, f.power);
            EXPECT_EQ(a.hitRadius, f.hitRadius);
            EXPECT_EQ(a.lifetime, 500);
        }
        // Three records still request only one effect.
        EXPECT_EQ(RequestCount(), 1);
        EXPECT_TRUE(sound.effectRequest[f.sound]);
    }
}

TEST_F(EnemyAttackTest, JitterStaysWithinOneAndAHalfDegrees) {
    // The extremes of GetRand(3000), then many seeded draws.
    RecQueueRand(0);
    // Mirrors LAUNCH_0's row (picture 2, speed 3, radius 8, lifetime 500, sound 34) with power 120
    // and a zero aim. The angle that results is therefore the jitter alone.
    SpawnEnemyAttack(Picture(2), 0.0, 0.0, 0.0, 3.0, 120, 8, 500, 34);
    RecQueueRand(3000);
    SpawnEnemyAttack(Picture(2), 0.0, 0.0, 0.0, 3.0, 120, 8, 500, 34);
    EXPECT_EQ(RecRandCallMax(0), 3000);
    // 0.026179938779914945 is 1.5 * DEG, so answer 0 gives -1.5 degrees and answer 3000 gives +1.5
    // degrees, each plus the shift.
    EXPECT_NEAR(battle.enemyAttacks[0].angle, -0.026179938779914945 + JITTER_SHIFT, 1e-15);
    EXPECT_NEAR(battle.enemyAttacks[1].angle, 0.026179938779914945 + JITTER_SHIFT, 1e-15);

    SRand(42);
    // The starting values lie outside the jitter range, so the first draw replaces both.
    double lo = 1.0, hi = -1.0;
    for (int n = 0; n < 2000; ++n) {
        // Clearing the pool keeps each spawn in record 0, which the loop reads back.
        ClearPool(battle.enemyAttacks);
        SpawnEnemyAttack(Picture(3), 0.0, 0.0, 0.0, 3.0, 120, 10, 500, 36);
        lo = std::min(lo, battle.enemyAttacks[0].angle);
        hi = std::max(hi, battle.enemyAttacks[0].angle);
    }
    EXPECT_GE(lo, -1.5 * DEG);
    // Extra room for the shift, which is added on top of the +1.5 degree extreme.
    EXPECT_LE(hi, 1.5 * DEG + 2 * JITTER_SHIFT);
    EXPECT_LT(lo, -1.4 * DEG);  // the whole range is reached
    EXPECT_GT(hi, 1.4 * DEG);
}

// Every record is made live with image 5 and power 7. A launch then finds no room: it writes
// nothing, requests no sound and draws no jitter, both for a single launch and for a fan.
TEST_F(EnemyAttackTest, FullAttackPoolSwallowsTheLaunchSilently) {
    for (EnemyAttack& a : battle.enemyAttacks)
        a = EnemyAttack{true, 5, 1.0, 2.0, 0.0, 1.0, 7, 3, 9};
    Place(0, 23, 300.0, 200.0);
    LaunchEnemyAttack(0, LAUNCH_3);
    LaunchEnemyAttack(0, LAUNCH_23C);
    EXPECT_EQ(RequestCount(), 0);
    EXPECT_EQ(RecRandCallCount(), 0);  // no jitter is drawn either
    for (const EnemyAttack& a : battle.enemyAttacks) {
        EXPECT_EQ(a.image, 5);
        EXPECT_EQ(a.power, 7);
    }
    // One record freed: the lowest free one is taken.
    battle.enemyAttacks[200].active = false;
    battle.enemyAttacks[100].active = false;
    LaunchEnemyAttack(0, LAUNCH_3);
    // Picture 6 and sound 40 are LAUNCH_3's values in the launch table.
    EXPECT_EQ(battle.enemyAttacks[100].image, Picture(6));
    EXPECT_FALSE(battle.enemyAttacks[200].active);
    EXPECT_TRUE(sound.effectRequest[40]);
}

// LAUNCH_6 has speed 0. Its record copies the launch position, so moving the enemy afterwards
// leaves the attack at (500, 300).
TEST_F(EnemyAttackTest, NeedleFieldStaysWhereItWasLaid) {
    EnemySlot& e = Place(0, 6, 500.0, 300.0);
    LaunchEnemyAttack(0, LAUNCH_6);
    e.x = 900.0;
    e.y = 100.0;
    const EnemyAttack& a = battle.enemyAttacks[0];
    EXPECT_DOUBLE_EQ(a.x, 500.0);
    EXPECT_DOUBLE_EQ(a.y, 300.0);
    EXPECT_DOUBLE_EQ(a.speed, 0.0);
}

// Types 25 to 28 each launch a fan of 3 and a single 1, so 4 types times 4 records gives 16. The
// power check also passes over the inactive records, which SetUp zeroed.
TEST_F(EnemyAttackTest, TutorialEnemiesLaunchHarmlessAttacks) {
    for (int type = 25; type <= 28; ++type) {
        Place(0, type, 300.0, 200.0);
        LaunchEnemyAttack(0, LAUNCH_24C);
        LaunchEnemyAttack(0, LAUNCH_20);
    }
    EXPECT_EQ(LiveAttacks(), 16);
    for (const EnemyAttack& a : battle.enemyAttacks)
        EXPECT_EQ(a.power, 0);
}

// ---- Supply drops ------------------------------------------------------------------

constexpr int NONE = -1;

// Only light enemies draw. A first GetRand(1000) answer above 350 drops nothing, at any level.
// Otherwise a second answer above the level's threshold drops A, and an answer at or below it
// drops S.
TEST_F(EnemyAttackTest, DropDecidedByTierAndTheLevelsThreshold) {
    // The drop thresholds of levels 0..3.
    const int threshold[4] = {350, 200, 150, 100};
    struct Case {
        EnemyTier tier;
        int level;
        int rand1, rand2;  // GetRand(1000) answers (-1: not drawn)
        int kind;
    };
    const Case cases[] = {
        // Light: a first draw above 350 drops nothing; else the second draw above the
        // threshold drops A, at or below it S.
        {ENEMY_TIER_LIGHT, 0, 351, -1, NONE},
        {ENEMY_TIER_LIGHT, 0, 1000, -1, NONE},
        {ENEMY_TIER_LIGHT, 0, 350, 350, SUPPLY_S},
        {ENEMY_TIER_LIGHT, 0, 0, 351, SUPPLY_A},
        {ENEMY_TIER_LIGHT, 1, 0, 200, SUPPLY_S},
        {ENEMY_TIER_LIGHT, 1, 0, 201, SUPPLY_A},
        {ENEMY_TIER_LIGHT, 2, 350, 150, SUPPLY_S},
        {ENEMY_TIER_LIGHT, 2, 350, 151, SUPPLY_A},
        {ENEMY_TIER_LIGHT, 3, 17, 0, SUPPLY_S},
        {ENEMY_TIER_LIGHT, 3, 17, 100, SUPPLY_S},
        {ENEMY_TIER_LIGHT, 3, 17, 101, SUPPLY_A},
        {ENEMY_TIER_LIGHT, 3, 17, 1000, SUPPLY_A},
        // The others always drop, without drawing.
        {ENEMY_TIER_MEDIUM, 0, -1, -1, SUPPLY_A},
        {ENEMY_TIER_HEAVY, 3, -1, -1, SUPPLY_S},
        {ENEMY_TIER_BOSS, 2, -1, -1, SUPPLY_H},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "tier " << c.tier << " level " << c.level << " rands "
                                          << c.rand1 << "," << c.rand2);
        ClearPool(battle.supplies);
        RecClearLogs();
        // The threshold is set directly rather than through level selection.
        battle.dropThreshold = threshold[c.level];
        if (c.rand1 >= 0)
            RecQueueRand(c.rand1);
        if (c.rand2 >= 0)
            RecQueueRand(c.rand2);
        DropSupply(321.9, -4.7, 0.75, c.tier);
        // The two comparisons add as 0 or 1, so for example the case (351, -1) expects exactly one
        // draw.
        EXPECT_EQ(RecRandCallCount(), (c.rand1 >= 0) + (c.rand2 >= 0));
        for (int i = 0; i < RecRandCallCount(); ++i)
            EXPECT_EQ(RecRandCallMax(i), 1000);
        if (c.kind == NONE) {
            EXPECT_EQ(CountActive(battle.supplies), 0);
            continue;
        }
        ASSERT_EQ(CountActive(battle.supplies), 1);
        const SupplyItem& s = battle.supplies[0];
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.image, 800 + c.kind);  // piece kind of item_drop.png
        // 321.9 becomes 321 and -4.7 becomes -4, as in conversion to int.
        EXPECT_EQ(s.x, 321);               // truncated toward zero
        EXPECT_EQ(s.y, -4);
        EXPECT_EQ(s.life, 2055);
        EXPECT_DOUBLE_EQ(s.angle, 0.75);
    }
}

// The pool is full, yet the light drop still makes both of its draws (0 and 0 would mean S), while
// the boss draws none, giving 2 in total. Nothing is overwritten.
TEST_F(EnemyAttackTest, FullSupplyPoolDropsNothingButStillDecides) {
    for (SupplyItem& s : battle.supplies)
        s = SupplyItem{true, 1, 2, 3, 4, SUPPLY_H, 0.0};
    RecQueueRand(0);
    RecQueueRand(0);
    DropSupply(100.0, 100.0, 0.0, ENEMY_TIER_LIGHT);
    DropSupply(100.0, 100.0, 0.0, ENEMY_TIER_BOSS);
    EXPECT_EQ(RecRandCallCount(), 2);
    for (const SupplyItem& s : battle.supplies)
        EXPECT_EQ(s.x, 1);
    battle.supplies[90].active = false;
    battle.supplies[60].active = false;
    // Heavy always drops S, into 60, the lowest free record.
    DropSupply(100.0, 100.0, 0.0, ENEMY_TIER_HEAVY);
    EXPECT_EQ(battle.supplies[60].kind, SUPPLY_S);
    EXPECT_FALSE(battle.supplies[90].active);
}

}  // namespace
