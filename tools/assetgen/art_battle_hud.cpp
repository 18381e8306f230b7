// Aim and figures: the crosshair marks (weapon classes in columns, marker states in rows),
// the sights, the one-pixel ammunition gauge pieces, every digit strip and the time-bonus
// popups.
#include <algorithm>
#include <cmath>

#include "art_battle.h"
#include "art_battle_draw.h"
#include "art_battle_parts.h"

using art::PI;

namespace {

// --- crosshairs ---------------------------------------------------------------------------------

// Marker state: 0 idle, 1 just fired, 2 just hit, 3 both.
void ClassMark(Canvas& c, int cls, int state) {
    // Bit 0 means fired and bit 1 means hit, so state 3 sets both.
    bool fired = state & 1, hit = state & 2;
    Rgba col = fired ? pal::AMBER_LIGHT : pal::CYAN;
    float open = fired ? 4.0f : 0.0f;  // the mark kicks outwards after a shot
    const float m = 25;
    auto tick = [&](float a, float r0, float r1, float w) {
        Vec2 p = art::Polar(m, m, r0 + open, a), q = art::Polar(m, m, r1 + open, a);
        c.Line(p.x, p.y, q.x, q.y, w + 1.6f, Hex(0x000000, 0.55f));
        c.Line(p.x, p.y, q.x, q.y, w, col);
    };
    switch (cls) {
        case 0:  // AR: four ticks
            for (int k = 0; k < 4; ++k)
                tick(k * PI / 2, 7, 14, 2);
            break;
        case 1:  // HG: a small broken circle
            for (int k = 0; k < 4; ++k) {
                // Each of the four arcs spans a quarter turn less 0.7, which leaves gaps of 0.7
                // centred on the four axes.
                c.Arc(m, m, 9 + open, k * PI / 2 + 0.35f, k * PI / 2 + PI / 2 - 0.35f, 3.4f,
                      Hex(0x000000, 0.5f));
                c.Arc(m, m, 9 + open, k * PI / 2 + 0.35f, k * PI / 2 + PI / 2 - 0.35f, 1.8f, col);
            }
            break;
        case 2:  // MAG: a diamond of chevrons
            for (int k = 0; k < 4; ++k) {
                // Each chevron has its point at radius 13 on an axis and its arms at radius 8, 0.6
                // either side.
                Vec2 a = art::Polar(m, m, 13 + open, k * PI / 2),
                     b = art::Polar(m, m, 8 + open, k * PI / 2 + 0.6f),
                     d = art::Polar(m, m, 8 + open, k * PI / 2 - 0.6f);
                c.Polyline({b, a, d}, 3.6f, Hex(0x000000, 0.5f));
                c.Polyline({b, a, d}, 2.0f, col);
            }
            break;
        case 3:  // SG: a wide ring with four dots (the spread)
            // The ring widens by only half the kick so it stays inside the 50-pixel cell.
            c.StrokeCircle(m, m, 17 + open * 0.5f, 3.2f, Hex(0x000000, 0.5f));
            c.StrokeCircle(m, m, 17 + open * 0.5f, 1.5f, WithAlpha(col, 0.85f));
            for (int k = 0; k < 4; ++k) {
                Vec2 p = art::Polar(m, m, 10 + open, k * PI / 2 + PI / 4);
                c.FillCircle(p.x, p.y, 2.4f, Hex(0x000000, 0.5f));
                c.FillCircle(p.x, p.y, 1.5f, col);
            }
            break;
        case 4:  // SR: long thin cross with range marks
            for (int k = 0; k < 4; ++k)
                tick(k * PI / 2, 5, 21, 1.2f);
            // Two range marks lie on the vertical axis 10 and 15 pixels from the centre, each with
            // a 6-pixel bar.
            for (int i = 1; i <= 2; ++i) {
                c.FillCircle(m, m + 5 + i * 5 + open, 1.3f, col);
                c.Line(m - 3, m + 5 + i * 5 + open, m + 3, m + 5 + i * 5 + open, 1, col);
            }
            break;
    }
    // The X runs along the diagonals from radius 6 to 12 and ignores open, so it stays put while
    // the mark kicks.
    if (hit) {  // the hit marker: a red X
        for (int k = 0; k < 4; ++k) {
            Vec2 p = art::Polar(m, m, 6, PI / 4 + k * PI / 2),
                 q = art::Polar(m, m, 12, PI / 4 + k * PI / 2);
            c.Line(p.x, p.y, q.x, q.y, 4, Hex(0x000000, 0.6f));
            c.Line(p.x, p.y, q.x, q.y, 2.4f, pal::RED);
        }
    }
}

bool WriteCrosshairs(const std::string& out) {
    bool ok = true;
    // Sheet 0 holds states 0 and 1 in its rows, and sheet 1 holds states 2 and 3. Columns are the
    // five classes, matching state = sheet × 2 + row.
    for (int sheet = 0; sheet < 2; ++sheet) {
        Canvas s(250, 100);
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 5; ++col) {
                CellScope cell(s, col * 50, row * 50, 50, 50);
                ClassMark(s, col, sheet * 2 + row);
            }
        ok = art::Save(s, out,
                       sheet ? "Image\\sys\\CrossHair_b.png" : "Image\\sys\\CrossHair_a.png") &&
             ok;
    }
    // Sights centred on the pointer: SIGHT03 in play, SIGHT02 once the mission is over,
    // SIGHT01 a plain spare.
    auto sight = [&](const char* name, Rgba col, bool open) {
        // An open sight gets a 16-pixel cross, and a closed one gets a centre dot over a dark
        // backing.
        Canvas c(48, 48);
        c.StrokeCircle(24, 24, 20, 3, Hex(0x000000, 0.4f));
        c.StrokeCircle(24, 24, 20, 1.2f, WithAlpha(col, 0.7f));
        if (!open) {
            c.FillCircle(24, 24, 2.6f, Hex(0x000000, 0.6f));
            c.FillCircle(24, 24, 1.5f, col);
        } else {
            c.Line(16, 24, 32, 24, 1.5f, col);
            c.Line(24, 16, 24, 32, 1.5f, col);
        }
        ok = art::Save(c, out, std::string("Image\\sys\\") + name) && ok;
    };
    sight("SIGHT01.png", pal::TEXT, true);
    sight("SIGHT02.png", pal::STEEL_LIGHT, true);
    sight("SIGHT03.png", pal::CYAN_LIGHT, false);

