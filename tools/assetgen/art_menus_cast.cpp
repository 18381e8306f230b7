// The cast: portraits (cut-ins), select tiles and equipment tabs (one per language) of the
// twelve characters, with side views of their weapons.
#include <cmath>
#include <cstdio>

#include "art_battle.h"
#include "images.h"
#include "menu_draw.h"
#include "palette.h"
#include "picture_texts.h"
#include "story_text.h"

namespace {

// Portrait hair styles. In HairBack, SHORT, SPIKY, BUZZ and SLICK share the default rounded mass,
// while HairFront gives each style a fringe and falls to the SHORT fringe by default.
enum Hair { SHORT, LONG, PONY, BOB, SPIKY, BUZZ, SLICK, TWIN, CURLY, BUN };
// Each extra is a distinct power of two, so a character's set is the OR of its flags in
// Look::extra and every test is a bitwise AND. For example, HEADSET | SCARF is 9, and 9 & SCARF is
// non-zero.
enum Extra {
    NONE = 0,
    HEADSET = 1,
    BERET = 2,
    GOGGLES = 4,
    SCARF = 8,
    SCAR = 16,
    HELMET = 32,
    CROSS = 64,
    BEARD = 128,
    FRECKLES = 256,
    CLIP = 512,
    CAP = 1024,
    HOOD = 2048
};

// Look holds one character's portrait appearance. extra is a bit set of Extra values, and build
// scales the torso width about x = 160 in DrawTorso.
struct Look {
    Rgba skin, hair, eyes, outfit, trim;
    Hair style;
    int extra;
    bool female;
    float build;  // shoulder width factor
};

// Outfit, trim and hair follow the characters' battle sprites (the trim is the colour of
// the skill: overclock amber, bulwark steel blue, regen green, air strike red).
const Look LOOK[story::CHARACTER_COUNT] = {
    {Hex(0xe8bf98), Hex(0x2a1d14), Hex(0x3f9a5a), Hex(0x6b5a3a), Hex(0xffb02e), SHORT,
     HEADSET | SCARF, false, 1.0f},
    {Hex(0xf0d2b8), Hex(0xd8c8a0), Hex(0x4a8fd8), Hex(0x4a2e2e), Hex(0xe8413c), PONY, NONE, true,
     0.9f},
    {Hex(0x9a6a48), Hex(0x6a3a1a), Hex(0x6a4426), Hex(0x5a4c2a), Hex(0xffd27a), TWIN, GOGGLES, true,
     0.92f},
    {Hex(0xf2cfb0), Hex(0xe8e0d0), Hex(0xd89a2a), Hex(0x2e4a36), Hex(0x5fd16b), LONG, CROSS | CLIP,
     true, 0.9f},
    {Hex(0xdcae88), Hex(0x1a1a1a), Hex(0x7a8a98), Hex(0x2e3e52), Hex(0x3fd6f5), BUZZ,
     HELMET | BEARD, false, 1.2f},
    {Hex(0xe6c2a0), Hex(0x8a2a1a), Hex(0x8a96a2), Hex(0x3a2a2a), Hex(0xe8413c), BOB, BERET, true,
     0.92f},
    {Hex(0xe4b890), Hex(0xc0a060), Hex(0x40303a), Hex(0x4e4426), Hex(0xffb02e), SPIKY, NONE, false,
     1.0f},
    {Hex(0xf0c8a8), Hex(0x3a2a4a), Hex(0x48a060), Hex(0x283848), Hex(0x9eeeff), SHORT, CAP, true,
     1.1f},
    {Hex(0xd8ac88), Hex(0x1a2a3a), Hex(0x6a88a8), Hex(0x4a3030), Hex(0xff7a5a), BUN, SCAR | SCARF,
     false, 1.08f},
    {Hex(0x8a5a3a), Hex(0x5a3a22), Hex(0x8a5a20), Hex(0x2a4430), Hex(0x9ae88a), LONG,
     HOOD | GOGGLES, true, 0.92f},
    {Hex(0xf2d0b4), Hex(0xa0522d), Hex(0x3a78c8), Hex(0x34482e), Hex(0x5fd16b), PONY, FRECKLES,
     false, 1.0f},
    {Hex(0xf0d0bc), Hex(0xb8b8c0), Hex(0x9a5ad8), Hex(0x30343e), Hex(0x3fd6f5), BOB, HEADSET, true,
     0.9f},
};

// Fills any polygon, not only triangles; the many-pointed hair outlines below go through it.
void Tri(Canvas& c, std::vector<Vec2> p, const Paint& paint) {
    c.FillPolygon(p, paint);
}

// Hair behind the head.
void HairBack(Canvas& c, const Look& L) {
    // The back hair fades from the hair colour at y 80 to 70% of it at y 330, so long hair darkens
    // towards the shoulders.
    Rgba h = L.hair, hd = Scale(L.hair, 0.7f);
    Paint p = Paint::Linear({0, 80}, {0, 330}, h, hd);
    // The hood is filled before the hair, so the hair mass is painted over its inside and the hood
    // shows only round the edges.
    if (L.extra & HOOD) {
        c.FillEllipse(
            160, 150, 96, 108,
            Paint::Linear({0, 40}, {0, 260}, Lighten(L.outfit, 0.15f), Scale(L.outfit, 0.6f)));
    }
    // Styles without a case of their own (SHORT, SPIKY, BUZZ, SLICK) take the plain ellipse in the
    // default branch.
    switch (L.style) {
        case BUN:
            c.FillEllipse(160, 140, 68, 76, p);
            // The bun sits on the crown, and a trim-coloured tie is drawn across its lower edge.
            c.FillCircle(160, 66, 26, p);
            c.FillRect(146, 82, 28, 6, L.trim);
            break;
        case LONG:
            Tri(c,
                {{90, 140},
                 {100, 80},
                 {160, 62},
                 {220, 80},
                 {230, 140},
                 {240, 250},
                 {226, 300},
                 {94, 300},
                 {80, 250}},
                p);
            break;
        case PONY:
            c.FillEllipse(160, 138, 70, 74, p);
            Tri(c, {{200, 110}, {250, 150}, {262, 240}, {238, 300}, {226, 230}, {210, 160}}, p);
            break;
        case BOB:
            Tri(c,
                {{88, 150},
                 {96, 90},
                 {160, 64},
                 {224, 90},
                 {232, 150},
                 {236, 232},
                 {200, 236},
                 {120, 236},
                 {84, 232}},
                p);
            break;
        case TWIN:
            c.FillEllipse(160, 138, 70, 74, p);
            Tri(c, {{96, 120}, {60, 160}, {50, 260}, {70, 320}, {84, 250}, {100, 170}}, p);
            Tri(c, {{224, 120}, {260, 160}, {270, 260}, {250, 320}, {236, 250}, {220, 170}}, p);
            c.FillCircle(92, 116, 9, L.trim);
            c.FillCircle(228, 116, 9, L.trim);
            break;
        case CURLY:
            // Eleven curls sit on an arc: a runs from -1.9 to 1.9 in steps of 0.38, with sin
            // giving x and -cos giving y, so a = 0 lands at (160, 80) above the head and the ends
            // land near (98, 173) and (222, 173) beside the cheeks.
            for (int i = 0; i < 11; ++i) {
                float a = -1.9f + i * 0.38f;
                c.FillCircle(160 + std::sin(a) * 66, 150 - std::cos(a) * 70, 24, p);
            }
            break;
        default:
            c.FillEllipse(160, 140, 68, 76, p);
            break;
    }
}

// Hair over the forehead.
void HairFront(Canvas& c, const Look& L) {
    Rgba h = L.hair;
    // The fringe is lighter at its top (y 70) and reaches the plain hair colour at y 150, where it
    // meets the forehead.
    Paint p = Paint::Linear({0, 70}, {0, 150}, Lighten(h, 0.15f), h);
    switch (L.style) {
        // A buzz cut uses a flat, nearly opaque fill instead of the gradient, so the short crop
        // reads as stubble rather than locks.
        case BUZZ:
            Tri(c,
                {{98, 140},
                 {104, 100},
                 {130, 80},
                 {160, 76},
                 {190, 80},
                 {216, 100},
                 {222, 140},
                 {200, 112},
                 {160, 104},
                 {120, 112}},
                Paint(WithAlpha(h, 0.95f)));
            break;
        // The bun shares the swept-back fringe with SLICK.
        case BUN:
        case SLICK:
            Tri(c,
                {{96, 160},
                 {100, 104},
                 {130, 78},
                 {170, 72},
                 {210, 86},
                 {224, 120},
                 {224, 160},
                 {212, 124},
                 {180, 108},
                 {140, 116},
                 {112, 128}},
                p);
            break;
        case SPIKY:
            Tri(c,
                {{94, 160},
                 {84, 96},
                 {110, 100},
                 {112, 62},
                 {140, 86},
                 {160, 50},
                 {176, 86},
                 {212, 60},
                 {208, 100},
                 {238, 96},
                 {226, 160},
                 {214, 128},
                 {196, 138},
                 {184, 118},
                 {166, 142},
                 {150, 120},
                 {130, 140},
                 {120, 122},
                 {104, 140}},
                p);
            // The two spike tips that take the trim colour repeat points of the outline above, so
            // they sit exactly on those spikes.
            c.FillPolygon({{140, 86}, {160, 50}, {168, 70}}, L.trim);
            c.FillPolygon({{176, 86}, {212, 60}, {204, 84}}, L.trim);
            break;
        case CURLY:
            // Seven front curls step 16 pixels from x 112 to 208, alternating between y 108 and
            // 116 for an uneven edge.
            for (int i = 0; i < 7; ++i) {
                c.FillCircle(112 + i * 16, 108 + (i % 2) * 8, 17, p);
            }
            break;
        // The four long styles share one parted fringe; only their back hair differs.
        case BOB:
        case LONG:
        case TWIN:
        case PONY:
            Tri(c,
                {{94, 170},
                 {98, 104},
                 {130, 78},
                 {160, 72},
                 {192, 78},
                 {222, 104},
                 {226, 170},
                 {214, 132},
                 {196, 142},
                 {186, 118},
                 {164, 138},
                 {150, 116},
                 {128, 140},
                 {116, 124},
                 {104, 150}},
                p);
            break;
        default:  // SHORT
            Tri(c,
                {{96, 156},
                 {98, 100},
                 {130, 76},
                 {164, 70},
                 {200, 80},
                 {224, 106},
                 {224, 152},
                 {212, 122},
                 {194, 132},
                 {180, 112},
                 {160, 128},
                 {142, 110},
                 {122, 130},
                 {110, 118}},
                p);
            break;
    }
}

// The left flag mirrors the iris offset so both irises shift 1.5 pixels towards the nose (134 +
// 1.5 and 186 - 1.5). The highlight lands left of centre on both eyes (x - 1 and x - 4), so the
// light falls from one side.
void Eye(Canvas& c, float x, float y, const Look& L, bool left) {
    c.FillEllipse(x, y, 14, 8.5f, Hex(0xf4f1ec));
    c.FillCircle(x + (left ? 1.5f : -1.5f), y + 0.5f, 7.2f,
                 Paint::Radial({x, y + 2}, 8, Lighten(L.eyes, 0.25f), Scale(L.eyes, 0.6f)));
    c.FillCircle(x + (left ? 1.5f : -1.5f), y + 0.5f, 3.4f, Hex(0x111114));
    c.FillCircle(x + (left ? -1.0f : -4.0f), y - 2.5f, 2.2f, Hex(0xffffff, 0.9f));
    c.Arc(x, y - 3, 13, 2.3f, 3.98f, 1.2f, Hex(0x1c1410, 0.5f));
    // Upper lid and lashes.
    c.Arc(x, y + 6, 15, -1.25f, 1.25f, L.female ? 3.4f : 2.6f, Hex(0x1c1410));
    // Female eyes get a heavier lid line and one outer lash, drawn away from the nose on each
    // side.
    if (L.female)
        c.Line(x + (left ? -14 : 14), y - 2, x + (left ? -18 : 18), y - 6, 2.2f, Hex(0x1c1410));
}

// The head is built in order: neck, ears, skull and jaw, blush, beard, freckles, eyes, brows, nose
// and mouth, scar, then the fringe with its shadow, the sheen and the clip. Later parts cover
// earlier ones.
void DrawHead(Canvas& c, const Look& L) {
    Rgba skin = L.skin, shade = Scale(L.skin, 0.82f);
    // Neck.
    c.FillRect(137, 200, 46, 70, Paint::Linear({0, 200}, {0, 270}, shade, skin));
    // Ears.
    c.FillEllipse(97, 172, 9, 15, shade);
    c.FillEllipse(223, 172, 9, 15, shade);
    // Face: skull and jaw.
    Paint face = Paint::Radial({150, 160}, 110, Lighten(skin, 0.06f), Scale(skin, 0.9f));
    c.FillEllipse(160, 150, 63, 70, face);
    // Male jaws widen by jw. With jw = 5 the jaw corners move from 126 and 194 to 121 and 199, and
    // the lower cheek points from 102 and 218 to 100 and 220.
    float jw = L.female ? 0.0f : 5.0f;
    c.FillPolygon({{98, 160},
                   {102 - jw * 0.4f, 200},
                   {126 - jw, 228},
                   {160, 244},
                   {194 + jw, 228},
                   {218 + jw * 0.4f, 200},
                   {222, 160}},
                  face);
    // Cheek shade and blush.
    if (L.female) {
        c.FillEllipse(122, 200, 12, 6, Hex(0xe87a7a, 0.22f));
        c.FillEllipse(198, 200, 12, 6, Hex(0xe87a7a, 0.22f));
    }
    if (L.extra & BEARD) {
        c.FillPolygon({{104, 196},
                       {126, 230},
                       {160, 248},
                       {194, 230},
                       {216, 196},
                       {200, 214},
                       {180, 222},
                       {160, 226},
                       {140, 222},
                       {120, 214}},
                      WithAlpha(Scale(L.hair, 0.8f), 0.9f));
    }
    if (L.extra & FRECKLES) {
        // A fixed seed places the freckles the same way on every run.
        Rng r(77);
        for (int i = 0; i < 14; ++i)
            c.FillCircle(r.Uniform(116, 204) + (i % 2 ? 0 : 0), r.Uniform(192, 204), 1.4f,
                         Hex(0x9a5a34, 0.6f));
    }
    // Eyes, brows, nose, mouth.
    Eye(c, 134, 176, L, true);
    Eye(c, 186, 176, L, false);
    Rgba brow = Scale(L.hair, 0.75f);
    float bw = L.female ? 3.0f : 4.5f;
    // Each face has its own set of brows and mouth: 0 steady, 1 resolute, 2 easy smile,
    // 3 stern.
    static const int MOOD[story::CHARACTER_COUNT] = {1, 0, 2, 2, 2, 0, 2, 1, 3, 0, 2, 1};
    // The mood is found from L's position in LOOK, so L must be an element of that table. A Look
    // held anywhere else would index MOOD out of range.
    const int mood = MOOD[&L - LOOK];
    // in is how far the inner end of each brow drops: 5 for resolute, 4 for stern, -2 (raised) for
    // an easy smile and 0 for steady. Each brow runs from its outer end at y 154 to its inner end
    // at y 154 + in.
    const float in = mood == 1 ? 5.0f : mood == 3 ? 4.0f : mood == 2 ? -2.0f : 0.0f;
    c.Line(118, 154, 148, 154 + in, bw, brow);
    c.Line(172, 154 + in, 202, 154, bw, brow);
    c.Line(160, 184, 156, 204, 2.0f, WithAlpha(Scale(skin, 0.7f), 0.8f));
    c.Line(156, 204, 163, 205, 2.0f, WithAlpha(Scale(skin, 0.7f), 0.8f));
    // An easy smile gets an arc. A stern face gets a flat, hard mouth and two short lines beside
    // the eyes. Any other mood gets a slightly tilted straight mouth.
    if (mood == 2) {
        c.Arc(160, 208, 14, 2.2f, 4.08f, 2.6f, Hex(0x7a3a32));
    } else if (mood == 3) {
        c.Line(146, 223, 174, 223, 3.0f, Hex(0x6a3028));
        c.Line(128, 176, 124, 186, 1.2f, WithAlpha(Scale(skin, 0.7f), 0.7f));
        c.Line(192, 176, 196, 186, 1.2f, WithAlpha(Scale(skin, 0.7f), 0.7f));
    } else {
        c.Line(148, 222, 172, 221, 2.6f, Hex(0x7a3a32));
    }
    if (L.extra & SCAR) {
        c.Line(196, 150, 210, 196, 3.0f, Hex(0xb06a5a, 0.9f));
    }
    // The fringe casts a soft shadow on the forehead, then a sheen runs over the crown.
    Canvas fringe(menu::CUTIN.w, menu::CUTIN.h);
    fringe.Clear();
    HairFront(fringe, L);
    c.DrawSoftSilhouette(fringe, 0, 7, 3, WithAlpha(Scale(skin, 0.45f), 0.45f));
    c.Draw(fringe, 0, 0);
    // The crown sheen is skipped for buzz cuts and under helmets, caps and berets, where the crown
    // is covered or too short to shine.
    if (L.style != BUZZ && !(L.extra & (HELMET | CAP | BERET))) {
        c.Arc(160, 152, 62, -0.75f, 0.35f, 5, WithAlpha(Lighten(L.hair, 0.55f), 0.45f));
        c.Arc(160, 152, 55, -0.55f, 0.15f, 2.5f, WithAlpha(Lighten(L.hair, 0.7f), 0.4f));
    }
    if (L.extra & CLIP)
        c.FillRoundRect(196, 112, 20, 7, 3, L.trim);
}

// ch is used for the squad number on the patch and to pick the two characters who wear coat
// lapels.
void DrawTorso(Canvas& c, const Look& L, int ch) {
    float b = L.build;
    // The shoulders span 140 * build on each side of x = 160. Build 1.0 gives 20 to 300, and build
    // 0.9 gives 34 to 286.
    float l = 160 - 140 * b, r = 160 + 140 * b;
    Paint cloth =
        Paint::Linear({0, 250}, {0, 360}, Lighten(L.outfit, 0.1f), Scale(L.outfit, 0.65f));
    c.FillPolygon({{l, 360},
                   {l + 10, 300},
                   {l + 40, 272},
                   {118, 258},
                   {202, 258},
                   {r - 40, 272},
                   {r - 10, 300},
                   {r, 360}},
                  cloth);
    // Collar.
    c.FillPolygon({{120, 258}, {160, 292}, {200, 258}, {206, 270}, {160, 310}, {114, 270}},
                  Scale(L.outfit, 0.5f));
    // Vest plate and straps.
    c.FillRoundRect(112, 300, 96, 70, 8,
                    Paint::Linear({0, 300}, {0, 360}, pal::SLATE_3, pal::SLATE_1));
    c.StrokeRoundRect(112, 300, 96, 70, 8, 1.5f, pal::STEEL);
    c.FillRect(122, 316, 30, 20, pal::GUNMETAL);
    c.FillRect(168, 316, 30, 20, pal::GUNMETAL);
    c.FillRect(160 - 30, 342, 60, 4, L.trim);
    // Shoulder pads.
    c.FillEllipse(l + 46, 290, 34, 20, Paint::Linear({0, 270}, {0, 310}, pal::STEEL, pal::SLATE_2));
    c.FillEllipse(r - 46, 290, 34, 20, Paint::Linear({0, 270}, {0, 310}, pal::STEEL, pal::SLATE_2));
    // Squad patch with the character's number.
    c.FillRoundRect(r - 70, 296, 26, 18, 3, L.trim);
    char num[4];
    // %02d pads to two digits, so character 7 reads "07" and fits the four-byte buffer with its
    // terminator.
    std::snprintf(num, sizeof num, "%02d", ch);
    DrawText(c, num, r - 57, 297, Style(Face::MONO, 12, pal::INK, Align::CENTER));
    if (L.extra & CROSS) {
        c.FillRoundRect(l + 30, 282, 32, 32, 4, Hex(0xffffff));
        c.FillRect(l + 42, 286, 8, 24, pal::RED);
        c.FillRect(l + 34, 294, 24, 8, pal::RED);
    }
    if (L.extra & SCARF) {
        c.FillPolygon(
            {{112, 250}, {208, 250}, {214, 282}, {160, 300}, {106, 282}},
            Paint::Linear({0, 250}, {0, 300}, Lighten(L.trim, 0.1f), Scale(L.trim, 0.6f)));
    }
    // Characters 3 and 11 are the ones drawn with a COAT in the battle sprites, so they alone get
    // lapels here.
    if (ch == 3 || ch == 11) {  // long coat lapels
        c.FillPolygon({{l + 30, 360}, {118, 262}, {140, 300}, {130, 360}}, Scale(L.outfit, 0.8f));
        c.FillPolygon({{r - 30, 360}, {202, 262}, {180, 300}, {190, 360}}, Scale(L.outfit, 0.8f));
    }
}

// Headgear is drawn after the head so it covers hair and forehead. Each flag is tested on its own,
// so a character can wear several pieces.
void DrawHeadgear(Canvas& c, const Look& L) {
    if (L.extra & HEADSET) {
        c.Arc(160, 150, 76, -1.75f, 1.75f, 6, pal::GUNMETAL);
        c.FillRoundRect(84, 150, 18, 40, 6, pal::GUNMETAL);
        c.FillRoundRect(218, 150, 18, 40, 6, pal::GUNMETAL);
        c.FillRect(88, 160, 10, 20, L.trim);
        c.Line(92, 188, 124, 226, 3, pal::GUNMETAL);
        c.FillCircle(126, 228, 4, pal::GUNMETAL);
    }
    if (L.extra & GOGGLES) {
        c.FillRect(94, 104, 132, 10, pal::GUNMETAL);
        for (float x : {132.0f, 188.0f}) {
            c.FillRoundRect(x - 24, 92, 48, 28, 10, pal::GUNMETAL);
            c.FillRoundRect(
                x - 20, 96, 40, 20, 8,
                Paint::Linear({x - 20, 96}, {x + 20, 116}, pal::CYAN_LIGHT, pal::CYAN_DEEP));
            c.Line(x - 12, 100, x - 2, 100, 2, Hex(0xffffff, 0.7f));
        }
    }
    if (L.extra & BERET) {
        c.FillEllipse(
            150, 90, 74, 26,
            Paint::Linear({0, 64}, {0, 116}, Lighten(L.outfit, 0.15f), Scale(L.outfit, 0.7f)));
        c.FillRect(92, 96, 136, 8, Scale(L.outfit, 0.5f));
        c.FillCircle(196, 88, 9, L.trim);
    }
    if (L.extra & HELMET) {
        // The helmet dome is clipped to y < 138 so only its top shows above the brow. Restore
        // drops the clip before the brim, which must reach y 142.
        c.Save();
        c.SetClip(0, 0, 320, 138);
        c.FillEllipse(
            160, 140, 80, 84,
            Paint::Linear({0, 56}, {0, 140}, Lighten(L.outfit, 0.25f), Scale(L.outfit, 0.7f)));
        c.Restore();
        c.FillRoundRect(78, 128, 164, 14, 6, Scale(L.outfit, 0.55f));
        c.FillRect(150, 62, 20, 66, WithAlpha(L.trim, 0.8f));
    }
    if (L.extra & CAP) {
        // As with the helmet, the crown is clipped at y 118 and the clip is dropped before the
        // peak, which runs lower.
        c.Save();
        c.SetClip(0, 0, 320, 118);
        c.FillEllipse(
            160, 124, 70, 62,
            Paint::Linear({0, 60}, {0, 118}, Lighten(L.outfit, 0.2f), Scale(L.outfit, 0.8f)));
        c.Restore();
        c.FillPolygon({{92, 114}, {228, 114}, {250, 130}, {160, 134}, {86, 126}},
                      Scale(L.outfit, 0.55f));
        c.FillRect(148, 78, 24, 14, L.trim);
    }
    if (L.extra & HOOD) {
        // The ring outlines the hood filled behind the head in HairBack.
        c.StrokeEllipse(160, 152, 84, 96, 10, Scale(L.outfit, 0.8f));
    }
}

}  // namespace

