// The patterns of the map bosses, the tutorial boss and the four enemies with a signature
// attack, each used by one enemy type; and the boss's summon of minions.

#include "app/sound.h"
#include "battle/battle_state.h"
#include "enemy/enemy_patterns.h"
#include "maths/maths.h"

namespace {

constexpr int SE_SUMMON = 47;  // hil2.ogg
constexpr int MINIONS_PER_SUMMON = 10;

// Walking multipliers kept at single precision, as the enemies have always walked.
constexpr double K_0_7 = double(0.7f);
constexpr double K_0_8 = double(0.8f);
constexpr double K_1_2 = double(1.2f);

// The player is farther than r from the enemy's centre (d > r), measured now.
bool Beyond(int slot, double r) {
    const EnemySlot& e = EnemyTable[slot];
    return maths::Hypot(battle.player.posX - e.x, battle.player.posY - e.y) > r;
}

// True with a chance of 1 in n + 1.
bool Chance(int n) {
    return GetRand(n) == 0;
}

void CountDown(int slot) {
    if (EnemyTable[slot].actionTimer > 0)
        EnemyTable[slot].actionTimer--;
}

// The launches of the boss pattern with rockets (23) and of its tutorial copy (24).
struct FanBossLaunches {
    EnemyLaunch right, left, fan;
};

// Behaviours 23 and 24: walks in without turning, then volleys to both sides at mid range
// and fans of three at close range.
void UpdateFanBoss(int slot, const FanBossLaunches& l) {
    EnemySlot& e = EnemyTable[slot];
    if (Beyond(slot, 250))
        MoveForward(slot, 1.5);
    else if (Beyond(slot, 70))
        MoveForward(slot, 0.5);
    else
        FacePlayer(slot);

    CountDown(slot);
    if (Beyond(slot, 400)) {
        FacePlayer(slot);
        return;
    }
    if (Beyond(slot, 250)) {
        if (e.actionTimer == 0) {
            FacePlayer(slot);
            e.actionTimer = 120;
        }
        if (e.actionTimer % 40 == 0)
            LaunchEnemyAttack(slot, l.right);
        else if (e.actionTimer % 40 == 20)
            LaunchEnemyAttack(slot, l.left);
        return;
    }
    if (e.actionTimer == 0) {
        FacePlayer(slot);
        e.actionTimer = 10;
        LaunchEnemyAttack(slot, l.fan);
    }
}

}  // namespace

// Boss of map 0: approaches and fires a rocket every 220 frames from within 240 pixels.
void UpdateBehaviour3(int slot) {
    EnemySlot& e = EnemyTable[slot];
    if (e.actionTimer > 0) {
        e.actionTimer--;
        FacePlayer(slot);
    }
    if (Beyond(slot, 500)) {
        if (Chance(30))
            FacePlayer(slot);
        MoveForward(slot, 1.0);
        return;
    }
    if (Beyond(slot, 240)) {
        if (Chance(60))
            FacePlayer(slot);
        MoveForward(slot, 1.5);
        if (e.actionTimer == 0)
            e.actionTimer = 60;
        return;
    }
    FacePlayer(slot);
    if (e.actionTimer == 0) {
        LaunchEnemyAttack(slot, LAUNCH_3);
        e.actionTimer = 220;
    }
}

// Heavy of map 1: walks up to the player and lays a needle field, then stands a while.
void UpdateBehaviour6(int slot) {
    EnemySlot& e = EnemyTable[slot];
    if (e.actionTimer > 0) {
        e.actionTimer--;
        return;
    }
    if (Beyond(slot, 250)) {
        if (Chance(160))
            FacePlayer(slot);
        MoveForward(slot, K_0_8);
        return;
    }
    if (Beyond(slot, 50)) {
        if (Chance(11))
            FacePlayer(slot);
        MoveForward(slot, 1.0);
        return;
    }
    FacePlayer(slot);
    LaunchEnemyAttack(slot, LAUNCH_6);
    e.actionTimer = 100;
}

// Boss of map 1: closes in at double speed and smashes at close range.
void UpdateBehaviour7(int slot) {
    EnemySlot& e = EnemyTable[slot];
    CountDown(slot);
    if (Beyond(slot, 250)) {
        FacePlayer(slot);
        MoveForward(slot, 1.0);
        return;
    }
    if (Beyond(slot, 40)) {
        if (Chance(11))
            FacePlayer(slot);
        MoveForward(slot, 2.0);
        return;
    }
    FacePlayer(slot);
    if (e.actionTimer == 0) {
        LaunchEnemyAttack(slot, LAUNCH_7);
        e.actionTimer = 240;
    }
}