    // One-pixel gauge pieces: a round (2 x 1) and a reload bar row (3 x 1) per state.
    Canvas b(2, 1);
    // A round is one light pixel followed by one deep pixel.
    b.Plot(0, 0, pal::AMBER_LIGHT, 1);
    b.Plot(1, 0, pal::AMBER_DEEP, 1);
    ok = art::Save(b, out, "Image\\sys\\Bullet.png") && ok;
    struct Bar {
        const char* name;
        Rgba col;
    };
    // Each state's bar is a light, base and dark pixel in that order.
    for (Bar r : {Bar{"ReloadingBar.png", pal::CYAN}, Bar{"ReloadingBar2.png", pal::AMBER},
                  Bar{"ReloadingBar3.png", pal::RED}, Bar{"ReloadingBar4.png", pal::VIOLET}}) {
        Canvas c(3, 1);
        c.Plot(0, 0, Lighten(r.col, 0.3f), 1);
        c.Plot(1, 0, r.col, 1);
        c.Plot(2, 0, Darken(r.col, 0.3f), 1);
        ok = art::Save(c, out, std::string("Image\\sys\\") + r.name) && ok;
    }
    // The enemy hit point bar is stamped once per pixel column: a 1 x 4 slice.
    Canvas hp(1, 4);
    // The two dark pixels frame a bright and a mid red, so stamped columns form a bordered bar.
    hp.Plot(0, 0, Hex(0x1a0606), 1);
    hp.Plot(0, 1, Hex(0xff5a4a), 1);
    hp.Plot(0, 2, Hex(0xc82a22), 1);
    hp.Plot(0, 3, Hex(0x1a0606), 1);
    ok = art::Save(hp, out, "Image\\sys\\EnemyHpBar.png") && ok;
    return ok;
}