// ch must be within 0 to CHARACTER_COUNT - 1, since it indexes LOOK directly with no wrapping. The
// layer order (back hair, torso, head, headgear) keeps the hair behind the shoulders and the
// fringe over the face.
Canvas MakePortrait(int ch, bool armoured) {
    const Look& L = LOOK[ch];
    Canvas c(menu::CUTIN.w, menu::CUTIN.h);
    c.Clear();
    HairBack(c, L);
    DrawTorso(c, L, ch);
    DrawHead(c, L);
    DrawHeadgear(c, L);
    // The armoured variant draws a closed helmet, jaw guard and cyan visor over the finished face,
    // hiding it.
    if (armoured) {
        // Closed armour: a full helmet with a visor over the face.
        c.FillEllipse(
            160, 156, 80, 92,
            Paint::Linear({0, 64}, {0, 250}, Lighten(L.outfit, 0.3f), Scale(L.outfit, 0.6f)));
        c.FillPolygon({{92, 200}, {120, 252}, {200, 252}, {228, 200}}, Scale(L.outfit, 0.6f));
        c.FillRoundRect(104, 150, 112, 40, 14,
                        Paint::Linear({104, 150}, {216, 190}, pal::CYAN_LIGHT, pal::CYAN_DEEP));
        c.Line(112, 160, 170, 160, 3, Hex(0xffffff, 0.6f));
        c.StrokeEllipse(160, 156, 80, 92, 3, pal::STEEL);
        for (int i = 0; i < 3; ++i)
            c.FillRect(140 + i * 16, 210, 8, 26, pal::GUNMETAL);
    }
    // A dark ink line round the figure keeps it crisp over any background.
    Canvas out(menu::CUTIN.w, menu::CUTIN.h);
    out.Clear();
    // The same soft silhouette is laid twice, so its blurred edge builds up opacity before the
    // figure is drawn over it.
    out.DrawSoftSilhouette(c, 0, 0, 1.6f, Hex(0x07090c));
    out.DrawSoftSilhouette(c, 0, 0, 1.6f, Hex(0x07090c));
    out.Draw(c, 0, 0);
    return out;
}

