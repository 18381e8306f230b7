// The crosshair with its class mark, and the two ammunition gauges beside it.

#include "app/assets.h"
#include "app/input.h"
#include "battle/battle_state.h"
#include "display/battle_display.h"

namespace {

// Crosshair column of the weapon's class, found by its icon; -1 when none matches.
int CrosshairColumn(ImageHandle icon) {
    const ImageHandle columns[5] = {assets.itemAr, assets.itemHg, assets.itemMag, assets.itemSg,
                                    assets.itemSr};
    for (int c = 0; c < 5; ++c)
        if (icon == columns[c])
            return c;
    return -1;
}

// One gauge: x0 for the reload column, xEmpty for the empty bars, the bullets' column x
// as bulletX + bulletStep x j.
void DrawGauge(int slot, int weapon, float x0, float xEmpty, float bulletX, float bulletStep) {
    const PlayerState& p = battle.player;
    const float y = float(input.mouseY);
    if (p.reloading[slot]) {
        const int frames =
            weapon >= 0 && weapon < WEAPON_COUNT ? WeaponTable[weapon].reloadFrames : 0;
        const int n = frames > 0 ? p.reloadTimer[slot] * 36 / frames : 0;
        const ImageHandle bar = battle.skillActive ? assets.reloadingBar4 : assets.reloadingBar;
        for (int i = 0; i < n; ++i)
            DrawGraphF(x0, y + 17 - i, bar, TRUE);
    } else if (p.magazine[slot] == 0) {
        const ImageHandle bar = p.reserve[slot] == 0 ? assets.reloadingBar3 : assets.reloadingBar2;
        for (int i = 0; i < 36; ++i)
            DrawGraphF(xEmpty, y + 17 - i, bar, TRUE);
    } else {
        for (int i = 0; i < p.magazine[slot]; ++i) {
            const int j = i / 17;
            const int r = i % 17;
            DrawGraphF(bulletX + bulletStep * j, y + 14 - 2 * r, assets.bullet, TRUE);
        }
    }
}

}  // namespace

void DrawCrosshair() {
    const float x = float(input.mouseX);
    const float y = float(input.mouseY);
    DrawRotaGraphF(x, y, 1.0, 0.0, battle.missionOver ? assets.sight02 : assets.sight03, TRUE);
    const int w = battle.player.currentWeapon;
    const int column = w >= 0 && w < WEAPON_COUNT ? CrosshairColumn(WeaponTable[w].classIcon) : -1;
    if (column < 0)
        return;
    const int row = (battle.fireMarkerVisible ? 1 : 0) + 2 * (battle.hitMarkerVisible ? 1 : 0);
    const int entry = 5 * row + column;
    const ImageHandle mark = entry < 10 ? assets.crossHairA[entry] : assets.crossHairB[entry - 10];
    DrawRotaGraphF(x, y, 1.0, 0.0, mark, TRUE);
}

void DrawAmmoGauges() {
    const PlayerState& p = battle.player;
    const float mx = float(input.mouseX);
    const int other = 1 - p.currentSlot;
    // Right: the slot not in hand; left: the slot in hand.
    DrawGauge(other, p.slotWeapon[other], mx + 20, mx + 20, mx + 20, 2.0f);
    DrawGauge(p.currentSlot, p.currentWeapon, mx - 24, mx - 23, mx - 26, -3.0f);
}
