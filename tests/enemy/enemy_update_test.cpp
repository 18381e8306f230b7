// The enemy walk: deaths with their stain and drop, the hit stun, blood stains.

#include "enemy/enemy_update.h"

#include <cmath>

#include "enemy/enemy_fixture.h"
#include "enemy/enemy_patterns.h"

namespace {

using EnemyUpdateTest = EnemyTest;

TEST_F(EnemyUpdateTest, HitFreezesTheEnemyForFiveFrames) {
    // A stand-and-shoot enemy walking in from far away with a running cooldown.
    EnemySlot& e = Place(0, 2, 640, 900, 0.0);
    e.actionTimer = 10;
    e.hitFlag = true;  // hit during frame n's hit tests
    for (int frame = 1; frame <= 5; ++frame) {
        UpdateEnemies();
        EXPECT_EQ(e.actionTimer, 10) << frame;
        EXPECT_EQ(e.y, 900.0) << frame;
        EXPECT_EQ(e.stunTimer, frame < 5 ? frame : 0) << frame;
        EXPECT_EQ(e.hitFlag, frame < 5) << frame;
    }
    UpdateEnemies();  // frame n + 6 acts again, where it stopped
    EXPECT_EQ(e.actionTimer, 9);
}

TEST_F(EnemyUpdateTest, DeadEnemyLeavesOneStainTheSoundAndItsTiersSupply) {
    struct Case {
        int type;
        bool drops;
        int kind;
    };
    for (const Case c : {Case{3, true, SUPPLY_H}, Case{21, true, SUPPLY_S},
                         Case{22, true, SUPPLY_A}, Case{MINION_TYPE, false, 0}}) {
        SetUp();
        SCOPED_TRACE(c.type);
        EnemySlot& e = Place(4, c.type, 100.7, -3.7, 1.0);
        Place(5, 0, 600, 600, 0.0);
        e.hp = 0;
        RecQueueRand(90);  // the stain's turn
        UpdateEnemies();
        EXPECT_FALSE(e.active);
        EXPECT_TRUE(EnemyTable[5].active);
        EXPECT_EQ(sound.effectRequest[38], 1);
        ASSERT_EQ(CountActive(battle.bloodStains), 1);
        const BloodStain& b = battle.bloodStains[0];
        EXPECT_EQ(b.x, 100);
        EXPECT_EQ(b.y, -3);  // truncated toward zero
        EXPECT_EQ(b.life, 855);
        EXPECT_NEAR(b.angle, 1.0 + PI / 2, 1e-12);
        ASSERT_EQ(CountActive(battle.supplies), c.drops ? 1 : 0);
        if (c.drops) {
            const SupplyItem& s = battle.supplies[0];
            EXPECT_EQ(s.kind, c.kind);
            EXPECT_EQ(s.x, 100);
            EXPECT_EQ(s.y, -3);
        }
        // Gone for good: the next walk leaves no second stain.
        UpdateEnemies();
        EXPECT_EQ(CountActive(battle.bloodStains), 1);
    }
}

TEST_F(EnemyUpdateTest, NegativeHitPointsAlsoKillAndAStunnedEnemyDiesToo) {
    EnemySlot& e = Place(0, 0, 300, 300);
    e.hp = -40;
    e.hitFlag = true;
    e.stunTimer = 2;
    UpdateEnemies();
    EXPECT_FALSE(e.active);
    EXPECT_EQ(CountActive(battle.bloodStains), 1);
}

TEST_F(EnemyUpdateTest, BloodStainsTakeTheLowestFreeRecordAndStopWhenFull) {
    battle.bloodStains[0].active = true;
    RecQueueRand(179);
    AddBloodStain(-0.9, 719.99, 0.0);
    const BloodStain& b = battle.bloodStains[1];
    EXPECT_TRUE(b.active);
    EXPECT_EQ(b.x, 0);
    EXPECT_EQ(b.y, 719);
    EXPECT_NEAR(b.angle, 179 * PI / 180, 1e-12);
    EXPECT_EQ(RecRandCallMax(0), 179);

    for (BloodStain& s : battle.bloodStains)
        s = BloodStain{true, 1, 2, 3, 4.0};
    AddBloodStain(50, 50, 0.0);
    for (const BloodStain& s : battle.bloodStains)
        ASSERT_EQ(s.x, 1);
}

TEST_F(EnemyUpdateTest, FacePlayerAndMoveForwardFollowTheAngleConvention) {
    EnemySlot& e = Place(0, 13, 640, 560, 0.3);  // speed 0.7
    FacePlayer(0);
    EXPECT_NEAR(e.angle, 0.0, 1e-12);  // straight up the screen
    Place(1, 13, 440, 360);
    FacePlayer(1);
    EXPECT_NEAR(EnemyTable[1].angle, PI / 2, 1e-12);  // clockwise: to the right
    MoveForward(1, 2.0);
    EXPECT_NEAR(EnemyTable[1].x, 441.4, 1e-12);
    EXPECT_NEAR(EnemyTable[1].y, 360.0, 1e-12);
    Place(2, 13, 640, 160);
    FacePlayer(2);
    EXPECT_NEAR(std::fabs(EnemyTable[2].angle), PI, 1e-12);  // down the screen
}

TEST_F(EnemyUpdateTest, MinionsSummonedDuringTheWalkActWhenTheWalkReachesThem) {
    // Behaviour 11's boss in slot 5 with the player within 160: it summons ten minions
    // into the free slots 0..4 and 6..10. Those above the boss move in the same frame.
    Place(5, 11, 640, 460, 0.0);
    UpdateEnemies();
    int moved = 0, still = 0;
    for (int i = 0; i <= 10; ++i) {
        if (i == 5)
            continue;
        const EnemySlot& m = EnemyTable[i];
        ASSERT_TRUE(m.active) << i;
        ASSERT_TRUE(IsMinion(m)) << i;
        const bool atBoss = m.x == 640.0 && m.y == 460.0;
        if (i < 5) {
            EXPECT_TRUE(atBoss) << i;
            still += 1;
        } else {
            EXPECT_FALSE(atBoss) << i;
            moved += 1;
        }
    }
    EXPECT_EQ(still, 5);
    EXPECT_EQ(moved, 5);
}

}  // namespace
