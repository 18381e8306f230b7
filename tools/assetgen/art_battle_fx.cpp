// Projectiles and effects: the player's shots (drawn rotated about their point (8, 8),
// flying up), ejected cases, muzzle flashes (cell point (25, 75) on the player's centre,
// so the muzzle 27 pixels ahead sits at (25, 48)), the enemies' attacks (centred, facing
// up), explosions, scorch marks, hit sparks, the air-strike lock-on, supplies and blood.
#include <cmath>

#include "art_battle_draw.h"
#include "art_battle_parts.h"

using art::PI;
using art::Polar;

namespace {

// A tracer: glowing head at (8, 8) and a streak fading towards the bottom.
Canvas Tracer(int h, float width, Rgba core, Rgba glow) {
    // The 16-pixel-wide canvas puts the head on the x = 8 axis. The outer streak runs from y 6
    // down to h - 2, and its corner radius equals its half-width, so both ends are round. For
    // example, h = 28 and width 1.6 give a streak from x 6.4 to 9.6 and from y 6 to 26.
    Canvas c(16, h);
    c.FillRoundRect(
        8 - width, 6, width * 2, float(h - 8), width,
        Paint::Linear({0, 6}, {0, float(h)}, WithAlpha(glow, 0.9f), WithAlpha(glow, 0)));
    // The glow is drawn after the outer streak and before the core, so the bright core stays on
    // top of the halo rather than being washed out by it.
    c.Glow(8, 8, width * 3.2f, WithAlpha(glow, 0.9f));
    // The core is 1.1 × width wide and covers only 45% of the height, and its gradient is
    // transparent by half height. With h = 28 it spans y 3 to 15.6 and has faded out by y 14.
    c.FillRoundRect(8 - width * 0.55f, 3, width * 1.1f, float(h) * 0.45f, width * 0.55f,
                    Paint::Linear({0, 3}, {0, float(h) * 0.5f}, core, WithAlpha(core, 0)));
    // The brightest dot sits at y 6, two pixels above the glow centre, which places the hot spot
    // slightly ahead of the head.
    c.FillCircle(8, 6, width * 0.7f, core);
    return c;
}

// The buckshot pellet keeps its head at (8, 8), the pivot every shot is rotated about, with a
// short trail fading from y 8 to 21.
Canvas Pellet() {
    Canvas c(16, 22);
    c.FillRoundRect(6.5f, 8, 3, 13, 1.5f,
                    Paint::Linear({0, 8}, {0, 21}, Hex(0xffc060, 0.7f), Hex(0xffc060, 0)));
    c.Glow(8, 8, 6, Hex(0xffa030, 0.8f));
    c.FillCircle(8, 8, 2.3f, Hex(0xfff0c0));
    return c;
}

// The blade tip is at y 0, the guard at 19 and the handle between 22 and 32. The faint glow is
// centred on the blade at y 14, not on the head point.
Canvas Knife() {
    Canvas c(16, 34);
    c.Glow(8, 14, 10, Hex(0x9eeeff, 0.35f));
    c.FillPolygon({{8, 0}, {11, 8}, {10.5f, 19}, {5.5f, 19}, {5, 8}},
                  Paint::Linear({5, 0}, {11, 0}, Hex(0xf0f6fa), Hex(0x8a98a6)));
    // A thin white line along the blade's centre gives the polished edge a highlight.
    c.Line(8, 2, 8, 18, 0.8f, Hex(0xffffff, 0.8f));
    c.FillRoundRect(3.5f, 19, 9, 3, 1, Hex(0x3a3f45));
    c.FillRoundRect(6, 22, 4, 10, 1.5f, Hex(0x5a3a22));
    c.FillCircle(8, 32, 2, Hex(0x3a3f45));
    return c;
}

// A finned projectile with an exhaust flame: HEAT rounds and micro missiles.
Canvas Missile(int h, float r, Rgba body, Rgba tip, Rgba flame) {
    // tail is where the body ends and the flame starts. For r = 2.6, tail = 8 + 11.7 = 19.7, and
    // the flame triangle runs from there to the bottom edge h.
    Canvas c(16, h);
    float tail = 8 + r * 4.5f;
    c.FillPolygon(
        {{8 - r * 0.7f, tail}, {8 + r * 0.7f, tail}, {8, float(h)}},
        Paint::Linear({0, tail}, {0, float(h)}, WithAlpha(flame, 0.95f), WithAlpha(flame, 0)));
    // The exhaust glow sits 2 pixels below the tail, so it lights the flame root rather than the
    // body.
    c.Glow(8, tail + 2, r * 2.6f, WithAlpha(flame, 0.8f));
    // The fins are a trapezoid that widens towards the tail. They are drawn before the body, so
    // the body covers their inner half and only the flared tips show.
    c.FillPolygon({{8 - r * 1.5f, tail},
                   {8 - r, tail - r * 1.5f},
                   {8 + r, tail - r * 1.5f},
                   {8 + r * 1.5f, tail}},
                  Darken(body, 0.3f));
    // The body runs from y 8 - r down to tail - 0.5r. For r = 2.6 that is 5.4 to 18.4, overlapping
    // the fins. The horizontal gradient lights the left side and darkens the right.
    c.FillRoundRect(8 - r, 8 - r, r * 2, tail - 8 + r * 0.5f, r * 0.8f,
                    Paint::Linear({8 - r, 0}, {8 + r, 0}, Lighten(body, 0.3f), Darken(body, 0.3f)));
    // Centring the tip circle 0.2r above y 8 lets it cap the body's rounded top and keeps the nose
    // on the head point.
    c.FillCircle(8, 8 - r * 0.2f, r, tip);
    return c;
}

// The grenade is a smoke trail from y 10 to 27 under a shaded shell at (8, 9), with a yellow band
// and a grey fuse cap at the top.
Canvas Grenade() {
    Canvas c(16, 28);
    c.FillRoundRect(6, 10, 4, 17, 2,
                    Paint::Linear({0, 10}, {0, 27}, Hex(0xc0b8a8, 0.5f), Hex(0xc0b8a8, 0)));
    c.FillEllipse(8, 9, 5, 7, art::Shade(Hex(0x5a6a3a), 8, 9, 7));
    c.FillRect(3, 10, 10, 2, Hex(0xd8b040));
    c.FillEllipse(8, 3.5f, 3, 2, Hex(0x8a8a80));
    return c;
}

bool WriteShots(const std::string& out) {
    bool ok = true;
    auto save = [&](const Canvas& c, const char* n) {
        // Save is called before the && so a failed file never short-circuits the remaining saves.
        // ok only records that at least one failed.
        ok = art::Save(c, out, std::string("Image\\sys\\shot\\") + n) && ok;
    };
    // Tracer length and width grow with calibre: from 28 × 1.6 for the first to 44 × 3.0 for the
    // heaviest.
    save(Tracer(28, 1.6f, Hex(0xfff4d0), Hex(0xffb040)), "00_9mm.png");
    save(Tracer(36, 1.8f, Hex(0xfff8d8), Hex(0xffc040)), "01_556.png");
    save(Tracer(40, 2.2f, Hex(0xfff0c8), Hex(0xff9020)), "02_762.png");
    save(Tracer(44, 3.0f, Hex(0xffffff), Hex(0xff7a20)), "03_50c.png");
    save(Pellet(), "04_buck.png");
    save(Knife(), "05_knife.png");
    save(Missile(32, 2.6f, Hex(0x6a6e72), Hex(0xe8413c), Hex(0xff9a30)), "06_heat.png");
    save(Missile(40, 2.2f, Hex(0xd8dce0), Hex(0xf0c020), Hex(0x9eeeff)), "07_mm.png");
    save(Grenade(), "08_40mm.png");
    // Cases: brass rifle case and red buckshot shell.
    Canvas a(8, 14);
    // The brass case is drawn within an 8 × 14 canvas, with a dark rim at its top and a wider base
    // strip at its bottom.
    a.FillRoundRect(2, 2, 4, 11, 1.2f, Paint::Linear({2, 0}, {6, 0}, Hex(0xffe08a), Hex(0xa87a20)));
    a.FillRect(2, 2, 4, 1.5f, Hex(0x6a4a10));
    a.FillRect(1.5f, 11.5f, 5, 1.5f, Hex(0xc89a40));
    save(a, "Case_A.png");
    Canvas b(10, 18);
    // The buckshot shell has a red hull from y 2 to 13 and a brass head from y 12 to 16.5. The
    // head overlaps the hull by one pixel, leaving no gap.
    b.FillRoundRect(2, 2, 6, 11, 1.5f, Paint::Linear({2, 0}, {8, 0}, Hex(0xf05040), Hex(0x8a1a14)));
    b.FillRoundRect(1.5f, 12, 7, 4.5f, 1,
                    Paint::Linear({2, 0}, {8, 0}, Hex(0xffe08a), Hex(0xa87a20)));
    save(b, "Case_B.png");
    return ok;
}

// Muzzle flash sheet: columns are the three phases, rows five variants.
bool WriteMuzzle(const std::string& out) {
    // The sheet is 3 columns of 50 pixels by 5 rows of 100, so each phase and variant gets a 50 ×
    // 100 cell.
    Canvas s(150, 500);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col) {
            // All coordinates below, such as the muzzle at (25, 48), are given within the current
            // 50 × 100 cell.
            CellScope cell(s, col * 50, row * 100, 50, 100);
            // The seed 900 + row × 7 + col is distinct for all 15 cells because col stays below 7.
            // For example, row 2, column 1 gives 915. Regeneration is repeatable.
            Rng r(900 + row * 7 + col);
            const float mx = 25, my = 48;  // the muzzle
            if (col == 0) {                // the burst: long cone and side spikes
                // The cone lengthens by 2.5 per row, from 38 in row 0 to 48 in row 4.
                float len = 38 + row * 2.5f;
                s.Glow(mx, my - 6, 24, Hex(0xff8a20, 0.55f));
                // Additive blending makes overlapping cone, spike and glow layers brighten where
                // they stack instead of covering each other.
                s.FillPolygon({{mx - 7, my}, {mx, my - len}, {mx + 7, my}}, Hex(0xffb040, 0.85f),
                              Blend::ADD);
                s.FillPolygon({{mx - 3.5f, my}, {mx, my - len * 0.8f}, {mx + 3.5f, my}},
                              Hex(0xfff4d0), Blend::ADD);
                // side takes only -1 and 1, so the two spikes get angles of opposite sign, each
                // with a magnitude between 0.9 and 1.4.
                for (int side = -1; side <= 1; side += 2) {
                    float a = side * r.Uniform(0.9f, 1.4f);
                    Vec2 p = Polar(mx, my - 4, r.Uniform(10, 16), a);
                    s.FillPolygon({{mx, my - 7}, p, {mx, my - 1}}, Hex(0xffc060, 0.8f), Blend::ADD);
                }
                s.Glow(mx, my - 3, 9, Hex(0xffffff, 0.9f));
            } else if (col == 1) {  // full bloom: a star
                s.Glow(mx, my - 8, 22, Hex(0xff9a30, 0.6f));
                // The first star's parameters change with row, including row % 2 and 20 + row, so
                // each of the five rows differs. A fixed smaller white star is laid on top.
                s.FillPolygon(
                    art::Star(mx, my - 10, 4 + row % 2, 20 + row, 5, r.Uniform(-0.2f, 0.2f)),
                    Hex(0xffc860, 0.85f), Blend::ADD);
                s.FillPolygon(art::Star(mx, my - 10, 4, 10, 3, 0.4f), Hex(0xfff8e0), Blend::ADD);
            } else {  // dying: embers and a smoke puff that the game grows
                // Five faint grey puffs are scattered up to 8 pixels sideways and 6 to 26 pixels
                // ahead of the muzzle.
                for (int i = 0; i < 5; ++i) {
                    float x = mx + r.Uniform(-8, 8), y = my - r.Uniform(6, 26);
                    s.FillCircle(x, y, r.Uniform(4, 8), Hex(0x8a8680, 0.25f));
                }
                s.Glow(mx, my - 6, 10, Hex(0xff7a20, 0.5f));
                // Four small ember dots are placed within 6 pixels sideways and 4 to 20 pixels
                // ahead.
                for (int i = 0; i < 4; ++i)
                    s.FillCircle(mx + r.Uniform(-6, 6), my - r.Uniform(4, 20), 1.2f, Hex(0xffd080));
            }
        }
    return art::Save(s, out, "Image\\sys\\shot\\Muzzleflash.png");
}