// The trim colour doubles as the character's accent on the menus.
Rgba PortraitAccent(int ch) {
    return LOOK[ch].trim;
}

// A side view of a weapon, in a w x h box, facing right.
void DrawWeaponSide(Canvas& c, int w, float x, float y, float len, float h) {
    // R places a rectangle by fractions of the box. With len 158, h 50 and x 64, R(0.15, 0.25,
    // 0.6, 0.22, ...) fills from x 87.7 at y + 12.5, 94.8 wide and 11 high.
    const story::Weapon& W = story::WEAPON[w];
    Rgba body = pal::GUNMETAL, edge = pal::GUN_EDGE, dark = Hex(0x15181c);
    auto R = [&](float a, float b, float ww, float hh, Rgba col) {
        c.FillRect(x + a * len, y + b * h, ww * len, hh * h, col);
    };
    // shine.col[0], the gradient's first colour, is later used as a flat fill for the lighter
    // receiver parts.
    Paint shine = Paint::Linear({0, y}, {0, y + h}, Lighten(body, 0.25f), body);
    // The weapon class picks the drawing: 1 handgun, 2 shotgun, 3 rifle, 4 launchers and specials,
    // and any other class the assault rifle and machine gun shape.
    switch (W.cls) {
        case 1:  // handgun
            R(0.15f, 0.25f, 0.6f, 0.22f, edge);
            R(0.2f, 0.45f, 0.5f, 0.12f, body);
            c.FillPolygon({{x + 0.22f * len, y + 0.55f * h},
                           {x + 0.42f * len, y + 0.55f * h},
                           {x + 0.36f * len, y + 0.95f * h},
                           {x + 0.18f * len, y + 0.95f * h}},
                          dark);
            // Weapon 10 alone gets an extra block under the frame.
            if (w == 10)
                R(0.28f, 0.7f, 0.1f, 0.3f, body);
            break;
        case 2:  // shotgun
            R(0.0f, 0.42f, 0.3f, 0.16f, Hex(0x5a3a22));
            R(0.28f, 0.35f, 0.42f, 0.2f, shine.col[0]);
            R(0.68f, 0.38f, 0.32f, 0.08f, edge);
            // Weapon 12's lower tube is wood-coloured, and weapon 11 alone gets a grip below the
            // pump.
            R(0.55f, 0.5f, 0.3f, 0.1f, w == 12 ? Hex(0x5a3a22) : body);
            if (w == 11)
                R(0.42f, 0.55f, 0.1f, 0.3f, dark);
            break;
        case 3:  // rifle
            R(0.0f, 0.42f, 0.28f, 0.18f, body);
            R(0.26f, 0.38f, 0.36f, 0.18f, edge);
            R(0.6f, 0.44f, 0.4f, 0.06f, dark);
            R(0.3f, 0.2f, 0.26f, 0.12f, dark);
            c.FillCircle(x + 0.3f * len, y + 0.26f * h, 0.07f * h, pal::CYAN_DEEP);
            R(0.4f, 0.56f, 0.08f, 0.26f, dark);
            break;
        case 4:  // launchers and specials
            // Weapon 17 is drawn as three darts with dark tails, stacked a quarter of the height
            // apart; weapon 16 gets a drum and a wooden grip.
            if (w == 17) {
                for (int i = 0; i < 3; ++i) {
                    float yy = y + (0.2f + i * 0.25f) * h;
                    c.FillPolygon({{x + 0.2f * len, yy},
                                   {x + 0.85f * len, yy + 0.06f * h},
                                   {x + 0.2f * len, yy + 0.12f * h}},
                                  edge);
                    c.FillRect(x + 0.08f * len, yy, 0.14f * len, 0.12f * h, dark);
                }
            } else if (w == 16) {
                R(0.2f, 0.3f, 0.65f, 0.16f, edge);
                c.FillCircle(x + 0.32f * len, y + 0.5f * h, 0.15f * h, body);
                c.FillPolygon({{x + 0.2f * len, y + 0.55f * h},
                               {x + 0.34f * len, y + 0.6f * h},
                               {x + 0.26f * len, y + 0.95f * h},
                               {x + 0.12f * len, y + 0.92f * h}},
                              Hex(0x5a3a22));
            } else {
                R(0.05f, 0.3f, 0.85f, 0.32f, shine.col[0]);
                R(0.0f, 0.34f, 0.08f, 0.24f, dark);
                R(0.88f, 0.26f, 0.1f, 0.4f, dark);
                R(0.35f, 0.62f, 0.08f, 0.28f, dark);
                R(0.2f, 0.22f, 0.2f, 0.08f, pal::AMBER);
                // Weapon 20 adds three red lights at the muzzle end.
                if (w == 20) {
                    for (int i = 0; i < 3; ++i)
                        c.FillCircle(x + 0.93f * len, y + (0.35f + i * 0.11f) * h, 0.04f * h,
                                     pal::RED);
                }
            }
            break;
        default: {  // assault rifles and machine guns
            // Magazines of 65 or more make the stock and receiver 25% taller. From 100 up, the
            // curved magazine is swapped for an olive box, so magazine 100 gets both changes.
            float bulk = W.magazine >= 65 ? 1.25f : 1.0f;
            R(0.0f, 0.4f, 0.24f, 0.18f * bulk, body);
            R(0.22f, 0.34f, 0.42f, 0.22f * bulk, edge);
            R(0.62f, 0.4f, 0.38f, 0.07f, dark);
            R(0.62f, 0.36f, 0.2f, 0.16f, body);
            R(0.32f, 0.26f, 0.22f, 0.08f, dark);
            if (W.magazine >= 100) {
                c.FillRect(x + 0.36f * len, y + 0.58f * h, 0.18f * len, 0.32f * h, Hex(0x4a5a34));
            } else {
                c.FillPolygon({{x + 0.4f * len, y + 0.56f * h},
                               {x + 0.48f * len, y + 0.56f * h},
                               {x + 0.52f * len, y + 0.92f * h},
                               {x + 0.44f * len, y + 0.95f * h}},
                              dark);
            }
            R(0.28f, 0.56f, 0.06f, 0.3f, dark);
            break;
        }
    }
}

