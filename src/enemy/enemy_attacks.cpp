// Enemy attacks and supply drops: the attack record with its aim jitter and sound, the
// table of every launch the behaviour patterns make, and the supply a dead enemy leaves.

#include "app/assets.h"
#include "app/sound.h"
#include "battle/battle_state.h"
#include "enemy/enemy_patterns.h"

namespace {

// Pictures of data\Image\sys\attack, by their number in the file name.
enum AttackPicture : int {
    BITE1 = 0,
    BITE2 = 1,
    BOW1 = 2,
    BOW2 = 3,
    GAS = 4,
    NEEDLE = 5,
    ROCKET = 6,
    SMASH1 = 7,
    SMASH2 = 8,
    SMASH3 = 9,
    SMASH4 = 10,
};

// The enemy sounds of data\sound\se\ene (and the silent one).
constexpr int SE_BITE = 33;
constexpr int SE_BOW = 34;
constexpr int SE_GAS = 35;
constexpr int SE_BOW2 = 36;
constexpr int SE_SWING = 37;
constexpr int SE_ROCKET = 40;
constexpr int SE_WIP3 = 43;
constexpr int SE_NEEDLE = 44;
constexpr int SE_SWING2 = 45;
constexpr int SE_HIL = 46;

// Aim jitter: 0..3000 thousandths of a degree, centred by subtracting 1.5 degrees.
constexpr double JITTER_CENTRE = 0.026179938779914945;

constexpr double DEG45 = PI / 4;
constexpr double DEG30 = PI / 6;
constexpr double DEG10 = 0.17453292519943295;

// A supply lies this many frames before it vanishes.
constexpr int SUPPLY_LIFE = 2055;

// One row of the launch table.
struct LaunchSpec {
    AttackPicture picture;
    double speed;        // pixels per frame
    double angleOffset;  // added to the enemy's angle (positive turns clockwise)
    bool halfPower;      // half the enemy's attack power (integer division)
    bool fan;            // three records at +10 degrees, 0 and -10 degrees
    int hitRadius;
    int lifetime;  // frames
    int sound;
};

constexpr LaunchSpec LAUNCH_TABLE[LAUNCH_COUNT] = {
    /* 0   */ {BOW1, 3.0, 0.0, false, false, 8, 500, SE_BOW},
    /* 1   */ {SMASH2, 4.0, 0.0, false, false, 12, 5, SE_SWING},
    /* 2   */ {BOW2, 3.0, 0.0, false, false, 10, 500, SE_BOW2},
    /* 3   */ {ROCKET, 5.0, 0.0, false, false, 20, 60, SE_ROCKET},
    /* 4   */ {BITE2, 2.0, 0.0, false, false, 12, 10, SE_BITE},
    /* 5   */ {BITE1, 5.0, 0.0, false, false, 12, 4, SE_HIL},
    /* 6   */ {NEEDLE, 0.0, 0.0, false, false, 60, 90, SE_NEEDLE},
    /* 7   */ {SMASH4, 3.0, 0.0, false, false, 30, 20, SE_SWING2},
    /* 8   */ {BITE2, 5.0, 0.0, false, false, 12, 4, SE_HIL},
    /* 9   */ {SMASH3, 2.0, 0.0, false, false, 42, 30, SE_WIP3},
    /* 10  */ {GAS, 4.0, 0.0, false, false, 15, 40, SE_GAS},
    /* 12  */ {BOW1, 3.0, 0.0, false, false, 8, 500, SE_BOW},
    /* 13  */ {BOW2, 3.0, 0.0, false, false, 10, 500, SE_BOW2},
    /* 14  */ {ROCKET, 4.0, 0.0, false, false, 20, 60, SE_ROCKET},
    /* 15  */ {SMASH1, 4.0, 0.0, false, false, 65, 12, SE_SWING},
    /* 16  */ {BOW2, 3.0, 0.0, false, false, 8, 500, SE_BOW},
    /* 17  */ {BOW1, 3.0, 0.0, false, false, 10, 500, SE_BOW2},
    /* 18a */ {BOW1, 3.0, DEG45, false, false, 8, 500, SE_NULL},
    /* 18b */ {BOW1, 3.0, -DEG45, false, false, 8, 500, SE_BOW2},
    /* 19a */ {BOW2, 3.0, DEG30, false, false, 10, 500, SE_NULL},
    /* 19b */ {BOW2, 3.0, -DEG30, false, false, 10, 500, SE_BOW2},
    /* 20  */ {BOW1, 3.0, 0.0, false, false, 8, 500, SE_BOW},
    /* 21  */ {BOW2, 3.0, 0.0, false, false, 10, 500, SE_BOW2},
    /* 22  */ {SMASH1, 2.0, 0.0, false, false, 38, 30, SE_SWING},
    /* 23a */ {ROCKET, 4.0, DEG45, false, false, 20, 100, SE_ROCKET},
    /* 23b */ {ROCKET, 4.0, -DEG45, false, false, 20, 100, SE_ROCKET},
    /* 23c */ {BOW2, 3.0, 0.0, true, true, 10, 500, SE_BOW2},
    /* 24a */ {BOW2, 3.0, DEG45, false, false, 10, 500, SE_BOW2},
    /* 24b */ {BOW2, 3.0, -DEG45, false, false, 10, 500, SE_BOW2},
    /* 24c */ {BOW1, 3.0, 0.0, false, true, 8, 500, SE_BOW},
};

}  // namespace

