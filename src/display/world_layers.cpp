// The battle world under the panel: ground marks, supplies, popups, shots, cases, the
// player, enemy attacks, enemies with their hit sparks and hit-point bars, muzzle
// flashes, explosions and the air-strike markers. Stains, scorches and supplies age
// here, one step per drawn frame, and are freed once faded out.

#include <cmath>

#include "app/assets.h"
#include "battle/battle_state.h"
#include "display/battle_display.h"
#include "display/display_local.h"
#include "enemy/enemy_table.h"

namespace {

// Draws a faded ground mark and ages it; frees it once its life has gone below 0.
template <typename Mark>
void DrawAgingMarks(Mark* pool, int count, ImageHandle picture) {
    // Life is both the opacity and the countdown, and a mark is drawn once more before it is
    // freed. Life 2 is drawn at 2, 1, 0 and -1, and the mark then goes inactive.
    for (int i = 0; i < count; ++i) {
        Mark& m = pool[i];
        if (!m.active)
            continue;
        DrawAtOpacity(m.life, [&] { DrawRotaGraph(m.x, m.y, 1.0, m.angle, picture, TRUE); });
        if (m.life < 0) {
            m.active = false;
        } else {
            m.life -= 1;
        }
    }
}

void DrawSupplies() {
    for (SupplyItem& s : battle.supplies) {
        if (!s.active)
            continue;
        // The falling life also turns both pictures. The glow's angle drops one degree per frame.
        // The item's angle rises two thirds of a degree per frame and reaches its drop angle at
        // life 0.
        const double glowAngle = s.life * (PI / 180.0);
        const double itemAngle = s.angle - s.life * (PI / 180.0) / 1.5;
        DrawAtOpacity(s.life, [&] {
            DrawRotaGraphF(float(s.x), float(s.y), 1.0, glowAngle, assets.effItem, TRUE);
        });
        // Bilinear filtering is on only for the item, and nearest is restored afterwards so the
        // later layers are not smoothed.
        SetDrawMode(DX_DRAWMODE_BILINEAR);
        DrawAtOpacity(
            s.life, [&] { DrawRotaGraphF(float(s.x), float(s.y), 1.0, itemAngle, s.image, TRUE); });
        SetDrawMode(DX_DRAWMODE_NEAREST);
        if (s.life < 0) {
            s.active = false;
        } else {
            s.life -= 1;
        }
    }
}

void DrawTimeBonusPopups() {
    for (const TimeBonusPopup& t : battle.timeBonusPopups) {
        if (!t.active)
            continue;
        // At opacity 255 - 2 x age, a popup is opaque at age 0 and gone by age 128. Its age is not
        // advanced here.
        DrawAtOpacity(255 - 2 * t.age, [&] { DrawRotaGraph(t.x, t.y, 1.0, 0.0, t.image, TRUE); });
    }
}

void DrawShots() {
    for (const Shot& s : battle.shots) {
        if (!s.active)
            continue;
        DrawRotaGraph2F(float(s.x), float(s.y), 8.0f, 8.0f, 1.0, s.direction, s.image, TRUE);
    }
}

void DrawShellCases() {
    for (const ShellCase& c : battle.shellCases) {
        if (!c.active)
            continue;
        const ImageHandle picture = c.kind == SHELL_BUCKSHOT ? assets.caseB : assets.caseA;
        DrawAtOpacity(c.life,
                      [&] { DrawRotaGraph(int(c.x), int(c.y), 1.0, c.spin, picture, TRUE); });
    }
}

void DrawPlayer() {
    const PlayerState& p = battle.player;
    DrawRotaGraphF(float(p.posX), float(p.posY), 1.0, p.facing,
                   assets.playerSprite[battle.battleCharacter], TRUE);
}

void DrawEnemyAttacks() {
    for (const EnemyAttack& a : battle.enemyAttacks) {
        if (!a.active)
            continue;
        DrawRotaGraphF(float(a.x), float(a.y), 1.0, a.angle, a.image, TRUE);
    }
}

void DrawEnemies() {
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
        const EnemySlot& e = EnemyTable[i];
        if (!e.active)
            continue;
        DrawRotaGraphF(float(e.x), float(e.y), 1.0, e.angle, e.image, TRUE);
        // The spark uses stunTimer as its cell, so it shows only for stunTimer 0 to 4. Each bar is
        // drawn right after its own enemy, so a later enemy can cover it.
        if (e.hitFlag && e.stunTimer >= 0 && e.stunTimer < 5) {
            DrawRotaGraph(int(e.x), int(e.y), 1.0, e.hitEffectAngle, assets.eneHitEff[e.stunTimer],
                          TRUE);
        }
        DrawEnemyHpBar(i);
    }
}

}  // namespace

