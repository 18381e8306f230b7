// The weapon table, the weapon classes and the character loadouts.

#include <gtest/gtest.h>

#include "app/assets.h"
#include "battle/battle_state.h"

namespace {

class WeaponTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 9; ++i)
            assets.shotImage[i] = 500 + i;
        assets.itemAr = 601;
        assets.itemHg = 602;
        assets.itemSg = 603;
        assets.itemSr = 604;
        assets.itemMag = 605;
        InitWeaponTable();
    }
};

TEST_F(WeaponTableTest, RowsHoldTheirValuesAndHandles) {
    struct Row {
        int w, shotImage, icon, magazine, reload, interval, spread, pierce;
        bool explosive;
        int damage;
    };
    const Row rows[] = {
        {0, 501, 601, 30, 150, 100, 5, 0, false, 25},
        {9, 500, 602, 15, 96, 210, 3, 0, false, 32},
        {11, 504, 603, 5, 330, 250, 18, 0, false, 9},
        {14, 502, 604, 5, 282, 1500, 2, 2, false, 165},
        {17, 505, 605, 9, 108, 190, 0, 0, false, 105},
        {19, 506, 605, 12, 588, 120, 30, 0, true, 20},
        {20, 507, 605, 15, 690, 180, 13, 0, true, 150},
        {21, 508, 605, 1, 174, 600, 5, 0, true, 150},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.w);
        const WeaponSpec& s = WeaponTable[r.w];
        EXPECT_EQ(s.shotImage, r.shotImage);
        EXPECT_EQ(s.classIcon, r.icon);
        EXPECT_EQ(s.magazineSize, r.magazine);
        EXPECT_EQ(s.reloadFrames, r.reload);
        EXPECT_EQ(s.fireInterval, r.interval);
        EXPECT_EQ(s.spread, r.spread);
        EXPECT_EQ(s.pierce, r.pierce);
        EXPECT_EQ(s.explosive, r.explosive);
        EXPECT_EQ(s.damage, r.damage);
    }
}

TEST_F(WeaponTableTest, ClassFollowsTheIcon) {
    for (int w = 0; w < WEAPON_COUNT; ++w) {
        EXPECT_EQ(WeaponTable[w].classIcon, WeaponClassIcon(WeaponTable[w].weaponClass)) << w;
    }
    for (int w = 16; w <= 21; ++w)
        EXPECT_EQ(WeaponTable[w].weaponClass, WEAPON_CLASS_MAG);
    for (int w = 18; w <= 21; ++w)
        EXPECT_TRUE(WeaponTable[w].explosive);
    for (int w = 0; w < 18; ++w)
        EXPECT_FALSE(WeaponTable[w].explosive);
}

TEST_F(WeaponTableTest, FiringRoutinesByIndex) {
    const FireRoutine expected[WEAPON_COUNT] = {
        FIRE_BURST,        FIRE_AUTO, FIRE_AUTO, FIRE_AUTO, FIRE_AUTO, FIRE_AUTO,
        FIRE_AUTO,         FIRE_AUTO, FIRE_AUTO, FIRE_SEMI, FIRE_AUTO, FIRE_SHOTGUN_AUTO,
        FIRE_SHOTGUN_PUMP, FIRE_SEMI, FIRE_BOLT, FIRE_SEMI, FIRE_SEMI, FIRE_KNIFE_FAN,
        FIRE_BURST,        FIRE_RING, FIRE_AUTO, FIRE_SEMI};
    for (int w = 0; w < WEAPON_COUNT; ++w)
        EXPECT_EQ(WeaponFireRoutine(w), expected[w]) << w;
}

TEST(CharacterLoadout, EveryCharacterHasTwoWeaponsAndASkill) {
    EXPECT_EQ(CharacterLoadoutTable[8].skillType, SKILL_AIRSTRIKE);
    EXPECT_EQ(CharacterLoadoutTable[8].slotWeapon[0], 15);
    EXPECT_EQ(CharacterLoadoutTable[8].slotWeapon[1], 10);
    EXPECT_EQ(CharacterLoadoutTable[10].slotWeapon[1], 21);
    for (const CharacterLoadout& c : CharacterLoadoutTable) {
        EXPECT_GE(c.skillType, SKILL_SLOWDOWN);
        EXPECT_LE(c.skillType, SKILL_AIRSTRIKE);
        for (int w : c.slotWeapon) {
            EXPECT_GE(w, 0);
            EXPECT_LT(w, WEAPON_COUNT);
        }
    }
}

TEST(Pools, TakeTheLowestFreeRecordAndNothingWhenFull) {
    static Shot pool[4];
    ClearPool(pool);
    EXPECT_EQ(TakeFreeRecord(pool), &pool[0]);
    EXPECT_EQ(TakeFreeRecord(pool), &pool[1]);
    pool[0].active = false;
    EXPECT_EQ(TakeFreeRecord(pool), &pool[0]);
    EXPECT_EQ(TakeFreeRecord(pool), &pool[2]);
    EXPECT_EQ(TakeFreeRecord(pool), &pool[3]);
    EXPECT_EQ(TakeFreeRecord(pool), nullptr);
    EXPECT_EQ(CountActive(pool), 4);
}

}  // namespace
