// The weapon table, the weapon classes and the character loadouts, every cell.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/assets.h"
#include "battle/battle_state.h"

namespace {

// The handles the fixture gives the nine projectile pictures (by the number in their
// file name) and the five class icons.
constexpr int SHOT_HANDLE_BASE = 500;
// Kept apart from the shot handles 500..508, so a class icon holding a projectile handle, or the
// reverse, could not pass by matching.
constexpr int ICON_AR = 601, ICON_HG = 602, ICON_SG = 603, ICON_SR = 604, ICON_MAG = 605;

// Shared by the two tests that read the weapon table. The asset handles are set first because the
// table's shotImage and classIcon fields are checked against exactly these values once
// InitWeaponTable has run.
class WeaponTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Picture i gets handle 500 + i, so the file 04_buck.png stands for handle 504.
        for (int i = 0; i < 9; ++i)
            assets.shotImage[i] = SHOT_HANDLE_BASE + i;
        assets.itemAr = ICON_AR;
        assets.itemHg = ICON_HG;
        assets.itemSg = ICON_SG;
        assets.itemSr = ICON_SR;
        assets.itemMag = ICON_MAG;
        // Runs last, once every handle it is checked against is in place.
        InitWeaponTable();
    }
};

// All 22 rows as the game's weapon sheet lists them: projectile picture, class,
// magazine, reload frames, interval ms, spread, pierce, explosive, damage, routine.
TEST_F(WeaponTableTest, EveryRowHoldsItsValuesHandlesAndRoutine) {
    // Short local names keep each row of the table on one line.
    constexpr WeaponClass AR = WEAPON_CLASS_AR, HG = WEAPON_CLASS_HG, SG = WEAPON_CLASS_SG,
                          SR = WEAPON_CLASS_SR, MAG = WEAPON_CLASS_MAG;
    struct Row {
        const char* shotFile;
        WeaponClass weaponClass;
        int magazine, reload, interval, spread, pierce;
        bool explosive;
        int damage;
        FireRoutine routine;
    };
    // Sized by WEAPON_COUNT, so a list with more rows than weapons fails to compile; row w is
    // weapon index w.
    const Row rows[WEAPON_COUNT] = {
        {"01_556.png", AR, 30, 150, 100, 5, 0, false, 25, FIRE_BURST},
        {"01_556.png", AR, 30, 138, 100, 5, 0, false, 25, FIRE_AUTO},
        {"00_9mm.png", AR, 45, 168, 90, 4, 0, false, 21, FIRE_AUTO},
        {"01_556.png", AR, 30, 132, 95, 4, 0, false, 25, FIRE_AUTO},
        {"01_556.png", AR, 65, 246, 80, 8, 0, false, 18, FIRE_AUTO},
        {"01_556.png", AR, 50, 192, 110, 6, 0, false, 25, FIRE_AUTO},
        {"02_762.png", AR, 70, 372, 130, 8, 0, false, 30, FIRE_AUTO},
        {"03_50c.png", AR, 100, 432, 150, 10, 0, false, 35, FIRE_AUTO},
        {"02_762.png", AR, 120, 444, 115, 10, 0, false, 30, FIRE_AUTO},
        {"00_9mm.png", HG, 15, 96, 210, 3, 0, false, 32, FIRE_SEMI},
        {"00_9mm.png", HG, 32, 156, 60, 12, 0, false, 16, FIRE_AUTO},
        {"04_buck.png", SG, 5, 330, 250, 18, 0, false, 9, FIRE_SHOTGUN_AUTO},
        {"04_buck.png", SG, 8, 384, 850, 12, 0, false, 13, FIRE_SHOTGUN_PUMP},
        {"02_762.png", SR, 10, 168, 200, 3, 1, false, 42, FIRE_SEMI},
        {"02_762.png", SR, 5, 282, 1500, 2, 2, false, 165, FIRE_BOLT},
        {"02_762.png", SR, 20, 198, 210, 3, 1, false, 50, FIRE_SEMI},
        {"03_50c.png", MAG, 6, 234, 450, 2, 0, false, 150, FIRE_SEMI},
        {"05_knife.png", MAG, 9, 108, 190, 0, 0, false, 105, FIRE_KNIFE_FAN},
        {"06_heat.png", MAG, 18, 546, 300, 10, 0, true, 65, FIRE_BURST},
        {"06_heat.png", MAG, 12, 588, 120, 30, 0, true, 20, FIRE_RING},
        {"07_mm.png", MAG, 15, 690, 180, 13, 0, true, 150, FIRE_AUTO},
        {"08_40mm.png", MAG, 1, 174, 600, 5, 0, true, 150, FIRE_SEMI},
    };
    // Indexed by the class value, which assumes WEAPON_CLASS_AR through WEAPON_CLASS_MAG are 0 to
    // 4 in this order.
    const int icon[WEAPON_CLASS_COUNT] = {ICON_AR, ICON_HG, ICON_SG, ICON_SR, ICON_MAG};
    for (int w = 0; w < WEAPON_COUNT; ++w) {
        SCOPED_TRACE(testing::Message() << "weapon " << w);
        const Row& r = rows[w];
        const WeaponSpec& s = WeaponTable[w];
        // atoi stops at the underscore, so the leading number of the file name picks the handle:
        // "06_heat.png" gives 6 and so 506.
        EXPECT_EQ(s.shotImage, SHOT_HANDLE_BASE + std::atoi(r.shotFile)) << r.shotFile;
        EXPECT_EQ(s.classIcon, icon[r.weaponClass]);
        EXPECT_EQ(s.weaponClass, r.weaponClass);
        EXPECT_EQ(s.magazineSize, r.magazine);
        EXPECT_EQ(s.reloadFrames, r.reload);
        EXPECT_EQ(s.fireInterval, r.interval);
        EXPECT_EQ(s.spread, r.spread);
        EXPECT_EQ(s.pierce, r.pierce);
        EXPECT_EQ(s.explosive, r.explosive);
        EXPECT_EQ(s.damage, r.damage);
        // The fire routine comes from WeaponFireRoutine, not from a field of WeaponSpec.
        EXPECT_EQ(WeaponFireRoutine(w), r.routine);
    }
}