void DrawWorldLayers() {
    DrawAgingMarks(battle.bloodStains, BLOOD_STAIN_COUNT, assets.grHBloodStain);
    DrawAgingMarks(battle.scorches, SCORCH_COUNT, assets.explEff);
    DrawSupplies();
    DrawTimeBonusPopups();
    DrawShots();
    DrawShellCases();
    DrawPlayer();
    DrawEnemyAttacks();
    DrawEnemies();
}

void DrawEnemyHpBar(int slot) {
    const EnemySlot& e = EnemyTable[slot];
    if (e.hp > 0)
        DrawGraphF(float(e.x), float(e.y - 28), assets.enemyHpBar, TRUE);
    int v;
    // The value is scaled by difficultyLevel. At level 2, hp 90 gives v = 90 - 30 = 60 and n = 8
    // pixels on each side of x. Level 0 doubles hp, and levels above 2 halve it, rounding up.
    switch (battle.difficultyLevel) {
        case 0:
            v = 2 * e.hp;
            break;
        case 1:
            v = e.hp;
            break;
        case 2:
            v = e.hp - e.hp / 3;
            break;
        default:
            v = e.hp - e.hp / 2;
            break;
    }
    const int n = v / 7;
    for (int k = 0; k < n; ++k) {
        DrawGraph(int(e.x + k), int(e.y - 28), assets.enemyHpBar, TRUE);
        DrawGraph(int(e.x - k), int(e.y - 28), assets.enemyHpBar, TRUE);
    }
}

void DrawMuzzleFlashes() {
    const PlayerState& p = battle.player;
    for (MuzzleFlash& m : battle.muzzleFlashes) {
        if (!m.active)
            continue;
        // The age advances first, so the first drawn frame is age 1. Ages 1 to 4 use cell 0 and
        // shrink by 0.05 after each draw. Ages 5 and 6 use cell 1 at scale 1. Ages 7 to 12 use
        // cell 2 and grow 0.08 per frame. At age 13 the flash is freed without drawing.
        m.age += 1;
        int cell;
        double scale;
        if (m.age <= 4) {
            cell = m.frames[0];
            scale = m.scale;
            m.scale = float(double(m.scale) - double(0.05f));
        } else if (m.age <= 6) {
            m.scale = 1.0f;
            cell = m.frames[1];
            scale = 1.0;
        } else if (m.age <= 12) {
            cell = m.frames[2];
            scale = m.scale;
            m.scale = float(double(m.scale) + double(0.08f));
        } else {
            m.active = false;
            continue;
        }
        if (cell < 0 || cell >= 15)
            continue;
        DrawRotaGraph2F(float(p.posX), float(p.posY), 25.0f, 75.0f, scale, p.facing,
                        assets.muzzleflash[cell], TRUE);
    }
}

void DrawExplosions() {
    for (const Explosion& x : battle.explosions) {
        if (!x.active)
            continue;
        // Ages 1 to 30 pick cells 0 to 29, and other ages draw nothing. The age is not advanced
        // here.
        const int cell = x.age - 1;
        if (cell < 0 || cell >= 30)
            continue;
        DrawRotaGraph(int(x.x), int(x.y), 1.0, x.angle, assets.explosion[cell], TRUE);
    }
}

void DrawAirStrikeMarkers() {
    for (Bomb& b : battle.bombs) {
        if (!b.active || b.delay > 300)
            continue;
        // The marker turns about 0.1 radian per frame up to its cap, then holds there.
        if (b.markerAngle < 0.7853981633974483) {
            b.markerAngle += double(0.1f);
        } else {
            b.markerAngle = 0.7853981633974483;
        }
        // The cell counts down with the delay, one per 15 frames. Delay 300 gives cell 19, delay
        // 150 gives 9, and 29 or less gives 0.
        const int q = b.delay / 15;
        const int f = q > 0 ? q - 1 : 0;
        if (f >= 20)
            continue;
        DrawRotaGraph(b.x, b.y, 1.0, b.markerAngle, assets.lockonTag[f], TRUE);
    }
}