namespace {

// A character's equipment tab: name, role, skill, both weapons and the profile line.
bool MakeEquipTab(const std::string& outDir, int ch, const Words& w) {
    // The tab is laid out top to bottom: the header with name, role and skill box, two weapon
    // rows, and the profile line at the foot.
    bool ok = true;
    char name[96];
    const Look& L = LOOK[ch];
    Canvas e(menu::EQUIP_TAB.w, menu::EQUIP_TAB.h);
    // The tab's own size is taken from the canvas so every right-aligned element follows
    // menu::EQUIP_TAB.
    const float W = float(e.Width()), H = float(e.Height());
    Panel(e, 0, 0, W, H, 0.92f, pal::STEEL);
    e.FillRect(14, 14, 6, 54, L.trim);
    DrawText(e, story::CHARACTER[ch].name, 30, 10, Shadowed(Face::CONDENSED, 30, pal::TEXT));
    DrawText(e, EquipRoleLine(w, ch), 30, 46, Style(Face::JP_BOLD, 15, L.trim));
    const story::Loadout& ld = story::LOADOUT[ch];
    // Skill box at the right of the header.
    e.FillRoundRect(W - 214, 14, 200, 54, 6, WithAlpha(pal::VIOLET, 0.22f));
    e.StrokeRoundRect(W - 214, 14, 200, 54, 6, 1.5f, pal::VIOLET);
    DrawText(e, "SKILL", W - 204, 18, Style(Face::SANS_BOLD, 11, pal::TEXT_DIM));
    DrawText(e, story::SKILL[ld.skill].name, W - 204, 31,
             Style(Face::CONDENSED, 22, Lighten(pal::VIOLET, 0.4f)));
    DrawText(e, "[C]", W - 26, 36, Style(Face::MONO, 13, pal::TEXT_DIM, Align::RIGHT));
    // Slot 0 is the primary and slot 1 the secondary. Rows sit at y 80 and 158, each 72 high with
    // a 6-pixel gap.
    int wp[2] = {ld.primary, ld.secondary};
    for (int s = 0; s < 2; ++s) {
        float y = 80 + s * 78;
        const story::Weapon& Wd = story::WEAPON[wp[s]];
        e.FillRoundRect(14, y, W - 28, 72, 6, WithAlpha(pal::SLATE_1, 0.95f));
        e.StrokeRoundRect(14, y, W - 28, 72, 6, 1, pal::SLATE_3);
        // The slot number tab is amber for the primary and cyan for the secondary, and the class
        // name below the weapon name uses the same colour.
        e.FillRect(14, y, 34, 72, WithAlpha(s == 0 ? pal::AMBER : pal::CYAN, 0.85f));
        DrawText(e, s == 0 ? "1" : "2", 31, y + 20, Style(Face::MONO, 26, pal::INK, Align::CENTER));
        e.FillRoundRect(58, y + 6, 170, 60, 4,
                        Paint::Linear({0, y}, {0, y + 66}, pal::STEEL_LIGHT, pal::STEEL));
        DrawGunSide(e, wp[s], 64, y + 8, 158, 50, pal::GUNMETAL, pal::GUN_EDGE);
        DrawText(e, Wd.name, 242, y + 6, Style(Face::CONDENSED, 20, pal::TEXT));
        DrawText(e, story::WEAPON_CLASS_NAME[Wd.cls], 242, y + 30,
                 Style(Face::SANS_BOLD, 11, s == 0 ? pal::AMBER : pal::CYAN));
        char stats[96];
        // RPM comes from the delay between shots by integer division: rateMs 100 gives 600, and
        // rateMs 75 gives 800.
        std::snprintf(stats, sizeof stats, "MAG %d   DMG %d   %d RPM", Wd.magazine, Wd.damage,
                      60000 / Wd.rateMs);
        DrawText(e, stats, 242, y + 48, Style(Face::MONO, 13, pal::TEXT_DIM));
    }
    DrawText(e, w(place::CharacterProfile(ch), story::CHARACTER[ch].profile), 20, H - 30,
             Style(Face::JP, 13, pal::TEXT_DIM));
    // The file name is shared by all languages; the language's folder is prefixed when saving.
    std::snprintf(name, sizeof name, "Image\\sys\\chaselect\\eqtab%02d.png", ch);
    // ok is passed to SaveTo and returned as the tab's result.
    SaveTo(e, outDir, w.Folder() + name, ok);
    return ok;
}

}  // namespace

