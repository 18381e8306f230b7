// The eight firing routines: how the fire button turns into rounds for each weapon.

#include "app/game_state.h"
#include "app/input.h"
#include "app/save_data.h"
#include "app/sound.h"
#include "battle/shell_cases.h"
#include "battle/weapons.h"
#include "maths/maths.h"

namespace {

constexpr double MUZZLE_DISTANCE = 27.0;
constexpr int FIRE_MARKER_FRAMES = 5;
constexpr int PELLETS_PER_ROUND = 10;
constexpr int RING_PROJECTILES = 36;
constexpr double RING_STEP = 36.0;  // radians, so the directions scatter round the circle
constexpr double KNIFE_FAN_STEP = 0.08726646259971647;  // 5 degrees
constexpr int WEAPON_GRENADE_LAUNCHER = 21;
// Burst: rounds on counter 1 (the click), 7 and 13; the counter resets after 19.
constexpr int BURST_SECOND = 7;
constexpr int BURST_THIRD = 13;
constexpr int BURST_END = 19;

PlayerState& Player() {
    return battle.player;
}
const WeaponSpec& Spec() {
    return WeaponTable[battle.player.currentWeapon];
}

bool Ready() {
    return Player().magazine[Player().currentSlot] >= 1;
}

// The rate limit; when it passes the shot time is taken at once, even if no
// projectile can be created afterwards.
bool RateLimitPassed() {
    PlayerState& p = Player();
    if (game.frameStartMs < p.lastShotTime + Spec().fireInterval)
        return false;
    p.lastShotTime = GetNowCount();
    return true;
}

double MuzzleX() {
    return Player().posX + maths::Sin(Player().facing) * MUZZLE_DISTANCE;
}
double MuzzleY() {
    return Player().posY - maths::Cos(Player().facing) * MUZZLE_DISTANCE;
}

// A uniform deviation within plus or minus half the spread, in steps of 0.001 degree.
double RandomOffset() {
    const int spread = Spec().spread;
    const int r = GetRand(spread * 1000);
    return (r / 1000.0) * DEG_TO_RAD - spread * DEG_TO_RAD * 0.5;
}

bool SpawnAimedShot() {
    return SpawnShot(MuzzleX(), MuzzleY(), Player().facing + RandomOffset());
}

// One round spent: the lifetime counter, the magazine, the gunshot and the crosshair.
void SpendRound() {
    PlayerState& p = Player();
    save.totalShotsFired += 1;
    p.magazine[p.currentSlot] -= 1;
    RequestEffect(SE_GUNSHOT_FIRST + p.currentWeapon);
    battle.fireMarkerTimer = FIRE_MARKER_FRAMES;
}

// Places the pellets of one shotgun round, each with its own deviation; the number
// placed (fewer than ten when the shot pool runs out).
int SpawnPellets(bool soundPerPellet) {
    int placed = 0;
    while (placed < PELLETS_PER_ROUND) {
        if (!SpawnAimedShot())
            break;
        if (soundPerPellet)
            RequestEffect(SE_GUNSHOT_FIRST + Player().currentWeapon);
        ++placed;
    }
    return placed;
}

void FireBurstRound(bool first) {
    if (!SpawnAimedShot())
        return;
    PlayerState& p = Player();
    save.totalShotsFired += 1;
    p.magazine[p.currentSlot] -= 1;
    RequestEffect(SE_GUNSHOT_FIRST + p.currentWeapon);
    // The click's round shows the firing crosshair in this very frame.
    if (first) {
        battle.fireMarkerVisible = true;
    } else {
        battle.fireMarkerTimer = FIRE_MARKER_FRAMES;
    }
    SpawnMuzzleFlash();
    SpawnShellCase(SHELL_CASE);
}

}  // namespace

void FireBurst() {
    PlayerState& p = Player();
    if (p.magazine[p.currentSlot] <= 0) {
        p.burstCounter = 0;
        return;
    }
    if (p.burstCounter == 0) {
        if (LeftClicked()) {
            p.burstCounter = 1;
            FireBurstRound(true);
        }
    } else if (p.burstCounter == BURST_END) {
        p.burstCounter = 0;
    } else {
        p.burstCounter += 1;
        if (p.burstCounter == BURST_SECOND || p.burstCounter == BURST_THIRD)
            FireBurstRound(false);
    }
}

void FireAuto() {
    if (!input.leftDown || !Ready() || !RateLimitPassed())
        return;
    if (!SpawnAimedShot())
        return;
    SpendRound();
    SpawnMuzzleFlash();
    SpawnShellCase(SHELL_CASE);
}

void FireSemi() {
    if (!LeftClicked() || !Ready() || !RateLimitPassed())
        return;
    if (!SpawnAimedShot())
        return;
    SpendRound();
    // The grenade launcher shows no flash and leaves no case.
    if (Player().currentWeapon == WEAPON_GRENADE_LAUNCHER)
        return;
    SpawnMuzzleFlash();
    SpawnShellCase(SHELL_CASE);
}

void FireBolt() {
    if (!LeftClicked() || !Ready() || !RateLimitPassed())
        return;
    if (!SpawnAimedShot())
        return;
    SpendRound();
    SpawnMuzzleFlash();
    AddPendingEjection();
}

void FireShotgunAuto() {
    if (!input.leftDown || !Ready() || !RateLimitPassed())
        return;
    // Pellets placed before the pool ran out fly on, but no round is spent.
    if (SpawnPellets(true) < PELLETS_PER_ROUND)
        return;
    SpendRound();
    SpawnMuzzleFlash();
    SpawnShellCase(SHELL_BUCKSHOT);
}

void FireShotgunPump() {
    if (!LeftClicked() || !Ready() || !RateLimitPassed())
        return;
    if (SpawnPellets(false) < PELLETS_PER_ROUND)
        return;
    SpendRound();
    SpawnMuzzleFlash();
    AddPendingEjection();
}

void FireKnifeFan() {
    if (!LeftClicked() || !Ready() || !RateLimitPassed())
        return;
    PlayerState& p = Player();
    const double directions[3] = {p.facing, p.facing + KNIFE_FAN_STEP, p.facing - KNIFE_FAN_STEP};
    // One round per knife; the fan stops early when the magazine runs dry.
    for (double direction : directions) {
        if (p.magazine[p.currentSlot] <= 0)
            break;
        if (!SpawnShot(MuzzleX(), MuzzleY(), direction))
            break;
        save.totalShotsFired += 1;
        p.magazine[p.currentSlot] -= 1;
        battle.fireMarkerTimer = FIRE_MARKER_FRAMES;
    }
    RequestEffect(SE_GUNSHOT_FIRST + p.currentWeapon);
}

void FireRing() {
    if (!input.leftDown || !Ready() || !RateLimitPassed())
        return;
    PlayerState& p = Player();
    for (int k = 0; k < RING_PROJECTILES; ++k) {
        if (!SpawnShot(p.posX, p.posY, p.facing + RandomOffset() + RING_STEP * k))
            return;
        RequestEffect(SE_GUNSHOT_FIRST + p.currentWeapon);
    }
    SpendRound();
    SpawnShellCase(SHELL_CASE);
}