void SpawnEnemyAttack(ImageHandle image, double x, double y, double angle, double speed, int power,
                      int hitRadius, int lifetime, int sound) {
    EnemyAttack* a = TakeFreeRecord(battle.enemyAttacks);
    if (a == nullptr)
        return;
    a->image = image;
    a->x = x;
    a->y = y;
    a->angle = angle + ((GetRand(3000) + 0.0001) / 1000) * DEG_TO_RAD - JITTER_CENTRE;
    a->speed = speed;
    a->power = power;
    a->hitRadius = hitRadius;
    a->lifetime = lifetime;
    RequestEffect(sound);
}

void LaunchEnemyAttack(int slot, EnemyLaunch launch) {
    const LaunchSpec& l = LAUNCH_TABLE[launch];
    const EnemySlot& e = EnemyTable[slot];
    const ImageHandle image = assets.attackImage[l.picture];
    const int power = l.halfPower ? e.attackPower / 2 : e.attackPower;
    if (!l.fan) {
        SpawnEnemyAttack(image, e.x, e.y, e.angle + l.angleOffset, l.speed, power, l.hitRadius,
                         l.lifetime, l.sound);
        return;
    }
    static constexpr double FAN[3] = {DEG10, 0.0, -DEG10};
    for (double offset : FAN)
        SpawnEnemyAttack(image, e.x, e.y, e.angle + offset, l.speed, power, l.hitRadius, l.lifetime,
                         l.sound);
}

void DropSupply(double x, double y, double angle, EnemyTier tier) {
    SupplyKind kind;
    switch (tier) {
        case ENEMY_TIER_LIGHT:
            if (GetRand(1000) > 350)
                return;
            kind = GetRand(1000) > battle.dropThreshold ? SUPPLY_A : SUPPLY_S;
            break;
        case ENEMY_TIER_MEDIUM:
            kind = SUPPLY_A;
            break;
        case ENEMY_TIER_HEAVY:
            kind = SUPPLY_S;
            break;
        case ENEMY_TIER_BOSS:
            kind = SUPPLY_H;
            break;
        default:
            return;
    }
    SupplyItem* s = TakeFreeRecord(battle.supplies);
    if (s == nullptr)
        return;
    s->x = int(x);
    s->y = int(y);
    s->life = SUPPLY_LIFE;
    s->kind = kind;
    s->image = assets.itemDrop[kind];
    s->angle = angle;
}
