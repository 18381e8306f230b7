// The 25 enemy sprites, seen from above, facing up. One family per map, one colour per
// family, one silhouette per role: map 0 red raiders, map 1 teal marsh beasts, map 2
// orange-yellow desert insects (with the queen's minions), map 3 violet ruin cultists,
// map 4 blue frost creatures, map 5 hazard-striped training machines with bullseye marks,
// which the tutorial field also uses as its practice targets. Size follows the tier:
// light 56, medium 72, heavy 96, boss 160 pixels, minion 40.
#include <cmath>

#include "art_battle.h"
#include "art_battle_draw.h"

using art::Eye;
using art::Limb;
using art::Part;
using art::PI;
using art::Polar;
using art::Shade;
using art::Star;

namespace {

// Every design is drawn in a 100 x 100 unit box, centre (50, 50), facing up.
int SpriteSize(int e) {
    // Tier per sprite: each map's four enemies run light, medium, heavy, boss, except that map 5
    // lists heavy (21) before medium (22); sprite 24 is the minion. Sizes are indexed by tier, so
    // e = 21 gives tier 2 and a 96-pixel picture. e must be 0..24; DrawEnemySprite checks that
    // before calling.
    static const int tier[25] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0,
                                 1, 2, 3, 0, 1, 2, 3, 0, 2, 1, 3, 4};
    static const int size[5] = {56, 72, 96, 160, 40};
    return size[tier[e]];
}

// Two mirrored triangles with their base at height y and tips 11·s out and 9·s up; s scales the
// pair, so 1.25 in E00 puts the tips 13.75 units to each side.
void Horns(Canvas& c, float x, float y, float s, Rgba col) {
    c.FillPolygon({{x - 6 * s, y}, {x - 3 * s, y - 2 * s}, {x - 11 * s, y - 9 * s}}, col);
    c.FillPolygon({{x + 6 * s, y}, {x + 3 * s, y - 2 * s}, {x + 11 * s, y - 9 * s}}, col);
}

// A bow held across the front: arc and string.
void Bow(Canvas& c, float cy, float r, float w, Rgba wood) {
    // The arc's circle is centred r below cy, so its top touches cy and its ends at ±1 radian
    // curve back towards the body; for cy = 16 and r = 36 the ends sit near (50 ± 30.3, 32.6).
    c.Arc(50, cy + r, r, -1.0f, 1.0f, w, wood);
    Vec2 a = Polar(50, cy + r, r, -1.0f), b = Polar(50, cy + r, r, 1.0f);
    // The string joins the same two end points, taken with Polar so they line up with the arc's
    // ends.
    c.Line(a.x, a.y, b.x, b.y, 0.8f, Hex(0xe8e0c8, 0.8f));
    // The arrow runs from the string's height to 2 units past the top of the bow.
    c.Line(50, a.y, 50, cy - 2, 1.6f, Hex(0x8a7a5a));  // nocked arrow
}

void Crossbow(Canvas& c, float cy, float span, Rgba wood, Rgba metal) {
    // The limbs' circle sits 0.9·span below cy, so the arc peaks 0.1·span above the stock, which
    // starts at cy and runs 30 units back; the bolt line crosses the top of the stock.
    c.Arc(50, cy + span * 0.9f, span, -0.9f, 0.9f, 3.5f, metal);
    c.FillRoundRect(47, cy, 6, 30, 2, wood);
    c.Line(50, cy - 3, 50, cy + 6, 2.5f, Hex(0xd0c8b0));
}

// Insect legs: pairs from the body's sides, bent outwards.
void InsectLegs(Canvas& c, float cy, float spread, float len, int pairs, float w, Rgba col) {
    for (int i = 0; i < pairs; ++i) {
        // Pairs are spaced evenly from cy − spread to cy + spread; a single pair sits at cy, which
        // also keeps the division by pairs − 1 away from zero. For cy 54, spread 10 and 3 pairs
        // the legs start at y 44, 54 and 64.
        float y = cy - spread + (pairs == 1 ? 0 : 2 * spread * i / (pairs - 1));
        // tilt is symmetric about the middle pair (−0.5, 0, 0.5 for three pairs), pushing the
        // front knees and feet forward and the rear ones back.
        float tilt = (i - (pairs - 1) * 0.5f) * 0.5f;
        for (int side = -1; side <= 1; side += 2) {
            float kx = 50 + side * len * 0.55f, ky = y - len * 0.2f + tilt * 6;
            float fx = 50 + side * len, fy = y + tilt * 14 + len * 0.15f;
            // Each leg leaves the body 6 units off the centre line, bends at 55 % of len out and
            // ends len out to that side.
            Limb(c, 50 + side * 6, y, kx, ky, fx, fy, w, col);
        }
    }
}

// A bullseye practice mark.
void Bullseye(Canvas& c, float x, float y, float r) {
    // Four discs from the largest down, at 1, 0.72, 0.48 and 0.24 of r, each covering the middle
    // of the last, so pale and red rings alternate.
    c.FillCircle(x, y, r, Hex(0xf0ece0));
    c.FillCircle(x, y, r * 0.72f, pal::ENEMY_RED);
    c.FillCircle(x, y, r * 0.48f, Hex(0xf0ece0));
    c.FillCircle(x, y, r * 0.24f, pal::ENEMY_RED);
}