// Checks the class-to-icon lookup on its own, apart from the icons held in each table row.
TEST_F(WeaponTableTest, EachClassHasItsOwnIcon) {
    EXPECT_EQ(WeaponClassIcon(WEAPON_CLASS_AR), ICON_AR);
    EXPECT_EQ(WeaponClassIcon(WEAPON_CLASS_HG), ICON_HG);
    EXPECT_EQ(WeaponClassIcon(WEAPON_CLASS_SG), ICON_SG);
    EXPECT_EQ(WeaponClassIcon(WEAPON_CLASS_SR), ICON_SR);
    EXPECT_EQ(WeaponClassIcon(WEAPON_CLASS_MAG), ICON_MAG);
}

// Plain TEST with no fixture: the loadout table is read with no asset handles set and no
// InitWeaponTable call. Slot values are weapon indices, so character 0 carries weapons 0 and 11.
TEST(CharacterLoadout, EveryCharacterHasItsSkillAndTwoWeapons) {
    const struct {
        int skill, slot0, slot1;
    } rows[CHARACTER_COUNT] = {
        {SKILL_SLOWDOWN, 0, 11}, {SKILL_AIRSTRIKE, 9, 14}, {SKILL_SLOWDOWN, 1, 9},
        {SKILL_HEAL, 2, 9},      {SKILL_GUARD, 5, 12},     {SKILL_AIRSTRIKE, 13, 16},
        {SKILL_SLOWDOWN, 4, 17}, {SKILL_GUARD, 7, 18},     {SKILL_AIRSTRIKE, 15, 10},
        {SKILL_HEAL, 6, 19},     {SKILL_HEAL, 3, 21},      {SKILL_GUARD, 8, 20},
    };
    for (int c = 0; c < CHARACTER_COUNT; ++c) {
        SCOPED_TRACE(testing::Message() << "character " << c);
        EXPECT_EQ(CharacterLoadoutTable[c].skillType, rows[c].skill);
        EXPECT_EQ(CharacterLoadoutTable[c].slotWeapon[0], rows[c].slot0);
        EXPECT_EQ(CharacterLoadoutTable[c].slotWeapon[1], rows[c].slot1);
    }
}

// Each take marks its record active, which is why the next take skips it, and clearing active
// hands a record back. Trace: records 0 and 1 are taken, 0 is freed and comes back first as the
// lowest free one, then 2 and 3 are taken, and with all four active the fifth take finds nothing.
TEST(Pools, TakeTheLowestFreeRecordAndNothingWhenFull) {
    static Shot pool[4];
    ClearPool(pool);
    EXPECT_EQ(TakeFreeRecord(pool), &pool[0]);
    EXPECT_EQ(TakeFreeRecord(pool), &pool[1]);
    pool[0].active = false;
    EXPECT_EQ(TakeFreeRecord(pool), &pool[0]);
    EXPECT_EQ(TakeFreeRecord(pool), &pool[2]);
    EXPECT_EQ(TakeFreeRecord(pool), &pool[3]);
    // A full pool yields nullptr and leaves the active records as they were, so the count stays 4.
    EXPECT_EQ(TakeFreeRecord(pool), nullptr);
    EXPECT_EQ(CountActive(pool), 4);
}

}  // namespace
