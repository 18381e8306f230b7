// The pattern templates shared by fifteen behaviours: timed volley, stand and shoot,
// lunge and strike, dash and strike, charge.

#include "enemy/enemy_patterns_common.h"

#include "battle/battle_state.h"
#include "enemy/enemy_patterns.h"
#include "maths/maths.h"

namespace {

// Distance from the enemy's centre to the player's, on the current positions.
double DistanceToPlayer(const EnemySlot& e) {
    return maths::Hypot(battle.player.posX - e.x, battle.player.posY - e.y);
}

// True with chance 1 in n + 1 (one draw).
bool OneIn(int n) {
    return GetRand(n) == 0;
}

void CountDown(EnemySlot& e) {
    if (e.actionTimer > 0)
        e.actionTimer -= 1;
}

// ---- Template A: timed volley ------------------------------------------------------

struct TimedVolley {
    int behaviour;
    int cycleBase;  // B: the cycle is ((GetRand(400) + B) x 60) / 100 frames
    EnemyLaunch launch;
};
constexpr TimedVolley TIMED_VOLLEYS[] = {
    {0, 500, LAUNCH_0},   {12, 300, LAUNCH_12}, {16, 400, LAUNCH_16},
    {20, 400, LAUNCH_20}, {21, 300, LAUNCH_21},
};
constexpr int VOLLEY_FIRE = 60;  // the frame of the shot
constexpr int VOLLEY_AIM = 90;   // aiming from here down to the shot; standing below

// ---- Template B: stand and shoot ---------------------------------------------------

struct StandAndShoot {
    int behaviour;
    double farRange, nearRange;
    EnemyLaunch launch;
};
constexpr StandAndShoot STAND_AND_SHOOTS[] = {
    {2, 400.0, 230.0, LAUNCH_2},
    {13, 500.0, 200.0, LAUNCH_13},
    {17, 500.0, 250.0, LAUNCH_17},
};
constexpr int STAND_AND_SHOOT_COOLDOWN = 20;

// ---- Templates C and D: lunge or dash, then strike ---------------------------------

// Both walk in while out of reach, turning now and then; inside reach template C lunges
// without turning (a side-step makes it overshoot), template D turns and dashes; within
// strike range both strike every cooldown frames.
struct CloseStriker {
    int behaviour;
    double reach;
    int turnChance;     // turns with chance 1 in turnChance while out of reach
    double closeMove;   // multiplier of the lunge or dash
    bool turnsInReach;  // template D turns to the player as it dashes
    double strike;
    int cooldown;
    EnemyLaunch launch;
};
constexpr CloseStriker LUNGE_AND_STRIKES[] = {
    // The lunge of 2.8 is the single-precision value, as the patterns always had it.
    {1, 120.0, 4, double(2.8f), false, 20.0, 120, LAUNCH_1},
    {5, 100.0, 11, 4.0, false, 15.0, 60, LAUNCH_5},
    {8, 70.0, 61, 8.0, false, 15.0, 80, LAUNCH_8},
};
constexpr CloseStriker DASH_AND_STRIKES[] = {
    {4, 150.0, 121, 2.5, true, 20.0, 60, LAUNCH_4},
    {10, 300.0, 121, 2.5, true, 150.0, 180, LAUNCH_10},
};

// ---- Template E: charge ------------------------------------------------------------

struct Charge {
    int behaviour;
    double reach, strike, charge;
    EnemyLaunch launch;
};
constexpr Charge CHARGES[] = {
    {15, 280.0, 50.0, 7.0, LAUNCH_15},
    {22, 250.0, 55.0, 3.5, LAUNCH_22},
};
constexpr int CHARGE_RECOVERY = 180;
constexpr int CHARGE_RECOVERY_TURN_CHANCE = 10;  // 1 in 11 while recovering
constexpr int CHARGE_TURN_CHANCE = 12;           // 1 in 13 while out of reach

// The row of a template's table for the behaviour; the first row for a behaviour the
// template does not list (the dispatch never sends one).
template <typename Row, int N>
const Row& RowFor(const Row (&rows)[N], int behaviour) {
    for (const Row& r : rows) {
        if (r.behaviour == behaviour)
            return r;
    }
    return rows[0];
}

void StepCloseStriker(int slot, const CloseStriker& p) {
    EnemySlot& e = EnemyTable[slot];
    CountDown(e);
    if (DistanceToPlayer(e) > p.reach) {
        if (OneIn(p.turnChance - 1))
            FacePlayer(slot);
        MoveForward(slot, 1.0);
        return;
    }
    if (DistanceToPlayer(e) > p.strike) {
        if (p.turnsInReach)
            FacePlayer(slot);
        MoveForward(slot, p.closeMove);
        return;
    }
    if (e.actionTimer == 0) {
        LaunchEnemyAttack(slot, p.launch);
        e.actionTimer = p.cooldown;
    }
}

}  // namespace