// Yellow and black hazard stripes inside a rounded rectangle.
void Hazard(Canvas& c, float x, float y, float w, float h) {
    Canvas m(c.Width(), c.Height());
    // The plate is filled yellow first, then dark parallelograms 4 units wide are laid every 8
    // units, each slanted by the height h.
    c.FillRoundRect(x, y, w, h, 3, pal::ENEMY_YELLOW);
    c.Save();
    // Starting at −h lets the slanted stripes reach into the left end of the plate.
    for (float s = -h; s < w; s += 8)
        c.FillPolygon({{x + s, y + h}, {x + s + 4, y + h}, {x + s + 4 + h, y}, {x + s + h, y}},
                      Hex(0x1a1a1a));
    c.Restore();
}

void Rotor(Canvas& c, float x, float y, float r) {
    // A translucent disc stands for the spinning blades, with one blade across it and a dark hub
    // on top.
    c.FillCircle(x, y, r, Hex(0x9aa9b8, 0.25f));
    c.StrokeCircle(x, y, r, 1.2f, Hex(0x2a2f35));
    c.Line(x - r * 0.9f, y - r * 0.2f, x + r * 0.9f, y + r * 0.2f, 2, Hex(0x3a3f45, 0.8f));
    c.FillCircle(x, y, 2.5f, Hex(0x2a2f35));
}

// --- map 0: red raiders ----------------------------------------------------------------------

void E00(Canvas& c) {  // light archer imp
    Rgba red = pal::ENEMY_RED;
    // Drawing order is the layering: the tail goes first so the body hides its root, and the arms
    // and bow go before the head so the head sits over them.
    c.Polyline({{50, 70}, {46, 82}, {52, 92}}, 4, Darken(red, 0.3f));  // tail
    Part(c, 50, 60, 27, 17, Darken(red, 0.1f));
    Limb(c, 27, 58, 30, 42, 38, 28, 7, red);
    Limb(c, 73, 58, 70, 42, 62, 28, 7, red);
    Bow(c, 16, 36, 4, Hex(0x6a4a2a));
    Part(c, 50, 52, 14, 14, Lighten(red, 0.1f));
    Horns(c, 50, 46, 1.25f, pal::ENEMY_BONE);
    Eye(c, 44, 46, 2.6f, pal::AMBER_LIGHT);
    Eye(c, 56, 46, 2.6f, pal::AMBER_LIGHT);
}

void E01(Canvas& c) {  // medium war hound: broad, heavy-legged, tusked
    Rgba col = Hex(0xe0502a);
    Rgba leg = Darken(col, 0.25f);
    Limb(c, 36, 42, 22, 40, 18, 28, 9, leg);
    Limb(c, 64, 42, 78, 40, 82, 28, 9, leg);
    Limb(c, 36, 70, 22, 74, 20, 88, 9, leg);
    Limb(c, 64, 70, 78, 74, 80, 88, 9, leg);
    c.Line(50, 80, 50, 95, 5, leg);
    Part(c, 50, 58, 21, 27, col);
    // The plates narrow by one unit each (7 down to 4) at 9-unit steps from y 46 to 73, on top of
    // the body drawn just before.
    for (int i = 0; i < 4; ++i)
        Part(c, 50, 46 + i * 9, 7 - i, 4, pal::ENEMY_BONE);  // spine plates
    Part(c, 50, 26, 16, 14, Lighten(col, 0.1f));
    c.FillPolygon({{38, 16}, {33, 6}, {42, 14}}, pal::ENEMY_BONE);  // tusks
    c.FillPolygon({{62, 16}, {67, 6}, {58, 14}}, pal::ENEMY_BONE);
    c.FillEllipse(50, 17, 6, 4, Hex(0x3a0a08));
    c.FillPolygon({{36, 30}, {28, 34}, {36, 36}}, Darken(col, 0.3f));  // ears
    c.FillPolygon({{64, 30}, {72, 34}, {64, 36}}, Darken(col, 0.3f));
    Eye(c, 43, 24, 2.4f, pal::AMBER_LIGHT);
    Eye(c, 57, 24, 2.4f, pal::AMBER_LIGHT);
}

void E02(Canvas& c) {  // heavy crossbow ogre
    Rgba red = Hex(0xb02420);
    Part(c, 50, 60, 38, 22, red);
    Part(c, 22, 56, 10, 11, pal::ENEMY_BONE);  // shoulder plates
    Part(c, 78, 56, 10, 11, pal::ENEMY_BONE);
    Limb(c, 26, 56, 32, 36, 44, 28, 9, red);
    Limb(c, 74, 56, 68, 36, 56, 28, 9, red);
    Crossbow(c, 12, 30, Hex(0x5a3a22), pal::GUN_EDGE);
    Part(c, 50, 54, 14, 13, Lighten(red, 0.1f));
    c.FillRect(40, 47, 20, 4, Hex(0x2a0a08));  // brow band
    Eye(c, 45, 50, 2.5f, pal::AMBER);
    Eye(c, 55, 50, 2.5f, pal::AMBER);
}