// --- enemy attacks ------------------------------------------------------------------------------

// A bite seen from above: two mandibles closing from the sides, fangs pointing inwards,
// over a flash of the attacker's colour.
Canvas Bite(int w, int h, Rgba slash) {
    Canvas c(w, h);
    // For odd sizes, the centre falls between pixels. For example, w = 28 and h = 24 give (14,
    // 12).
    float cx = w / 2.0f, cy = h / 2.0f;
    c.Glow(cx, cy, w * 0.45f, WithAlpha(slash, 0.55f), Blend::NORMAL);
    for (int side = -1; side <= 1; side += 2) {
        // Each mandible is centred 0.18w to its side of the middle with radius 0.42h. For 28 × 24
        // that is x = 14 ± 5.04 and r = 10.08.
        float r = h * 0.42f, ax = cx + side * w * 0.18f;
        // The mandible: an arc bulging outwards.
        float a0 = side < 0 ? -PI + 0.5f : 0.5f, a1 = side < 0 ? -0.5f : PI - 0.5f;
        c.Arc(ax, cy, r, a0, a1, 3.2f, Hex(0xe8dcc8));
        for (int i = 0; i < 4; ++i) {
            // Fangs sit at fractions 1/8, 3/8, 5/8 and 7/8 of each arc, so none falls at an arc's
            // end.
            float a = a0 + (a1 - a0) * (i + 0.5f) / 4;
            // p is on the arc, q is at 0.55r towards the mandible centre, and n is a 1.6 offset
            // perpendicular to the radius. Each fang is therefore a triangle with a 3.2-wide base
            // on the arc and its tip pointing inwards.
            Vec2 p = Polar(ax, cy, r, a), q = Polar(ax, cy, r * 0.55f, a);
            Vec2 n = Polar(0, 0, 1.6f, a + PI / 2);
            c.FillPolygon({{p.x + n.x, p.y + n.y}, {p.x - n.x, p.y - n.y}, q}, Hex(0xfffaf0));
        }
    }
    // A light diagonal streak crosses the centre from (-0.25w, -0.3h) to (+0.25w, +0.3h) relative
    // to it.
    c.Line(cx - w * 0.25f, cy - h * 0.3f, cx + w * 0.25f, cy + h * 0.3f, 1.5f,
           WithAlpha(Lighten(slash, 0.5f), 0.8f));
    return c;
}

