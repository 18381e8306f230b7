// The top panel and the gauges: enemies left, the timer, the score, the health gauge,
// the two weapon blocks, the chain counter and the skill gauge.

#include "app/assets.h"
#include "battle/battle_state.h"
#include "display/battle_display.h"
#include "display/display_local.h"

namespace {

// Cell d of a digit sheet; a value outside 0..9 (a count gone negative) draws nothing.
ImageHandle Digit(const ImageHandle (&sheet)[10], int d) {
    return d >= 0 && d <= 9 ? sheet[d] : -1;
}

// Every position is shifted right by dx, but the equip mark is drawn at a fixed x. DrawWeaponPanel
// passes current only with dx 0.
void DrawWeaponBlock(int slot, int weapon, int dx, bool current) {
    const PlayerState& p = battle.player;
    DrawGraph(755 + dx, 10, weapon >= 0 && weapon < 24 ? assets.guns[weapon] : -1, TRUE);
    DrawGraph(811 + dx, 11,
              weapon >= 0 && weapon < WEAPON_COUNT ? WeaponTable[weapon].classIcon : -1, TRUE);
    if (current)
        DrawGraphF(737.0f, 10.0f, assets.thumbEquip, TRUE);
    const int reserve = p.reserve[slot];
    // The leading digit is not reduced mod 10. Reserve 1234 shows 1 2 3 4, while 10000 or more
    // gives a cell above 9 and leaves that place blank.
    DrawGraph(833 + dx, 10, Digit(assets.number11x17, reserve / 1000), TRUE);
    DrawGraph(844 + dx, 10, Digit(assets.number11x17, (reserve / 100) % 10), TRUE);
    DrawGraph(856 + dx, 10, Digit(assets.number11x17, (reserve / 10) % 10), TRUE);
    DrawGraph(867 + dx, 10, Digit(assets.number11x17, reserve % 10), TRUE);
    const int magazine = p.magazine[slot];
    DrawGraph(911 + dx, 32, Digit(assets.number15x29, magazine / 100), TRUE);
    DrawGraph(926 + dx, 32, Digit(assets.number15x29, (magazine / 10) % 10), TRUE);
    DrawGraph(941 + dx, 32, Digit(assets.number15x29, magazine % 10), TRUE);
    if (magazine <= 0 && reserve <= 0)
        DrawGraph(792 + dx, 37, assets.empty, TRUE);
}

}  // namespace

void DrawEnemiesLeft() {
    const int r = battle.spawnBudget - battle.killCount;
    DrawGraph(653, 76, Digit(assets.number10x16, r / 100), TRUE);
    DrawGraph(663, 76, Digit(assets.number10x16, (r / 10) % 10), TRUE);
    DrawGraph(673, 76, Digit(assets.number10x16, r % 10), TRUE);
}

// Trace for 125.5: t = 125, so 125/60 = 2, (125/10) % 6 = 0, 125 % 10 = 5, then 1255 % 10 = 5 and
// 12550 % 10 = 0, which shows 2:05.50. (t/10) % 6 gives the tens of seconds because 60 is a
// multiple of 10.
void DrawTimer() {
    // Ten minutes or more (reached only for a moment, or while a skill stops the clock
    // at the cap) would need a second minutes digit: the timer shows 9:59.99 instead.
    const float shown = battle.timeLeft > TIMER_DISPLAY_MAX ? TIMER_DISPLAY_MAX : battle.timeLeft;
    const int t = int(shown);
    DrawGraph(568, 7, Digit(assets.number32x56, t / 60), TRUE);
    DrawGraph(614, 7, Digit(assets.number32x56, (t / 10) % 6), TRUE);
    DrawGraph(646, 7, Digit(assets.number32x56, t % 10), TRUE);
    DrawRotaGraph2F(680.0f, 35.0f, 0.0f, 0.0f, 0.5, 0.0,
                    Digit(assets.number32x56, int(shown * 10) % 10), TRUE);
    DrawRotaGraph2F(696.0f, 35.0f, 0.0f, 0.0f, 0.5, 0.0,
                    Digit(assets.number32x56, int(shown * 100) % 10), TRUE);
}