void E03(Canvas& c) {  // boss: rocket war beast
    Rgba red = Hex(0xc0281e);
    c.Line(50, 78, 50, 97, 8, Darken(red, 0.3f));  // tail
    Part(c, 50, 58, 40, 34, red);
    // Armour plates down the back.
    for (int i = 0; i < 4; ++i)
        Part(c, 50, 52 + i * 10, 20 - i * 3, 6, pal::ENEMY_BONE);
    // Rocket pods on the shoulders.
    for (int side = -1; side <= 1; side += 2) {
        float x = 50 + side * 30;
        c.FillRoundRect(x - 10, 30, 20, 30, 4, Shade(pal::GUNMETAL, x, 40, 14, 0.5f));
        // Each pod holds a 2 × 2 grid of tubes 9 units apart; the fire dot sits 1 unit above its
        // dark mouth's centre, so a dark rim shows below it.
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) {
                c.FillCircle(x - 4.5f + 9 * j, 35 + 9 * i, 3.5f, Hex(0x111111));
                c.FillCircle(x - 4.5f + 9 * j, 34 + 9 * i, 2, pal::FIRE);
            }
    }
    Part(c, 50, 28, 14, 13, Lighten(red, 0.1f));
    Horns(c, 50, 24, 1.4f, pal::ENEMY_BONE);
    c.FillPolygon({{41, 20}, {38, 10}, {44, 18}}, pal::ENEMY_BONE);  // tusks
    c.FillPolygon({{59, 20}, {62, 10}, {56, 18}}, pal::ENEMY_BONE);
    Eye(c, 44, 25, 2.5f, pal::AMBER_LIGHT);
    Eye(c, 56, 25, 2.5f, pal::AMBER_LIGHT);
}

// --- map 1: teal marsh beasts -------------------------------------------------------------------

void E04(Canvas& c) {  // light frog
    Rgba col = pal::ENEMY_TEAL;
    Limb(c, 36, 66, 20, 70, 26, 88, 7, Darken(col, 0.2f));
    Limb(c, 64, 66, 80, 70, 74, 88, 7, Darken(col, 0.2f));
    Limb(c, 38, 46, 28, 38, 24, 30, 5, Darken(col, 0.2f));
    Limb(c, 62, 46, 72, 38, 76, 30, 5, Darken(col, 0.2f));
    Part(c, 50, 56, 19, 22, col);
    // The modulo steps scatter the five spots without a random source: i·37 mod 17 gives x 42, 45,
    // 48, 51, 54 and i·23 mod 16 gives y 55, 62, 69, 60, 67.
    for (int i = 0; i < 5; ++i)
        c.FillCircle(42 + (i * 37) % 17, 55 + (i * 23) % 16, 2.2f, Darken(col, 0.3f));
    c.FillEllipse(50, 36, 14, 6, Darken(col, 0.5f));  // wide mouth
    Part(c, 40, 38, 6, 6, Lighten(col, 0.2f));
    Part(c, 60, 38, 6, 6, Lighten(col, 0.2f));
    Eye(c, 40, 37, 3, pal::ENEMY_YELLOW);
    Eye(c, 60, 37, 3, pal::ENEMY_YELLOW);
}

void E05(Canvas& c) {  // medium lizard
    Rgba col = pal::ENEMY_GREEN;
    c.Polyline({{50, 66}, {56, 80}, {48, 92}, {40, 97}}, 6, Darken(col, 0.25f));
    Limb(c, 44, 38, 30, 34, 26, 24, 5, Darken(col, 0.2f));
    Limb(c, 56, 38, 70, 34, 74, 24, 5, Darken(col, 0.2f));
    Limb(c, 44, 62, 30, 66, 26, 78, 5, Darken(col, 0.2f));
    Limb(c, 56, 62, 70, 66, 74, 78, 5, Darken(col, 0.2f));
    Part(c, 50, 50, 10, 22, col);
    for (int i = 0; i < 5; ++i)
        c.FillCircle(50, 36 + i * 7, 2, pal::ENEMY_TEAL);
    Part(c, 50, 22, 8, 11, Lighten(col, 0.1f));
    c.FillPolygon({{46, 14}, {50, 4}, {54, 14}}, Darken(col, 0.1f));
    Eye(c, 45, 19, 2, Hex(0xff4040));
    Eye(c, 55, 19, 2, Hex(0xff4040));
}