Canvas Arrow(int h, float w, Rgba shaft, Rgba head, Rgba glow) {
    // The canvas is w × 4 + 4 wide, so the glow line of width w × 4 keeps about 2 pixels of margin
    // per side. For w = 1.6, the width is int(10.4) = 10.
    Canvas c(int(w * 4 + 4), h);
    float cx = c.Width() / 2.0f;
    c.Line(cx, 4, cx, float(h - 4), w * 4, WithAlpha(glow, 0.25f));
    c.Line(cx, 6, cx, float(h - 5), w, shaft);
    // The arrowhead has its tip at y 0 and its base at y 8, 3.6w wide. It is drawn after the shaft
    // so it covers the shaft's top.
    c.FillPolygon({{cx, 0}, {cx + w * 1.8f, 8}, {cx - w * 1.8f, 8}}, head);
    // The two fletching quads mirror each other about cx and sit in the bottom 10 pixels.
    c.FillPolygon({{cx, float(h - 10)},
                   {cx + w * 1.8f, float(h - 2)},
                   {cx + w * 0.6f, float(h - 1)},
                   {cx, float(h - 5)}},
                  Hex(0xe8e0d0));
    c.FillPolygon({{cx, float(h - 10)},
                   {cx - w * 1.8f, float(h - 2)},
                   {cx - w * 0.6f, float(h - 1)},
                   {cx, float(h - 5)}},
                  Hex(0xe8e0d0));
    return c;
}

