// The twelve player characters seen from above, facing up, holding their first weapon on
// the centre line so the muzzle sits 27 pixels in front of the centre (where shots,
// flashes and the laser sight start).
#include <cmath>

#include "art_battle.h"
#include "art_battle_draw.h"

namespace {

enum Hair { SHORT, LONG, PONYTAIL, CAP, HELMET, BERET, HOOD, TWIN_TAILS, BUN, SPIKY };
enum Extra { NONE, SCARF, CAPE, PACK, PAULDRONS, COAT };

struct Look {
    uint32_t outfit, trim, hair;
    Hair style;
    Extra extra;
    int weapon;  // the weapon held (slot 0 of the loadout)
};

// Each character's colours follow their skill: slow-down amber, guard steel blue, heal
// green, air strike red; within a skill they differ in outfit, hair and gear.
const Look LOOKS[12] = {
    {0x6b5a3a, 0xffb02e, 0x2a1d14, SHORT, SCARF, 0},       // 0 slow-down
    {0x4a2e2e, 0xe8413c, 0xd8c8a0, PONYTAIL, PACK, 9},     // 1 air strike
    {0x5a4c2a, 0xffd27a, 0x6a3a1a, TWIN_TAILS, NONE, 1},   // 2 slow-down
    {0x2e4a36, 0x5fd16b, 0xe8e0d0, LONG, COAT, 2},         // 3 heal
    {0x2e3e52, 0x3fd6f5, 0x1a1a1a, HELMET, PAULDRONS, 5},  // 4 guard
    {0x3a2a2a, 0xe8413c, 0x8a2a1a, BERET, CAPE, 13},       // 5 air strike
    {0x4e4426, 0xffb02e, 0xc0a060, SPIKY, PACK, 4},        // 6 slow-down
    {0x283848, 0x9eeeff, 0x3a2a4a, CAP, PAULDRONS, 7},     // 7 guard
    {0x4a3030, 0xff7a5a, 0x1a2a3a, BUN, SCARF, 15},        // 8 air strike
    {0x2a4430, 0x9ae88a, 0x5a3a22, HOOD, CAPE, 6},         // 9 heal
    {0x34482e, 0x5fd16b, 0xa0522d, PONYTAIL, NONE, 3},     // 10 heal
    {0x30343e, 0x3fd6f5, 0xb8b8c0, SHORT, COAT, 8},        // 11 guard
};

// The held weapon seen from above: a bar on the centre line from the muzzle (y = 5) back.
void GunTop(Canvas& c, int w) {
    bool handgun = (w == 9 || w == 10 || w == 16);
    bool heavy = (w == 4 || w == 6 || w == 7 || w == 8);
    bool sniper = (w == 13 || w == 14 || w == 15);
    float len = handgun ? 12 : (sniper ? 30 : (heavy ? 28 : 24));
    float wid = handgun ? 4 : (heavy ? 6.5f : 5);
    float top = 5;
    // Body of the weapon.
    c.FillRoundRect(
        32 - wid / 2, top + 3, wid, len - 3, 1.5f,
        Paint::Linear({32 - wid / 2, 0}, {32 + wid / 2, 0}, pal::GUN_EDGE, pal::GUNMETAL));
    // Barrel to the muzzle.
    c.FillRect(31, top, 2, 5, pal::GUN_EDGE);
    c.FillRect(30.5f, top, 3, 1.5f, Hex(0x1a1d22));
    if (sniper)
        c.FillRoundRect(30, top + 10, 4, 11, 2, Hex(0x14171b));  // scope
    if (heavy)
        c.FillRoundRect(33, top + 14, 7, 7, 2, Hex(0x1e2228));  // ammunition box
    if (!handgun && !heavy && !sniper)
        c.FillRect(29, top + 15, 2.5f, 6, Hex(0x1e2228));  // magazine
}

void HairTop(Canvas& c, const Look& l, Rgba hair, Rgba trim) {
    float hx = 32, hy = 34;
    switch (l.style) {
        case LONG:
            c.FillEllipse(hx, hy + 7, 8, 10, Darken(hair, 0.1f));
            art::Part(c, hx, hy, 8.5f, 8.5f, hair);
            break;
        case PONYTAIL:
            c.Line(hx, hy + 4, hx + 2, hy + 17, 4.5f, Darken(hair, 0.1f));
            art::Part(c, hx, hy, 8, 8, hair);
            c.FillCircle(hx, hy + 6, 2, trim);
            break;
        case TWIN_TAILS:
            c.Line(hx - 5, hy + 3, hx - 10, hy + 14, 4, Darken(hair, 0.1f));
            c.Line(hx + 5, hy + 3, hx + 10, hy + 14, 4, Darken(hair, 0.1f));
            art::Part(c, hx, hy, 8, 8, hair);
            break;
        case CAP:
            art::Part(c, hx, hy, 8.5f, 8.5f, trim);
            c.FillEllipse(hx, hy - 6, 6, 3.5f, Darken(trim, 0.3f));  // visor forward
            break;
        case HELMET:
            art::Part(c, hx, hy, 8.5f, 8.5f, Hex(0x4a5a4a));
            c.StrokeCircle(hx, hy, 8.5f, 1.2f, Hex(0x2a322a));
            c.FillRect(hx - 5, hy - 7.5f, 10, 2, trim);  // visor strip
            break;
        case BERET:
            art::Part(c, hx, hy, 8, 8, hair);
            c.FillEllipse(hx + 2, hy - 1, 7.5f, 6.5f, art::Shade(trim, hx + 2, hy - 1, 7.5f));
            break;
        case HOOD:
            art::Part(c, hx, hy + 1, 9, 9, Lighten(Hex(l.outfit), 0.15f));
            c.FillEllipse(hx, hy - 3, 5, 4, Hex(0x2a1a14));
            break;
        case BUN:
            art::Part(c, hx, hy, 8, 8, hair);
            art::Part(c, hx, hy + 6, 3.5f, 3.5f, Lighten(hair, 0.1f));
            break;
        case SPIKY:
            c.FillPolygon(art::Star(hx, hy, 8, 9.5f, 6, 0.2f), hair);
            art::Part(c, hx, hy, 6.5f, 6.5f, Lighten(hair, 0.1f));
            break;
        case SHORT:
        default:
            art::Part(c, hx, hy, 8, 8, hair);
            break;
    }
}

}  // namespace