void E06(Canvas& c) {  // heavy needle urchin
    Rgba col = Hex(0x1a8a7a);
    // Two layers of 18 spikes; the second is turned 0.17 radian further, about one vertex step
    // (π/18), so its darker spikes show between the outer ones.
    c.FillPolygon(Star(50, 52, 18, 46, 26, 0.1f), pal::ENEMY_MAGENTA);
    c.FillPolygon(Star(50, 52, 18, 38, 24, 0.27f), Darken(pal::ENEMY_MAGENTA, 0.3f));
    Part(c, 50, 52, 27, 27, col);
    // Eight light bumps, 45 degrees apart at radius 17, ring the dark core drawn next.
    for (int i = 0; i < 8; ++i) {
        Vec2 p = Polar(50, 52, 17, i * PI / 4 + 0.3f);
        c.FillCircle(p.x, p.y, 3, Lighten(col, 0.3f));
    }
    c.FillCircle(50, 52, 8, Hex(0x0a2a24));
    c.FillPolygon(Star(50, 52, 5, 8, 3), pal::ENEMY_MAGENTA);
    Eye(c, 50, 34, 3, pal::ENEMY_YELLOW);
}

void E07(Canvas& c) {  // boss: giant crab
    Rgba col = Hex(0x1e9aa0);
    // Three walking legs per side, each one further back and reaching lower than the one before.
    for (int i = 0; i < 3; ++i)
        for (int side = -1; side <= 1; side += 2)
            Limb(c, 50 + side * 26, 52 + i * 10, 50 + side * 42, 46 + i * 14, 50 + side * 48,
                 60 + i * 14, 5, Darken(col, 0.25f));
    // Claws.
    for (int side = -1; side <= 1; side += 2) {
        float x = 50 + side * 28;
        Limb(c, 50 + side * 18, 42, x, 30, x, 20, 7, col);
        Part(c, x, 16, 11, 10, Lighten(col, 0.1f));
        // The two triangles of each claw are mirrored by side, forming the pincer's two jaws.
        c.FillPolygon({{x - side * 2, 8}, {x + side * 10, 0}, {x + side * 12, 10}}, Hex(0xf07a1a));
        c.FillPolygon({{x - side * 8, 10}, {x - side * 10, 2}, {x - side * 2, 8}}, Hex(0xf07a1a));
    }
    Part(c, 50, 56, 36, 26, col);
    c.Arc(50, 70, 26, -1.2f, 1.2f, 2, Darken(col, 0.35f));
    c.Arc(50, 74, 18, -1.2f, 1.2f, 2, Darken(col, 0.35f));
    Limb(c, 44, 36, 42, 30, 40, 26, 3, col);
    Limb(c, 56, 36, 58, 30, 60, 26, 3, col);
    Eye(c, 40, 25, 3, pal::ENEMY_YELLOW);
    Eye(c, 60, 25, 3, pal::ENEMY_YELLOW);
}

// --- map 2: desert insects
// ------------------------------------------------------------------------

void E08(Canvas& c) {  // light beetle
    Rgba col = pal::ENEMY_ORANGE;
    InsectLegs(c, 54, 10, 30, 3, 3.5f, Darken(col, 0.45f));
    Part(c, 50, 58, 18, 24, col);
    c.Line(50, 38, 50, 80, 1.5f, Darken(col, 0.5f));
    c.FillEllipse(42, 54, 3, 6, Lighten(col, 0.4f));
    Part(c, 50, 30, 9, 7, Darken(col, 0.35f));
    c.Arc(44, 22, 6, -0.2f, 1.6f, 2.5f, Hex(0x2a1a0a));
    c.Arc(56, 22, 6, -1.6f, 0.2f, 2.5f, Hex(0x2a1a0a));
    Eye(c, 45, 28, 1.6f, Hex(0xffe080));
    Eye(c, 55, 28, 1.6f, Hex(0xffe080));
}

void E09(Canvas& c) {  // medium scorpion
    Rgba col = pal::ENEMY_YELLOW;
    InsectLegs(c, 56, 12, 32, 4, 3, Darken(col, 0.45f));
    // Tail curling over the back.
    std::vector<Vec2> tail = {{50, 66}, {50, 76}, {52, 85}, {56, 92}, {60, 86}, {58, 76}};
    // The segments shrink by half a unit each, from radius 6 to 3.5, as the tail curls back up
    // towards the sting.
    for (size_t i = 0; i < tail.size(); ++i)
        Part(c, tail[i].x, tail[i].y, 6 - i * 0.5f, 5, Darken(col, 0.1f));
    c.FillPolygon({{56, 72}, {62, 66}, {60, 76}}, Hex(0x3a1a0a));  // sting
    for (int side = -1; side <= 1; side += 2) {
        Limb(c, 50 + side * 8, 40, 50 + side * 22, 32, 50 + side * 20, 20, 5, col);
        Part(c, 50 + side * 20, 16, 7, 8, Lighten(col, 0.05f));
        c.FillPolygon({{50.0f + side * 17, 10}, {50.0f + side * 22, 2}, {50.0f + side * 24, 12}},
                      Darken(col, 0.4f));
    }
    Part(c, 50, 54, 13, 17, col);
    for (int i = 0; i < 3; ++i)
        c.Line(40, 48 + i * 7, 60, 48 + i * 7, 1.2f, Darken(col, 0.4f));
    Part(c, 50, 35, 9, 7, Darken(col, 0.15f));
    Eye(c, 46, 33, 1.8f, Hex(0x40ff60));
    Eye(c, 54, 33, 1.8f, Hex(0x40ff60));
}