Canvas Gas() {
    Canvas c(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            // dx and dy measure each pixel centre from the middle, 19.5, scaled so the edge is
            // about 1 away.
            float dx = (x - 19.5f) / 19, dy = (y - 19.5f) / 19;
            float d = std::sqrt(dx * dx + dy * dy);
            float n = Fbm(x / 8.0f, y / 8.0f, 77, 3);
            // Higher noise n lowers the falloff rate, so the cloud edge bulges outwards where
            // noise is high. For example, d = 0.5 and n = 0.4 give (1 - 0.5 × 0.9) × 1.3 = 0.715.
            // Plot then caps the alpha at 0.85.
            float a = std::fmax(0.0f, 1 - d * (1.1f - 0.5f * n)) * 1.3f;
            if (a > 0)
                c.Plot(x, y, Mix(Hex(0x5a9a10), Hex(0xd8ff60), n), std::fmin(0.85f, a));
        }
    c.Glow(20, 20, 10, Hex(0xe8ff80, 0.4f));
    return c;
}

Canvas Needles() {
    Canvas c(128, 128);
    Rng r(55);
    c.FillCircle(64, 64, 60,
                 Paint::Radial({64, 64}, 60, Hex(0xe83aa8, 0.2f), Hex(0xe83aa8, 0.05f)));
    c.StrokeCircle(64, 64, 59, 1.5f, Hex(0xe83aa8, 0.5f));
    for (int i = 0; i < 70; ++i) {
        // Taking the square root of a uniform value spreads needles evenly over the disc's area
        // instead of bunching them at the centre. The lower bound 0.02 keeps each needle at least
        // about 7.6 pixels from the middle.
        float a = r.Uniform(0, 6.283f), d = std::sqrt(r.Uniform(0.02f, 1)) * 54;
        Vec2 p = Polar(64, 64, d, a);
        // Each needle points within ±0.5 of its radial angle and is 6 to 11 pixels long, so the
        // cluster looks as if it is flying outwards.
        float ta = a + r.Uniform(-0.5f, 0.5f), len = r.Uniform(6, 11);
        Vec2 q = Polar(p.x, p.y, len, ta);
        // A dark dot marks the base, and the light line is drawn over it as the needle.
        c.FillCircle(p.x, p.y, 1.6f, Hex(0x6a1050, 0.8f));
        c.Line(p.x, p.y, q.x, q.y, 1.3f, Hex(0xffb0e8));
    }
    return c;
}