// Seven zero-padded digits from the millions down: score 12345 shows 0012345. Above 9999999 the
// top digit wraps by % 10.
void DrawScore() {
    int divisor = 1000000;
    for (int i = 0; i < 7; ++i) {
        DrawGraph(140 + 27 * i, 11, Digit(assets.number27x47, (battle.score / divisor) % 10), TRUE);
        divisor /= 10;
    }
}

// Source row 600 - h lands at y 696 - h, so the strip rises from y 696 by half the health. Health
// 400 gives h = 200 and a top at y 496.
void DrawHealthGauge() {
    const double h = battle.player.health * 0.5;
    DrawRectGraph(1241, int(696 - h), 0, int(600 - h), 27, 600, assets.gaugeHealthA, TRUE);
}

// The slot in hand always takes the left block and the other sits 275 pixels right. Each reload
// label goes over its own block (885 + 275 = 1160).
void DrawWeaponPanel() {
    const PlayerState& p = battle.player;
    const int c = p.currentSlot;
    const int o = 1 - c;
    DrawWeaponBlock(c, p.currentWeapon, 0, true);
    DrawWeaponBlock(o, p.slotWeapon[o], 275, false);
    if (p.reloading[c])
        DrawGraph(885, 10, assets.reloading, TRUE);
    if (p.reloading[o])
        DrawGraph(1160, 10, assets.reloading, TRUE);
}

// The digit sheet changes at 10, 50 and 100. Digits are right-aligned at x 400: combo 57 uses
// sheet 2 and draws 5 at 380 and 7 at 400. At 1000 or more the hundreds place is blank.
void DrawCombo() {
    const float combo = battle.combo;
    const ImageHandle(&sheet)[10] = combo < 10    ? assets.number20x42[0]
                                    : combo < 50  ? assets.number20x42[1]
                                    : combo < 100 ? assets.number20x42[2]
                                                  : assets.number20x42[3];
    // comboTimer is used directly as the opacity of the whole counter, and the blend mode is reset
    // after the digits.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, battle.comboTimer);
    DrawGraph(310, 15, assets.comboTable, TRUE);
    const int n = int(combo);
    if (n < 10) {
        DrawGraph(400, 16, Digit(sheet, n), TRUE);
    } else if (n < 100) {
        DrawGraph(380, 16, Digit(sheet, n / 10), TRUE);
        DrawGraph(400, 16, Digit(sheet, n % 10), TRUE);
    } else {
        DrawGraph(360, 16, Digit(sheet, n / 100), TRUE);
        DrawGraph(380, 16, Digit(sheet, (n / 10) % 10), TRUE);
        DrawGraph(400, 16, Digit(sheet, n % 10), TRUE);
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// skillType 1 to 4 picks the bar, and any other value draws none. The B strip shows while the
// skill runs or once the gauge is full. skillBar2 shows only when the gauge is full and the skill
// is not running.
void DrawSkillGauge() {
    const float g = battle.skillGauge;
    const int skill = battle.player.skillType - 1;
    const bool skillValid = skill >= 0 && skill < 4;
    ImageHandle strip;
    ImageHandle bar;
    if (battle.skillActive) {
        DrawGraph(561, 7, assets.timeCrack, TRUE);
        strip = assets.gaugeSkillB;
        bar = skillValid ? assets.skillBar1[skill] : -1;
    } else if (g < SKILL_GAUGE_MAX) {
        strip = assets.gaugeSkillA;
        bar = skillValid ? assets.skillBar1[skill] : -1;
    } else {
        strip = assets.gaugeSkillB;
        bar = skillValid ? assets.skillBar2[skill] : -1;
    }
    // This works like the health gauge: source row 600 - g lands at y 694 - g, so the strip rises
    // g pixels above y 694.
    DrawRectGraph(12, int(694 - g), 0, int(600 - g), 27, 600, strip, TRUE);
    DrawGraph(49, 526, bar, TRUE);
}