void E10(Canvas& c) {  // heavy gas bloater
    Rgba col = Hex(0xb8d82a);
    InsectLegs(c, 60, 14, 40, 3, 5, Darken(col, 0.5f));
    Part(c, 50, 60, 32, 30, col);
    for (int i = 0; i < 7; ++i) {
        // The same modulo scatter as the frog's spots: x comes out 34, 43, 52, 61, 38, 47, 56 and
        // y steps by 3 from 48 to 66.
        float x = 34 + (i * 41) % 32, y = 48 + (i * 29) % 26;
        Part(c, x, y, 5, 5, Hex(0xd8f060));
        c.FillCircle(x, y, 1.8f, Hex(0x5a7a10));
    }
    Part(c, 50, 28, 14, 11, Darken(col, 0.2f));
    // A dark vent at the front of the head with the gas glow drawn over and ahead of it.
    c.FillCircle(50, 20, 6, Hex(0x2a3a08));
    c.Glow(50, 14, 12, Hex(0xa0ff40, 0.7f), Blend::NORMAL);
    Eye(c, 42, 28, 2.2f, Hex(0xff6020));
    Eye(c, 58, 28, 2.2f, Hex(0xff6020));
}

void E11(Canvas& c) {  // boss: hive queen
    Rgba col = Hex(0xf0a01a);
    InsectLegs(c, 44, 10, 36, 3, 4.5f, Darken(col, 0.5f));
    // Wings.
    for (int side = -1; side <= 1; side += 2) {
        // The translucent wings go down before the abdomen and thorax, so the body overlaps their
        // roots.
        c.FillEllipse(50 + side * 24, 52, 20, 9, Hex(0xe8f4ff, 0.35f));
        c.FillEllipse(50 + side * 22, 64, 16, 7, Hex(0xe8f4ff, 0.3f));
        c.StrokeEllipse(50 + side * 24, 52, 20, 9, 1, Hex(0xffffff, 0.5f));
    }
    // Abdomen with stripes.
    Part(c, 50, 72, 20, 25, col);
    for (int i = 0; i < 4; ++i)
        c.Arc(50, 58 + i * 9, 18 - i * 1.5f, -1.9f + PI, 1.9f + PI, 3.5f, Hex(0x3a2208));
    Part(c, 50, 44, 15, 12, Darken(col, 0.2f));
    Part(c, 50, 26, 11, 10, col);
    // The crown star goes over the head and the head is redrawn smaller on top, so only the star's
    // points stick out around it.
    c.FillPolygon(Star(50, 22, 5, 10, 5, 0.0f), WithAlpha(pal::ENEMY_RED, 0.9f));  // crown
    Part(c, 50, 26, 8, 7, col);
    Eye(c, 45, 25, 2.5f, pal::ENEMY_MAGENTA);
    Eye(c, 55, 25, 2.5f, pal::ENEMY_MAGENTA);
}

void E24(Canvas& c) {  // minion ant
    Rgba col = Hex(0xe89a2a);
    InsectLegs(c, 50, 8, 26, 3, 4, Darken(col, 0.5f));
    Part(c, 50, 72, 12, 15, col);
    Part(c, 50, 50, 8, 9, Darken(col, 0.1f));
    Part(c, 50, 30, 10, 10, col);
    c.Arc(44, 20, 6, -0.3f, 1.4f, 3, Hex(0x2a1a0a));
    c.Arc(56, 20, 6, -1.4f, 0.3f, 3, Hex(0x2a1a0a));
    Eye(c, 45, 28, 2, pal::ENEMY_MAGENTA);
    Eye(c, 55, 28, 2, pal::ENEMY_MAGENTA);
}

// --- map 3: violet ruin cultists
// ------------------------------------------------------------------

void Cloak(Canvas& c, float w, float h, Rgba col) {
    // A five-point robe: straight shoulders at y 50, sides tapering to 80 % width at 50 + h and a
    // point at 1.12·h; the gradient darkens it towards the hem.
    c.FillPolygon({{50 - w, 50},
                   {50 + w, 50},
                   {50 + w * 0.8f, 50 + h},
                   {50, 50 + h * 1.12f},
                   {50 - w * 0.8f, 50 + h}},
                  Paint::Linear({0, 50}, {0, 50 + h}, col, Darken(col, 0.45f)));
}

void E12(Canvas& c) {  // light hooded archer
    Rgba col = pal::ENEMY_PURPLE;
    Cloak(c, 22, 40, Darken(col, 0.2f));
    Limb(c, 32, 52, 36, 40, 42, 30, 5, col);
    Limb(c, 68, 52, 64, 40, 58, 30, 5, col);
    Bow(c, 20, 30, 3.5f, Hex(0x4a3a5a));
    Part(c, 50, 50, 13, 13, col);
    c.FillEllipse(50, 45, 7, 5, Hex(0x10061a));
    Eye(c, 47, 45, 1.6f, pal::CYAN_LIGHT);
    Eye(c, 53, 45, 1.6f, pal::CYAN_LIGHT);
}