Canvas Rocket() {
    // Top to bottom: red nose at y 6, body from 5 to 31 with a red band at 14, fins from 22 to 30
    // and flame from 30 to 44.
    Canvas c(16, 44);
    c.FillPolygon({{5, 30}, {11, 30}, {8, 44}},
                  Paint::Linear({0, 30}, {0, 44}, Hex(0xffd060), Hex(0xff6010, 0)));
    c.Glow(8, 32, 8, Hex(0xff8020, 0.8f));
    c.FillPolygon({{2, 30}, {5, 22}, {11, 22}, {14, 30}}, Hex(0x3a3f45));
    c.FillRoundRect(4.5f, 5, 7, 26, 3,
                    Paint::Linear({4, 0}, {12, 0}, Hex(0xb8bcc0), Hex(0x4a4f55)));
    c.FillRect(4.5f, 14, 7, 3, pal::ENEMY_RED);
    c.FillCircle(8, 6, 3.5f, pal::ENEMY_RED);
    // A broad red glow is drawn last with normal blending, tinting the whole rocket and its
    // surroundings.
    c.Glow(8, 20, 16, Hex(0xff3020, 0.25f), Blend::NORMAL);
    return c;
}

// A smash: a shockwave ring or a swiped crescent of radius r, in the picture's middle.
Canvas Shockwave(float r, Rgba col) {
    // The side is 2r + 12, giving 6 pixels of margin around radius r. For r = 65, the canvas is
    // 142 and the middle is 71.
    int s = int(r * 2 + 12);
    Canvas c(s, s);
    float m = s / 2.0f;
    // The radial fill goes from 0.05 alpha at the centre to 0.35 at the rim, so the wave reads as
    // a ring.
    c.FillCircle(m, m, r, Paint::Radial({m, m}, r, WithAlpha(col, 0.05f), WithAlpha(col, 0.35f)));
    c.StrokeCircle(m, m, r - 2, 4, WithAlpha(Lighten(col, 0.5f), 0.9f));
    c.StrokeCircle(m, m, r * 0.7f, 2, WithAlpha(col, 0.5f));
    // Seeding from r makes the same radius always produce the same cracks.
    Rng rr{uint32_t(r)};
    for (int i = 0; i < 10; ++i) {
        // Ten cracks spaced 0.628 apart with ±0.2 jitter run from 0.35r out to 0.95r, each bending
        // by up to ±0.15 at the outer end.
        float a = i * 0.628f + rr.Uniform(-0.2f, 0.2f);
        Vec2 p = Polar(m, m, r * 0.35f, a),
             q = Polar(m, m, r * 0.95f, a + rr.Uniform(-0.15f, 0.15f));
        c.Line(p.x, p.y, q.x, q.y, 1.5f, Hex(0x2a1a10, 0.6f));
    }
    return c;
}