// For each character, one job writes the portrait and select tile, which carry no translated
// words. Then one job per language and character writes the equipment tab. The lambdas capture
// outDir, ch and w by value, so each job keeps its own copies and does not depend on this
// function's loop variables.
void GenerateCastImages(const std::string& outDir, const Languages& langs) {
    for (int ch = 0; ch < story::CHARACTER_COUNT; ++ch) {
        QueueImageJob([outDir, ch] {
            bool ok = true;
            char name[96];
            Canvas p = MakePortrait(ch, false);
            // Portraits are named by two-digit character number, such as ChaCutin_03.png.
            std::snprintf(name, sizeof name, "Image\\sys\\chaselect\\ChaCutin_%02d.png", ch);
            SaveTo(p, outDir, name, ok);
            // Only character 7 has an armoured portrait, saved with the ex suffix next to the
            // plain one.
            if (ch == 7) {
                SaveTo(MakePortrait(7, true), outDir, "Image\\sys\\chaselect\\ChaCutin_07ex.png",
                       ok);
            }
            // Select tile: head and shoulders over a tinted card with the name.
            const Look& L = LOOK[ch];
            Canvas t(menu::CHARACTER_TILE.w, menu::CHARACTER_TILE.h);
            // The card's top mixes a quarter of the character's trim into the slate, then fades to
            // the darkest slate at y 150.
            t.Fill(Paint::Linear({0, 0}, {0, 150}, Mix(pal::SLATE_2, L.trim, 0.25f), pal::SLATE_0));
            Grid(t, 8, WithAlpha(pal::SLATE_3, 0.35f));
            Canvas crop = Cropped(p, 70, 40, 180, 300, 86, 143);
            t.Draw(crop, 0, 0);
            // A dark strip over the lower 32 pixels, topped with a trim line, carries the name
            // over the cropped figure.
            t.FillRect(0, 118, 86, 32, Hex(0x07090c, 0.85f));
            t.FillRect(0, 118, 86, 2, L.trim);
            std::string nm = story::CHARACTER[ch].name;
            // Only the text before the first space is shown; a name without a space gives npos to
            // find, and substr then keeps the whole name.
            std::string first = nm.substr(0, nm.find(' '));
            DrawText(t, first, 43, 124, Style(Face::CONDENSED, 15, pal::TEXT, Align::CENTER));
            // The half-pixel offset puts the one-pixel frame on pixel centres so it stays sharp.
            Frame(t, 0.5f, 0.5f, 85, 149, 1, pal::STEEL);
            std::snprintf(name, sizeof name, "Image\\sys\\chaselect\\Thumb_Cha_%02d.png", ch);
            SaveTo(t, outDir, name, ok);
            return ok;
        });
    }
    // Tabs are queued for every language and every character, after all the portrait jobs.
    for (const Words& w : langs)
        for (int ch = 0; ch < story::CHARACTER_COUNT; ++ch)
            QueueImageJob([outDir, ch, w] { return MakeEquipTab(outDir, ch, w); });
}