void E13(Canvas& c) {  // medium armoured crossbowman
    Rgba col = Hex(0x7a2ac8);
    Cloak(c, 26, 36, Darken(col, 0.35f));
    // The steel shoulder plates go under the arms, so the arms seem to rise out of them.
    Part(c, 28, 52, 9, 10, pal::STEEL_LIGHT);
    Part(c, 72, 52, 9, 10, pal::STEEL_LIGHT);
    Limb(c, 30, 52, 36, 36, 44, 30, 6, col);
    Limb(c, 70, 52, 64, 36, 56, 30, 6, col);
    Crossbow(c, 10, 26, Hex(0x3a2a4a), pal::STEEL_LIGHT);
    Part(c, 50, 52, 13, 13, pal::STEEL);
    c.FillRect(42, 47, 16, 3, Hex(0x10061a));  // helmet slit
    c.Glow(50, 48.5f, 8, WithAlpha(pal::ENEMY_MAGENTA, 0.8f));
}

void E14(Canvas& c) {  // heavy rocket trooper
    Rgba col = Hex(0x8a30d0);
    Cloak(c, 32, 36, Darken(col, 0.35f));
    Part(c, 50, 56, 32, 20, col);
    // Launcher tube on the right shoulder, pointing forward.
    c.FillRoundRect(62, 6, 14, 60, 5, Shade(pal::GUNMETAL, 69, 30, 20, 0.5f));
    c.FillRect(61, 6, 16, 5, pal::GUN_EDGE);
    c.FillCircle(69, 8, 4.5f, Hex(0x111111));
    c.FillRect(63, 40, 12, 4, pal::ENEMY_YELLOW);
    Limb(c, 26, 56, 34, 40, 44, 34, 7, col);
    Limb(c, 74, 56, 70, 48, 66, 40, 7, col);
    Part(c, 44, 50, 13, 13, pal::STEEL);
    c.FillRect(36, 44, 16, 3.5f, Hex(0x10061a));
    c.Glow(44, 46, 9, WithAlpha(pal::ENEMY_MAGENTA, 0.8f));
}

void E15(Canvas& c) {  // boss: brute with giant fists
    Rgba col = Hex(0x9a3ae8);
    Part(c, 50, 62, 42, 28, col);
    for (int i = 0; i < 3; ++i)
        c.FillPolygon(Star(50, 70 + i * 9, 3, 7, 3, 0.5f), pal::ENEMY_MAGENTA);
    for (int side = -1; side <= 1; side += 2) {
        // Each arm rises from a shoulder 34 units out to a fist 30 units out at y 16, with three
        // knuckle studs across its front.
        float x = 50 + side * 30;
        Part(c, 50 + side * 34, 52, 14, 14, Lighten(col, 0.1f));
        Limb(c, 50 + side * 34, 52, x + side * 6, 32, x, 18, 14, col);
        Part(c, x, 16, 13, 12, Hex(0x5a5060));
        for (int k = -1; k <= 1; ++k)
            c.FillCircle(x + k * 7, 6, 3, pal::STEEL_LIGHT);
    }
    Part(c, 50, 44, 13, 11, Darken(col, 0.15f));
    Horns(c, 50, 40, 0.9f, pal::ENEMY_BONE);
    Eye(c, 45, 40, 2.5f, pal::AMBER_LIGHT);
    Eye(c, 55, 40, 2.5f, pal::AMBER_LIGHT);
}

// --- map 4: blue frost creatures
// ------------------------------------------------------------------

void Crystal(Canvas& c, float x, float y, float h, float a) {
    // Save and Restore keep the rotation local to one crystal. The shard points to −h, up, before
    // turning by a, so a = π points it backwards; the sideways gradient lights one face.
    c.Save();
    c.Translate(x, y);
    c.Rotate(a);
    c.FillPolygon({{0, -h}, {h * 0.3f, -h * 0.3f}, {0, h * 0.2f}, {-h * 0.3f, -h * 0.3f}},
                  Paint::Linear({-h * 0.3f, 0}, {h * 0.3f, 0}, Hex(0xe0f8ff), Hex(0x60b0f0)));
    c.Restore();
}

void E16(Canvas& c) {  // light ice imp
    Rgba col = pal::ENEMY_BLUE;
    Crystal(c, 36, 66, 18, -2.6f);
    Crystal(c, 64, 66, 18, 2.6f);
    Crystal(c, 50, 72, 20, PI);
    Part(c, 50, 57, 24, 18, col);
    Limb(c, 29, 55, 25, 38, 32, 24, 7, Lighten(col, 0.1f));
    Limb(c, 71, 55, 71, 40, 62, 28, 7, Lighten(col, 0.1f));
    Crystal(c, 32, 20, 14, 0);  // shard held to throw
    Part(c, 50, 48, 14, 14, Lighten(col, 0.15f));
    Eye(c, 45, 44, 2.5f, Hex(0xffffff));
    Eye(c, 55, 44, 2.5f, Hex(0xffffff));
}