Rgba CharacterColor(int ch) {
    return Hex(LOOKS[(ch % 12 + 12) % 12].outfit);
}

Canvas DrawPlayerSprite(int ch) {
    const Look& l = LOOKS[(ch % 12 + 12) % 12];
    Rgba outfit = Hex(l.outfit), trim = Hex(l.trim), hair = Hex(l.hair);
    Canvas c(64, 64);
    // Gear behind the shoulders.
    if (l.extra == CAPE)
        c.FillPolygon({{19, 34}, {45, 34}, {50, 56}, {32, 60}, {14, 56}},
                      Paint::Linear({0, 34}, {0, 60}, Darken(outfit, 0.2f), Darken(outfit, 0.5f)));
    if (l.extra == COAT)
        c.FillRoundRect(18, 32, 28, 22, 8,
                        Paint::Linear({0, 32}, {0, 54}, outfit, Darken(outfit, 0.4f)));
    if (l.extra == PACK)
        c.FillRoundRect(23, 36, 18, 13, 3, art::Shade(Hex(0x3a3a2a), 32, 42, 10));
    if (l.extra == SCARF)
        c.Line(36, 38, 42, 54, 4, Darken(trim, 0.1f));
    // Shoulders and torso.
    art::Part(c, 32, 35, 17.5f, 11, outfit);
    c.FillRoundRect(25, 28.5f, 14, 3.2f, 1.6f, WithAlpha(trim, 0.9f));  // chest strap
    if (l.extra == PAULDRONS) {
        art::Part(c, 16.5f, 34, 5.5f, 6.5f, Lighten(outfit, 0.2f));
        art::Part(c, 47.5f, 34, 5.5f, 6.5f, Lighten(outfit, 0.2f));
        c.StrokeEllipse(16.5f, 34, 5.5f, 6.5f, 1, trim);
        c.StrokeEllipse(47.5f, 34, 5.5f, 6.5f, 1, trim);
    }
    // Arms reaching forward to the weapon.
    bool handgun = (l.weapon == 9 || l.weapon == 10 || l.weapon == 16);
    Rgba sleeve = Darken(outfit, 0.1f);
    if (handgun) {
        art::Limb(c, 18, 33, 24, 23, 30.5f, 17, 5.5f, sleeve);
        art::Limb(c, 46, 33, 40, 23, 33.5f, 17, 5.5f, sleeve);
    } else {
        art::Limb(c, 18, 34, 23, 24, 30.5f, 15, 5.5f, sleeve);
        art::Limb(c, 46, 34, 41, 29, 33.5f, 24, 5.5f, sleeve);
    }
    GunTop(c, l.weapon);
    // Hands.
    if (handgun) {
        c.FillCircle(32, 17.5f, 3.2f, pal::SKIN);
    } else {
        c.FillCircle(30.5f, 15, 2.8f, pal::SKIN);
        c.FillCircle(33.5f, 24, 2.8f, pal::SKIN);
    }
    if (l.extra == SCARF)
        c.FillEllipse(32, 38.5f, 7, 3, trim);
    HairTop(c, l, hair, trim);
    // A trim-coloured mark on the shoulder identifies the character's unit.
    c.FillCircle(45, 39, 2, trim);
    Canvas o =
        art::WithGroundShadow(art::Outlined(c, Hex(0x0a0c0e, 0.85f), 1.0f), 2, 3, 2.5f, 0.45f);
    // A faint marker ring on the ground keeps the player easy to find in a crowd.
    Canvas ring(64, 64);
    ring.StrokeCircle(32, 33, 24, 2.2f, Hex(0x3fd6f5, 0.45f));
    ring.Arc(32, 33, 24, -0.35f, 0.35f, 3.2f, Hex(0x9eeeff, 0.9f));
    ring.Draw(o, 0, 0);
    return ring;
}