void UpdateTimedVolley(int slot) {
    EnemySlot& e = EnemyTable[slot];
    const TimedVolley& p = RowFor(TIMED_VOLLEYS, e.behaviour);
    CountDown(e);
    const int t = e.actionTimer;
    if (t == VOLLEY_FIRE) {
        FacePlayer(slot);
        LaunchEnemyAttack(slot, p.launch);
        return;
    }
    if (t > VOLLEY_FIRE && t < VOLLEY_AIM) {
        FacePlayer(slot);
        return;
    }
    if (t == 0) {
        e.actionTimer = ((GetRand(400) + p.cycleBase) * 60) / 100;
        return;
    }
    if (t <= VOLLEY_AIM)
        return;
    if (DistanceToPlayer(e) > e.rangeOffset + 100) {
        if (OneIn(180)) {
            e.rangeOffset = GetRand(100);
            FacePlayer(slot);
        }
        MoveForward(slot, 1.5);
    } else if (DistanceToPlayer(e) <= 20.0) {
        FacePlayer(slot);
    } else {
        if (OneIn(30))
            FacePlayer(slot);
        MoveForward(slot, 1.0);
    }
}

void UpdateStandAndShoot(int slot) {
    EnemySlot& e = EnemyTable[slot];
    const StandAndShoot& p = RowFor(STAND_AND_SHOOTS, e.behaviour);
    if (e.actionTimer > 0) {
        e.actionTimer -= 1;
        FacePlayer(slot);
        return;
    }
    if (DistanceToPlayer(e) > p.farRange) {
        FacePlayer(slot);
        MoveForward(slot, 1.5);
        return;
    }
    if (DistanceToPlayer(e) > p.nearRange) {
        FacePlayer(slot);
        MoveForward(slot, 1.0);
        return;
    }
    FacePlayer(slot);
    LaunchEnemyAttack(slot, p.launch);
    e.actionTimer = STAND_AND_SHOOT_COOLDOWN;
}

void UpdateLungeAndStrike(int slot) {
    StepCloseStriker(slot, RowFor(LUNGE_AND_STRIKES, EnemyTable[slot].behaviour));
}

void UpdateDashAndStrike(int slot) {
    StepCloseStriker(slot, RowFor(DASH_AND_STRIKES, EnemyTable[slot].behaviour));
}

void UpdateCharge(int slot) {
    EnemySlot& e = EnemyTable[slot];
    const Charge& p = RowFor(CHARGES, e.behaviour);
    if (e.actionTimer > 0) {
        e.actionTimer -= 1;
        if (OneIn(CHARGE_RECOVERY_TURN_CHANCE))
            FacePlayer(slot);
        MoveForward(slot, 1.0);
        return;
    }
    if (DistanceToPlayer(e) > p.reach) {
        if (OneIn(CHARGE_TURN_CHANCE))
            FacePlayer(slot);
        MoveForward(slot, 1.0);
        return;
    }
    if (DistanceToPlayer(e) > p.strike) {
        MoveForward(slot, p.charge);
        return;
    }
    LaunchEnemyAttack(slot, p.launch);
    e.actionTimer = CHARGE_RECOVERY;
}
