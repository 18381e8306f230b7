// The weapon slots: reload, firing and switching.

#include "battle/weapons.h"

#include "app/input.h"
#include "app/sound.h"
#include "battle/shell_cases.h"

namespace {

constexpr int WEAPON_PUMP_SHOTGUN = 12;
constexpr int WEAPON_BOLT_RIFLE = 14;

// Weapon and slot are always set together: reload works on currentSlot while its limits come from
// currentWeapon.
void TakeSlot(int slot) {
    PlayerState& p = battle.player;
    p.currentWeapon = p.slotWeapon[slot];
    p.currentSlot = slot;
}

void UpdateWeaponSwitch() {
    const PlayerState& p = battle.player;
    if (KeyPressed(KEY_1)) {
        TakeSlot(0);
        RequestEffect(SE_EQUIP);
    }
    if (KeyPressed(KEY_2)) {
        TakeSlot(1);
        RequestEffect(SE_EQUIP);
    }
    // The toggle compares weapon numbers, not slots, so with the same weapon in both slots it
    // always takes slot 1; it runs after the number keys and sees their choice.
    if (RightClicked()) {
        RequestEffect(SE_EQUIP);
        TakeSlot(p.currentWeapon == p.slotWeapon[0] ? 1 : 0);
    }
}

}  // namespace

void TransferAmmunition(int slot) {
    PlayerState& p = battle.player;
    const int size = WeaponTable[p.slotWeapon[slot]].magazineSize;
    // Example: magazine size 30 with 12 loaded needs 18; a reserve of 10 gives 22 loaded and 0
    // left, a reserve of 50 gives 30 loaded and 32 left.
    const int need = size - p.magazine[slot];
    if (p.reserve[slot] <= need) {
        p.magazine[slot] += p.reserve[slot];
        p.reserve[slot] = 0;
    } else {
        p.reserve[slot] -= need;
        p.magazine[slot] = size;
    }
}

void UpdateReload() {
    PlayerState& p = battle.player;
    // No reload starts in the middle of a burst; the key press is not remembered.
    if (p.burstCounter == 0) {
        const int s = p.currentSlot;
        const WeaponSpec& row = WeaponTable[p.currentWeapon];
        // A full magazine, an empty reserve or a reload already running make the key do nothing.
        if (!p.reloading[s] && p.reserve[s] > 0 && p.magazine[s] != row.magazineSize &&
            (KeyPressed(KEY_SPACE) || KeyPressed(KEY_R))) {
            p.reloading[s] = true;
            p.reloadTimer[s] = row.reloadFrames;
        }
    }

    // The guard skill keeps both magazines full and ends every reload at once.
    if (battle.skillActive && p.skillType == SKILL_GUARD) {
        // Both slots are topped up every frame of the guard skill, and the return skips the
        // countdown below.
        for (int s = 0; s < 2; ++s) {
            TransferAmmunition(s);
            p.reloading[s] = false;
            p.reloadTimer[s] = 0;
        }
        return;
    }

    // Both slots reload, the one not in hand in the background.
    for (int s = 0; s < 2; ++s) {
        if (!p.reloading[s])
            continue;
        // The magazine is filled on the first frame the timer is at or below zero, so a reload
        // takes one frame more than its count.
        if (p.reloadTimer[s] > 0) {
            // Any running skill halves the reload; an odd count steps past zero to -1, which the
            // else branch still catches.
            p.reloadTimer[s] -= battle.skillActive ? 2 : 1;
        } else {
            TransferAmmunition(s);
            RequestEffect(SE_RELOAD);
            p.reloading[s] = false;
            p.reloadTimer[s] = 0;
        }
    }
}

void FireCurrentWeapon() {
    const PlayerState& p = battle.player;
    // The empty click sounds for any weapon; whether a shot leaves is left to the fire routine.
    if (LeftClicked() && p.magazine[p.currentSlot] <= 0)
        RequestEffect(SE_EMPTY);

    switch (WeaponFireRoutine(p.currentWeapon)) {
        case FIRE_BURST:
            FireBurst();
            break;
        case FIRE_AUTO:
            FireAuto();
            break;
        case FIRE_SEMI:
            FireSemi();
            break;
        case FIRE_SHOTGUN_AUTO:
            FireShotgunAuto();
            break;
        case FIRE_SHOTGUN_PUMP:
            FireShotgunPump();
            break;
        case FIRE_BOLT:
            FireBolt();
            break;
        case FIRE_KNIFE_FAN:
            FireKnifeFan();
            break;
        case FIRE_RING:
            FireRing();
            break;
    }

    // The delayed ejections only count on while the pump or bolt gun is in hand.
    if (p.currentWeapon == WEAPON_PUMP_SHOTGUN)
        UpdatePendingEjections(SHELL_BUCKSHOT);
    if (p.currentWeapon == WEAPON_BOLT_RIFLE)
        UpdatePendingEjections(SHELL_CASE);
}

void UpdateWeapon() {
    UpdateReload();

    if (battle.fireMarkerTimer != 0) {
        battle.fireMarkerTimer -= 1;
        battle.fireMarkerVisible = true;
    } else {
        battle.fireMarkerVisible = false;
    }

    const PlayerState& p = battle.player;
    // Only the slot in hand blocks firing, and switching still runs afterwards, so the player can
    // swap away from a reload.
    if (!p.reloading[p.currentSlot])
        FireCurrentWeapon();

    UpdateWeaponSwitch();
}

// Returns false when no shot record is free, letting callers skip the rest of that shot.
bool SpawnShot(double x, double y, double direction) {
    Shot* s = TakeFreeRecord(battle.shots);
    if (s == nullptr)
        return false;
    const WeaponSpec& row = WeaponTable[battle.player.currentWeapon];
    s->image = row.shotImage;
    s->x = x;
    s->y = y;
    // The start point is also the previous point, so before its first move the shot's hit segment
    // has no stale end.
    s->prevX = x;
    s->prevY = y;
    s->direction = direction;
    // Pierce is how many further enemies the shot may hit before it ends; 0 means it ends at its
    // first hit.
    s->pierce = row.pierce;
    s->explosive = row.explosive;
    s->damage = row.damage;
    return true;
}

void SpawnMuzzleFlash() {
    MuzzleFlash* f = TakeFreeRecord(battle.muzzleFlashes);
    if (f == nullptr)
        return;
    // A flash starts at age 0 and full size.
    f->age = 0;
    f->scale = 1.0f;
    // Column k of the sheet for phase k, a random row of five.
    for (int k = 0; k < 3; ++k)
        f->frames[k] = k + 3 * GetRand(4);
}