// --- digits -------------------------------------------------------------------------------------

// The alpha of one glyph fitted into tw x th: rendered large, trimmed to its ink, resampled.
Canvas GlyphMask(const std::string& text, Face face, int tw, int th) {
    TextStyle st;
    st.face = face;
    // Rendering at four times the target height, but at least 24, lets downsampling smooth the
    // edges. A 9-pixel target renders at 36.
    st.size = std::max(24, th * 4);
    st.paint = Hex(0xffffff);
    Canvas big = RenderText(text, st);
    // The ink box starts inverted, so the first pixel with alpha above 0.02 sets it.
    int x0 = big.Width(), y0 = big.Height(), x1 = 0, y1 = 0;
    for (int y = 0; y < big.Height(); ++y)
        for (int x = 0; x < big.Width(); ++x)
            if (big.Px(x, y)[3] > 0.02f) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1);
                y1 = std::max(y1, y + 1);
            }
    // If no pixel is inked, the empty box fails this test and a blank tw × th mask is returned.
    if (x1 <= x0)
        return Canvas(tw, th);
    Canvas ink(x1 - x0, y1 - y0);
    // The offset moves the ink's top-left corner to (0, 0) in the trimmed canvas.
    ink.Draw(big, -x0, -y0);
    // Keep the glyph's own proportions unless the cell is narrower.
    float aspect = float(ink.Width()) / ink.Height();
    // The width is th × aspect, rounded, at least 1 and at most tw. Ink of 30 × 50 at th = 40
    // gives 24, and a tw of 20 squeezes it to 20.
    int w = std::min(tw, std::max(1, int(std::lround(th * aspect))));
    Canvas fitted = ink.Resized(w, th);
    Canvas out(tw, th);
    // Narrower glyphs are centred across the cell.
    out.Draw(fitted, (tw - w) / 2, 0);
    return out;
}

}  // namespace

Canvas DrawDigitStrip(int cw, int ch, const Paint& fill, Rgba outline, float outlineWidth,
                      Face face) {
    // Digits 0 to 9 sit left to right in cells cw wide.
    Canvas strip(cw * 10, ch);
    // pad leaves room for the outline: a width of 2 gives 3.
    int pad = int(std::ceil(outlineWidth)) + 1;
    // For 32 × 56 with an outline of 2: pad 3, th = 56 - 6 - 4 = 46 and tw = 26. The extra ch / 12
    // keeps glyphs off the bottom edge.
    int th = ch - 2 * pad - std::max(1, ch / 12);
    int tw = cw - 2 * pad;
    for (int d = 0; d < 10; ++d) {
        Canvas mask = GlyphMask(std::string(1, char('0' + d)), face, tw, th);
        Canvas glyph(cw, ch);
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x) {
                float a = mask.Px(x, y)[3];
                if (a > 0)
                    glyph.Plot(x + pad, y + pad, fill.At(x + pad + 0.5f, y + pad + 0.5f), a);
            }
        // The outline step is skipped entirely when the width is 0 or less.
        Canvas done = outlineWidth > 0 ? art::Outlined(glyph, outline, outlineWidth) : glyph;
        strip.Draw(done, d * cw, 0);
    }
    return strip;
}