// Medium of map 2: walks up and swings a wide smash.
void UpdateBehaviour9(int slot) {
    EnemySlot& e = EnemyTable[slot];
    CountDown(slot);
    if (Beyond(slot, 150)) {
        if (Chance(8))
            FacePlayer(slot);
        MoveForward(slot, K_0_8);
        return;
    }
    if (Beyond(slot, 60)) {
        FacePlayer(slot);
        MoveForward(slot, 1.0);
        return;
    }
    if (e.actionTimer == 0) {
        e.actionTimer = 50;
        FacePlayer(slot);
        LaunchEnemyAttack(slot, LAUNCH_9);
    }
}

// Boss of map 2: comes within 160 pixels, then stands and summons minions.
void UpdateBehaviour11(int slot) {
    EnemySlot& e = EnemyTable[slot];
    if (e.actionTimer > 0) {
        e.actionTimer--;
        return;
    }
    if (Beyond(slot, 250)) {
        FacePlayer(slot);
        MoveForward(slot, 1.0);
        return;
    }
    if (Beyond(slot, 160)) {
        if (Chance(14))
            FacePlayer(slot);
        MoveForward(slot, K_0_7);
        return;
    }
    e.actionTimer = 200;
    RequestEffect(SE_SUMMON);
    SummonMinions(slot);
}

// A summoned minion takes only free slots: a live enemy is never replaced. The slot is
// filled like a spawned enemy's at level 0 (so its hit points are never scaled), tier and
// close range included, so it carries nothing over from the enemy that held it before.
void SummonMinions(int bossSlot) {
    for (int i = 0; i < MINIONS_PER_SUMMON; ++i) {
        const int s = FindFreeEnemySlot();
        if (s < 0)
            continue;
        InitEnemySlot(s, MINION_TYPE, 0);
        EnemySlot& e = EnemyTable[s];
        e.x = EnemyTable[bossSlot].x;
        e.y = EnemyTable[bossSlot].y;
        e.angle = GetRand(360) * DEG_TO_RAD;
    }
}

// Heavy of map 3: rushes to 240 pixels and fires rockets.
void UpdateBehaviour14(int slot) {
    EnemySlot& e = EnemyTable[slot];
    if (e.actionTimer > 0) {
        e.actionTimer--;
        FacePlayer(slot);
    }
    if (Beyond(slot, 500)) {
        FacePlayer(slot);
        MoveForward(slot, 1.0);
        return;
    }
    if (Beyond(slot, 240)) {
        FacePlayer(slot);
        MoveForward(slot, 2.0);
        e.actionTimer = 60;
        return;
    }
    FacePlayer(slot);
    if (e.actionTimer == 0) {
        LaunchEnemyAttack(slot, LAUNCH_14);
        e.actionTimer = 120;
    }
}

// Heavy of map 4: walks straight on, aims once per cycle, fires diagonally to both sides.
void UpdateBehaviour18(int slot) {
    EnemySlot& e = EnemyTable[slot];
    if (e.actionTimer > 0) {
        e.actionTimer--;
    } else {
        FacePlayer(slot);
        e.actionTimer = 200;
    }
    if (e.actionTimer % 40 == 0)
        LaunchEnemyAttack(slot, LAUNCH_18A);
    else if (e.actionTimer % 40 == 10)
        LaunchEnemyAttack(slot, LAUNCH_18B);
    MoveForward(slot, 1.0);
}

// Boss of map 4: runs fast, aims once per 200 frames, sprays arrows to both sides.
void UpdateBehaviour19(int slot) {
    EnemySlot& e = EnemyTable[slot];
    CountDown(slot);
    if (e.actionTimer == 180)
        FacePlayer(slot);
    else if (e.actionTimer == 0)
        e.actionTimer = 200;
    if (e.actionTimer % 20 == 0)
        LaunchEnemyAttack(slot, LAUNCH_19A);
    else if (e.actionTimer % 20 == 10)
        LaunchEnemyAttack(slot, LAUNCH_19B);
    MoveForward(slot, K_1_2);
}

// Boss of map 5: rocket pairs at mid range, fans of three half-power arrows up close.
void UpdateBehaviour23(int slot) {
    UpdateFanBoss(slot, {LAUNCH_23A, LAUNCH_23B, LAUNCH_23C});
}

// The tutorial boss: the map-5 boss's pattern with arrows in place of rockets.
void UpdateBehaviour24(int slot) {
    UpdateFanBoss(slot, {LAUNCH_24A, LAUNCH_24B, LAUNCH_24C});
}