void E17(Canvas& c) {  // medium frost beetle with a horn
    Rgba col = Hex(0x3a8af0);
    InsectLegs(c, 56, 12, 34, 3, 4, Darken(col, 0.5f));
    Part(c, 50, 58, 20, 24, col);
    c.Line(50, 36, 50, 80, 1.5f, Darken(col, 0.5f));
    for (int i = 0; i < 3; ++i)
        Crystal(c, 42 + i * 8, 60, 8, (i - 1) * 0.4f + PI);
    Part(c, 50, 30, 11, 9, Lighten(col, 0.1f));
    c.FillPolygon({{46, 24}, {50, 4}, {54, 24}},
                  Paint::Linear({0, 4}, {0, 24}, Hex(0xe8f8ff), Hex(0x5a9ae0)));
    Eye(c, 44, 30, 2, Hex(0xffffff));
    Eye(c, 56, 30, 2, Hex(0xffffff));
}

void E18(Canvas& c) {  // heavy ice golem with diagonal launchers
    Rgba col = Hex(0x2a5ac0);
    Part(c, 50, 56, 32, 26, col);
    for (int side = -1; side <= 1; side += 2) {
        // Each launcher is drawn in its own frame turned 45 degrees outwards from a shoulder; the
        // shoulder part drawn after Restore hides the tube's base.
        c.Save();
        c.Translate(50 + side * 26, 44);
        c.Rotate(side * PI / 4);
        c.FillRoundRect(-6, -32, 12, 34, 3, Shade(Hex(0x8ab8e8), 0, -16, 18, 0.4f));
        c.FillCircle(0, -30, 3.5f, Hex(0x0a1a3a));
        c.Restore();
        Part(c, 50 + side * 26, 46, 10, 10, Lighten(col, 0.2f));
    }
    for (int i = 0; i < 4; ++i)
        Crystal(c, 38 + i * 8, 72, 10, PI + (i - 1.5f) * 0.3f);
    Part(c, 50, 38, 13, 11, Hex(0x8ab8e8));
    c.FillRect(42, 34, 16, 4, Hex(0x0a1a3a));
    c.Glow(50, 36, 9, Hex(0x9eeeff, 0.9f));
}

void E19(Canvas& c) {  // boss: frost raptor
    Rgba col = Hex(0x1e5ae8);
    c.Polyline({{50, 70}, {46, 82}, {52, 92}, {58, 99}}, 8, Darken(col, 0.3f));
    for (int side = -1; side <= 1; side += 2) {
        Limb(c, 50 + side * 14, 62, 50 + side * 32, 66, 50 + side * 30, 84, 7, Darken(col, 0.2f));
        Limb(c, 50 + side * 12, 40, 50 + side * 24, 34, 50 + side * 26, 24, 5, Darken(col, 0.2f));
    }
    Part(c, 50, 54, 18, 24, col);
    for (int i = 0; i < 6; ++i)
        Crystal(c, 50, 40 + i * 7, 9 - i * 0.6f, i % 2 ? 0.5f : -0.5f);
    Part(c, 50, 24, 12, 16, Lighten(col, 0.1f));
    c.FillPolygon({{42, 14}, {50, 1}, {58, 14}}, Darken(col, 0.2f));
    c.FillPolygon({{44, 12}, {46, 6}, {48, 12}}, Hex(0xffffff));
    c.FillPolygon({{52, 12}, {54, 6}, {56, 12}}, Hex(0xffffff));
    Crystal(c, 40, 28, 10, -0.9f);
    Crystal(c, 60, 28, 10, 0.9f);
    Eye(c, 44, 20, 2.5f, Hex(0xe0ffff));
    Eye(c, 56, 20, 2.5f, Hex(0xe0ffff));
}

// --- map 5 and the tutorial field: training machines -------------------------------------------

void E20(Canvas& c) {  // light quad drone
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks the column and i / 2 the row, so i = 0..3 give (28, 28), (72, 28), (28, 72),
        // (72, 72); the arms go first so the body covers their inner ends.
        float x = i % 2 ? 72 : 28, y = i / 2 ? 72 : 28;
        c.Line(50, 50, x, y, 4, Hex(0x3a3f45));
        Rotor(c, x, y, 13);
    }
    c.FillRoundRect(36, 36, 28, 28, 8, Shade(Hex(0xd8d4c8), 50, 50, 16));
    Bullseye(c, 50, 52, 10);
    c.FillRect(46, 30, 8, 6, Hex(0x2a2f35));
    c.Glow(50, 31, 6, pal::ENEMY_RED);
}