Canvas Swipe(float r, Rgba col) {
    int s = int(r * 2 + 12);
    Canvas c(s, s);
    float m = s / 2.0f;
    for (int i = 0; i < 3; ++i) {
        // The three arcs have radii 0.55r, 0.75r and 0.95r, and each is lighter and more opaque
        // than the last. For r = 14, that is 7.7, 10.5 and 13.3, each 2.68 thick.
        float rr = r * (0.55f + 0.2f * i);
        c.Arc(m, m + r * 0.2f, rr, -1.1f, 1.1f, r * 0.12f + 1,
              WithAlpha(Lighten(col, 0.3f * i), 0.5f + 0.2f * i));
    }
    // A thin white leading edge lies along the outermost arc, which gives the swipe a sharp front.
    c.Arc(m, m + r * 0.2f, r * 0.95f, -1.0f, 1.0f, 2.5f, Hex(0xffffff, 0.9f));
    return c;
}

Canvas ClawSnap(float r) {
    int s = int(r * 2 + 12);
    Canvas c(s, s);
    float m = s / 2.0f;
    // An orange glow of radius r is topped by an orange star and a smaller white star.
    c.Glow(m, m, r, Hex(0xff7a1a, 0.5f), Blend::NORMAL);
    c.FillPolygon(art::Star(m, m, 7, r, r * 0.35f), Hex(0xffd080, 0.8f));
    c.FillPolygon(art::Star(m, m, 7, r * 0.55f, r * 0.2f, 0.2f), Hex(0xffffff, 0.9f));
    return c;
}

bool WriteAttacks(const std::string& out) {
    bool ok = true;
    auto save = [&](const Canvas& c, const char* n) {
        ok = art::Save(c, out, std::string("Image\\sys\\attack\\") + n) && ok;
    };
    save(Bite(28, 24, pal::ENEMY_RED), "00_bite1.png");
    save(Bite(36, 30, pal::ENEMY_MAGENTA), "01_bite2.png");
    save(Arrow(30, 1.6f, Hex(0x8a6a4a), Hex(0xc8d0d8), pal::ENEMY_RED), "02_bow1.png");
    save(Arrow(38, 2.4f, Hex(0x4a3a5a), Hex(0xe83aa8), pal::ENEMY_MAGENTA), "03_bow2.png");
    save(Gas(), "04_gas.png");
    save(Needles(), "05_needle.png");
    save(Rocket(), "06_rocket.png");
    // Canvas sides follow 2r + 12: 142 for this shockwave, 40 and 96 for the two swipes and 72 for
    // the claw snap.
    save(Shockwave(65, Hex(0xc89a60)), "07_smash1.png");
    save(Swipe(14, Hex(0xff8a40)), "08_smash2.png");
    save(Swipe(42, Hex(0xe8d12a)), "09_smash3.png");
    save(ClawSnap(30), "10_smash4.png");
    // This entry saves a 16 × 16 canvas with nothing drawn on it.
    save(Canvas(16, 16), "11_null.png");
    return ok;
}

}  // namespace

bool WriteShotPictures(const std::string& out) {
    // && short-circuits, so if any shot picture fails, the muzzle sheet is not written.
    return WriteShots(out) && WriteMuzzle(out);
}
bool WriteAttackPictures(const std::string& out) {
    return WriteAttacks(out);
}
