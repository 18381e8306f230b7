// The enemy type table and the slot rules of the live-enemy table.

#include <gtest/gtest.h>

#include "app/assets.h"
#include "enemy/enemy_table.h"
#include "platform/recording/recording.h"

namespace {

// Checks the enemy type table and the live-enemy slot table. Before each test the fixture resets
// the recording layer, gives each enemy type the sprite id 1000 plus its index, builds the type
// table and empties the live table. The tests then check chosen type rows, slot hit points per
// level, the free-slot search and clearing.
class EnemyTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        RecReset();
        for (int t = 0; t < ENEMY_TYPE_COUNT; ++t)
            assets.enemySprite[t] = 1000 + t;
        // Sprites must be set before the table is built, because each row's image is expected to
        // equal 1000 plus its type.
        InitEnemyTypeTable();
        ClearEnemyTable();
    }
};

TEST_F(EnemyTableTest, RowsCarryTheirSpriteAndValues) {
    struct Row {
        int type;
        double speed;
        int baseHp, attackPower, score, behaviour;
        EnemyTier tier;
    };
    // Behaviour does not always equal the type: type 24 uses 8, type 25 uses 20 and type 28 uses
    // 24.
    const Row rows[] = {
        {0, 0.6, 35, 120, 500, 0, ENEMY_TIER_LIGHT},
        {3, 0.8, 310, 240, 50000, 3, ENEMY_TIER_BOSS},
        {19, 2.4, 150, 240, 5000, 19, ENEMY_TIER_BOSS},
        {21, 0.6, 130, 240, 1250, 21, ENEMY_TIER_HEAVY},
        {22, 1.2, 70, 120, 2500, 22, ENEMY_TIER_MEDIUM},
        {24, 0.6, 16, 120, 10, 8, ENEMY_TIER_MEDIUM},
        {25, 0.6, 40, 0, 10000, 20, ENEMY_TIER_LIGHT},
        {28, 0.8, 350, 0, 100000, 24, ENEMY_TIER_BOSS},
    };
    for (const Row& r : rows) {
        const EnemyType& e = EnemyTypeTable[r.type];
        SCOPED_TRACE(r.type);
        EXPECT_EQ(e.image, 1000 + r.type);
        EXPECT_DOUBLE_EQ(e.speed, r.speed);
        EXPECT_EQ(e.baseHp, r.baseHp);
        EXPECT_EQ(e.attackPower, r.attackPower);
        EXPECT_EQ(e.score, r.score);
        EXPECT_EQ(e.behaviour, r.behaviour);
        EXPECT_EQ(e.tier, r.tier);
    }
    // The tutorial's enemies never hurt the player.
    for (int t = 25; t <= 28; ++t)
        EXPECT_EQ(EnemyTypeTable[t].attackPower, 0);
}

TEST_F(EnemyTableTest, SlotHitPointsScaleWithTheLevel) {
    // Type 0 has base 35, so hit points go 35 times one through four as the level rises from zero
    // to three.
    const int hpByLevel[4] = {35, 70, 105, 140};
    for (int level = 0; level <= 3; ++level) {
        InitEnemySlot(0, 0, level);
        EXPECT_EQ(EnemyTable[0].hp, hpByLevel[level]) << level;
    }
    InitEnemySlot(1, 8, 3);
    EXPECT_EQ(EnemyTable[1].hp, 104);
    const EnemySlot& e = EnemyTable[1];
    EXPECT_TRUE(e.active);
    EXPECT_EQ(e.rangeOffset, 100);
    EXPECT_FALSE(e.hitFlag);
    EXPECT_EQ(e.stunTimer, 0);
    EXPECT_EQ(e.actionTimer, 0);
    EXPECT_FALSE(IsMinion(e));
    InitEnemySlot(2, MINION_TYPE, 0);
    EXPECT_TRUE(IsMinion(EnemyTable[2]));
}

TEST_F(EnemyTableTest, FreeSlotIsTheLowestAndNoneWhenFull) {
    EXPECT_EQ(FindFreeEnemySlot(), 0);
    for (EnemySlot& e : EnemyTable)
        e.active = true;
    EXPECT_EQ(FindFreeEnemySlot(), -1);
    // Slot 200 is freed first, yet 17 is returned, so the search takes the lowest free index and
    // not the last one freed.
    EnemyTable[200].active = false;
    EnemyTable[17].active = false;
    EXPECT_EQ(FindFreeEnemySlot(), 17);
}

TEST_F(EnemyTableTest, ClearFreesAndZeroesEverySlot) {
    InitEnemySlot(5, 3, 2);
    // Setting x shows that clearing zeroes every field, not only the active flag.
    EnemyTable[5].x = 100.0;
    ClearEnemyTable();
    for (const EnemySlot& e : EnemyTable) {
        EXPECT_FALSE(e.active);
        EXPECT_EQ(e.hp, 0);
        EXPECT_EQ(e.x, 0.0);
    }
}

}  // namespace