void E21(Canvas& c) {  // heavy tracked target tank
    for (int side = -1; side <= 1; side += 2) {
        float x = 50 + side * 30;
        c.FillRoundRect(x - 9, 14, 18, 74, 6, Hex(0x26292e));
        // Nine treads, 8 units apart from y 18 to 82, across each track.
        for (int i = 0; i < 9; ++i)
            c.FillRect(x - 8, 18 + i * 8, 16, 3, Hex(0x4a4f55));
    }
    c.FillRoundRect(24, 22, 52, 62, 6, Shade(Hex(0xcfc8b0), 50, 50, 34));
    Hazard(c, 26, 76, 48, 7);
    // The barrel goes on after the hull so it shows on top, reaching from the turret to y 6.
    c.FillRect(47, 6, 6, 34, pal::GUNMETAL);
    c.FillRect(46, 4, 8, 5, pal::GUN_EDGE);
    c.FillCircle(50, 48, 16, Shade(Hex(0x8a8f95), 50, 48, 16));
    Bullseye(c, 50, 48, 11);
}

void E22(Canvas& c) {  // medium blade drone
    c.FillPolygon(Star(50, 50, 12, 40, 30, 0.1f), Hex(0x9aa9b8));
    // The disc of radius 31 covers the star's inner points at 30, so only the spike tips between
    // 31 and 40 show as blades.
    c.FillCircle(50, 50, 31, Hex(0x5b6b7b));
    c.StrokeCircle(50, 50, 26, 2, Hex(0x2a2f35));
    Hazard(c, 26, 46, 48, 8);
    c.FillCircle(50, 50, 17, Shade(Hex(0xd8d4c8), 50, 50, 17));
    Bullseye(c, 50, 50, 12);
    c.Glow(50, 22, 8, pal::ENEMY_RED);
    c.FillCircle(50, 22, 3, pal::ENEMY_RED);
}

void E23(Canvas& c) {  // boss: walker mech with rocket pods
    for (int side = -1; side <= 1; side += 2) {
        Limb(c, 50 + side * 22, 62, 50 + side * 42, 70, 50 + side * 40, 92, 7, Hex(0x3a3f45));
        Limb(c, 50 + side * 22, 44, 50 + side * 42, 38, 50 + side * 44, 18, 7, Hex(0x3a3f45));
        // Rocket pods pointing 45 degrees out.
        c.Save();
        c.Translate(50 + side * 22, 36);
        c.Rotate(side * PI / 4);
        c.FillRoundRect(-8, -20, 16, 24, 3, Shade(pal::GUNMETAL, 0, -8, 14, 0.5f));
        c.FillCircle(-3.5f, -15, 2.8f, Hex(0x111111));
        c.FillCircle(3.5f, -15, 2.8f, Hex(0x111111));
        c.FillCircle(-3.5f, -15, 1.5f, pal::FIRE);
        c.FillCircle(3.5f, -15, 1.5f, pal::FIRE);
        c.Restore();
    }
    // The hull is drawn after the legs and pods so it hides their roots.
    c.FillRoundRect(24, 30, 52, 46, 10, Shade(Hex(0xcfc8b0), 50, 52, 30));
    Hazard(c, 28, 70, 44, 6);
    c.FillRect(47, 10, 6, 26, pal::GUNMETAL);
    c.FillRect(45.5f, 8, 9, 5, pal::GUN_EDGE);
    Bullseye(c, 50, 50, 14);
    c.Glow(50, 34, 7, pal::ENEMY_RED);
    c.FillRect(42, 32, 16, 4, Hex(0x2a0a08));
    c.FillRect(44, 33, 12, 2, pal::ENEMY_RED);
}

// Indexed by sprite number; the order has to match SpriteSize's tier table, which puts the minion
// at 24.
void (*const DESIGNS[25])(Canvas&) = {E00, E01, E02, E03, E04, E05, E06, E07, E08,
                                      E09, E10, E11, E12, E13, E14, E15, E16, E17,
                                      E18, E19, E20, E21, E22, E23, E24};

}  // namespace

Canvas DrawEnemySprite(int e) {
    // Any number outside 0..24 gives a 1 × 1 picture instead of indexing past the tables.
    if (e < 0 || e >= 25)
        return Canvas(1, 1);
    int s = SpriteSize(e);
    Canvas c(s, s);
    // Save and Restore wrap the design's transform, so the outline and shadow below work in plain
    // pixels.
    c.Save();
    // 100 units across the inner 92 % of the picture, leaving room for outline and shadow.
    float k = s * 0.9f / 100.0f;
    c.Translate(s * 0.05f, s * 0.04f);
    c.ScaleBy(k);
    DESIGNS[e](c);
    c.Restore();
    // The outline is 1.4 wide for heavy and boss sprites (96 and 160 pixels) and 1.0 for the rest;
    // it comes before the shadow, so the shadow follows the outlined shape.
    Canvas o = art::Outlined(c, Hex(0x0a0608, 0.9f), s >= 96 ? 1.4f : 1.0f);
    // The shadow falls 3 % right and 5 % down with a 4 % blur at half opacity; for a 160-pixel
    // boss that is 4.8 and 8 pixels, rounded to 5 and 8 when drawn, with a 6.4 blur.
    return art::WithGroundShadow(o, s * 0.03f, s * 0.05f, s * 0.04f, 0.5f);
}
