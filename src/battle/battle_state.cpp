// The battle record, the weapon table and its constant data.

#include "battle/battle_state.h"

#include "app/assets.h"

// Holds the one battle record and the weapon table built from constant rows. InitWeaponTable turns
// each row of WEAPON_DATA into the matching WeaponTable entry, swapping the picture index for a
// handle from assets.shotImage and the class for its icon through WeaponClassIcon. The asset
// handles must therefore be loaded before it runs. SlowMotionSkillRunning reads only the skill
// fields of battle.
BattleState battle;
WeaponSpec WeaponTable[WEAPON_COUNT];

namespace {
// Indices into assets.shotImage, used as the first column of the weapon rows; the rows use only 0
// to 8.
constexpr int SHOT_9MM = 0;
constexpr int SHOT_556 = 1;
constexpr int SHOT_762 = 2;
constexpr int SHOT_50C = 3;
constexpr int SHOT_BUCK = 4;
constexpr int SHOT_KNIFE = 5;
constexpr int SHOT_HEAT = 6;
constexpr int SHOT_MM = 7;
constexpr int SHOT_40MM = 8;
// Short names that keep each row of the table on one line.
constexpr WeaponClass AR = WEAPON_CLASS_AR;
constexpr WeaponClass HG = WEAPON_CLASS_HG;
constexpr WeaponClass SG = WEAPON_CLASS_SG;
constexpr WeaponClass SR = WEAPON_CLASS_SR;
constexpr WeaponClass MAG = WEAPON_CLASS_MAG;
}  // namespace

// shot picture, class, magazine, reload frames, interval ms, spread deg, pierce,
// explosive, damage, firing routine
const WeaponData WEAPON_DATA[WEAPON_COUNT] = {
    {SHOT_556, AR, 30, 150, 100, 5, 0, false, 25, FIRE_BURST},
    {SHOT_556, AR, 30, 138, 100, 5, 0, false, 25, FIRE_AUTO},
    {SHOT_9MM, AR, 45, 168, 90, 4, 0, false, 21, FIRE_AUTO},
    {SHOT_556, AR, 30, 132, 95, 4, 0, false, 25, FIRE_AUTO},
    {SHOT_556, AR, 65, 246, 80, 8, 0, false, 18, FIRE_AUTO},
    {SHOT_556, AR, 50, 192, 110, 6, 0, false, 25, FIRE_AUTO},
    {SHOT_762, AR, 70, 372, 130, 8, 0, false, 30, FIRE_AUTO},
    {SHOT_50C, AR, 100, 432, 150, 10, 0, false, 35, FIRE_AUTO},
    {SHOT_762, AR, 120, 444, 115, 10, 0, false, 30, FIRE_AUTO},
    {SHOT_9MM, HG, 15, 96, 210, 3, 0, false, 32, FIRE_SEMI},
    {SHOT_9MM, HG, 32, 156, 60, 12, 0, false, 16, FIRE_AUTO},
    {SHOT_BUCK, SG, 5, 330, 250, 18, 0, false, 9, FIRE_SHOTGUN_AUTO},
    {SHOT_BUCK, SG, 8, 384, 850, 12, 0, false, 13, FIRE_SHOTGUN_PUMP},
    {SHOT_762, SR, 10, 168, 200, 3, 1, false, 42, FIRE_SEMI},
    {SHOT_762, SR, 5, 282, 1500, 2, 2, false, 165, FIRE_BOLT},
    {SHOT_762, SR, 20, 198, 210, 3, 1, false, 50, FIRE_SEMI},
    {SHOT_50C, MAG, 6, 234, 450, 2, 0, false, 150, FIRE_SEMI},
    {SHOT_KNIFE, MAG, 9, 108, 190, 0, 0, false, 105, FIRE_KNIFE_FAN},
    {SHOT_HEAT, MAG, 18, 546, 300, 10, 0, true, 65, FIRE_BURST},
    {SHOT_HEAT, MAG, 12, 588, 120, 30, 0, true, 20, FIRE_RING},
    {SHOT_MM, MAG, 15, 690, 180, 13, 0, true, 150, FIRE_AUTO},
    {SHOT_40MM, MAG, 1, 174, 600, 5, 0, true, 150, FIRE_SEMI},
};

ImageHandle WeaponClassIcon(WeaponClass c) {
    switch (c) {
        case WEAPON_CLASS_AR:
            return assets.itemAr;
        case WEAPON_CLASS_HG:
            return assets.itemHg;
        case WEAPON_CLASS_SG:
            return assets.itemSg;
        case WEAPON_CLASS_SR:
            return assets.itemSr;
        case WEAPON_CLASS_MAG:
            return assets.itemMag;
    }
    // Reached only by a class value outside the five enumerators.
    return -1;
}

// Entry w mirrors row w. For example, row 9 gives the 9mm picture, the HG icon, 15 rounds, 96
// reload frames and 210 ms between shots. The firing routine is not copied: WeaponFireRoutine
// reads it from WEAPON_DATA directly.
void InitWeaponTable() {
    for (int w = 0; w < WEAPON_COUNT; ++w) {
        const WeaponData& d = WEAPON_DATA[w];
        WeaponSpec& s = WeaponTable[w];
        // The index must lie within assets.shotImage.
        s.shotImage = assets.shotImage[d.shotImageIndex];
        s.magazineSize = d.magazineSize;
        s.reloadFrames = d.reloadFrames;
        s.classIcon = WeaponClassIcon(d.weaponClass);
        s.fireInterval = d.fireInterval;
        s.spread = d.spread;
        s.pierce = d.pierce;
        s.explosive = d.explosive;
        s.damage = d.damage;
        s.weaponClass = d.weaponClass;
    }
}

bool SlowMotionSkillRunning() {
    // False whenever no skill runs, whatever the character's skill type.
    return battle.skillActive && battle.player.skillType == SKILL_SLOWDOWN;
}