namespace {

bool WriteDigits(const std::string& out) {
    struct Strip {
        const char* name;
        int w, h;
        Paint fill;
        Rgba outline;
        float ow;
        Face face;
    };
    // The gradient runs from the top to the bottom of a strip of height h, matching the cell
    // coordinates used by DrawDigitStrip.
    auto vgrad = [](int h, Rgba top, Rgba bottom) {
        return Paint::Linear({0, 0}, {0, float(h)}, top, bottom);
    };
    Rgba ink = Hex(0x05070a, 0.9f);
    const Strip strips[] = {
        {"Number_32x56.png", 32, 56, vgrad(56, Hex(0xfff2d0), pal::AMBER), ink, 2, Face::CONDENSED},
        {"Number_27x47.png", 27, 47, vgrad(47, Hex(0xffffff), Hex(0xc8d4e0)), ink, 2,
         Face::CONDENSED},
        {"Number_15x29.png", 15, 29, vgrad(29, Hex(0xffffff), Hex(0xd8e0e8)), ink, 1.5f,
         Face::CONDENSED},
        {"Number_11x17.png", 11, 17, pal::CYAN_LIGHT, ink, 1, Face::CONDENSED},
        {"Number_20x42_0.png", 20, 42, vgrad(42, Hex(0xffffff), Hex(0xb8c4d0)), ink, 2,
         Face::CONDENSED},
        {"Number_20x42_1.png", 20, 42, vgrad(42, pal::CYAN_LIGHT, pal::CYAN), ink, 2,
         Face::CONDENSED},
        {"Number_20x42_2.png", 20, 42, vgrad(42, pal::AMBER_LIGHT, pal::AMBER), ink, 2,
         Face::CONDENSED},
        {"Number_20x42_3.png", 20, 42, vgrad(42, Hex(0xff9a80), pal::RED), ink, 2, Face::CONDENSED},
        {"Number_26x48.png", 26, 48, vgrad(48, Hex(0xffffff), Hex(0xc8d4e0)), ink, 2,
         Face::CONDENSED},
        {"Number_26x48_Sel.png", 26, 48, vgrad(48, pal::AMBER_LIGHT, pal::AMBER), ink, 2,
         Face::CONDENSED},
        {"Number_50x150.png", 50, 150, vgrad(150, Hex(0xffffff), Hex(0xa8b8c8)), ink, 3,
         Face::CONDENSED},
        {"Number_10x16.png", 10, 16, Hex(0xf0f4f8), ink, 1, Face::CONDENSED},
    };
    bool ok = true;
    // A failed strip does not stop the rest from being written.
    for (const Strip& s : strips)
        ok = art::Save(DrawDigitStrip(s.w, s.h, s.fill, s.outline, s.ow, s.face), out,
                       std::string("Image\\sys\\") + s.name) &&
             ok;

    // Time bonus popups by tier: +1, +2, +5, +10 seconds.
    Canvas p(42, 48);
    // Four popup rows, each 12 pixels tall, fill the 48-pixel-high sheet.
    const char* text[4] = {"+1 SEC", "+2 SEC", "+5 SEC", "+10 SEC"};
    Rgba cols[4] = {pal::TEXT, pal::CYAN_LIGHT, pal::AMBER_LIGHT, Hex(0xff9a80)};
    for (int i = 0; i < 4; ++i) {
        // The 38 × 9 text mask goes at (2, 1) in a 42 × 12 row, which leaves room for the 1-pixel
        // outline.
        Canvas m = GlyphMask(text[i], Face::CONDENSED, 38, 9);
        Canvas g(42, 12);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 38; ++x) {
                float a = m.Px(x, y)[3];
                if (a > 0)
                    g.Plot(x + 2, y + 1, cols[i], a);
            }
        // Row i is placed at y = 12i.
        p.Draw(art::Outlined(g, Hex(0x000000, 0.85f), 1), 0, i * 12);
    }
    ok = art::Save(p, out, "Image\\sys\\Particle_sec.png") && ok;
    return ok;
}

}  // namespace

bool WriteCrosshairPictures(const std::string& out) {
    return WriteCrosshairs(out);
}
bool WriteDigitPictures(const std::string& out) {
    return WriteDigits(out);
}
