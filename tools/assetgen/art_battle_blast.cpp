// Explosions and marks: the 30-frame blast, the scorch it leaves, the hit spark, the
// air-strike lock-on, the supplies with their glow, the class icons and the blood stain.
#include <cmath>

#include "art_battle_draw.h"
#include "art_battle_parts.h"

using art::PI;
using art::Polar;

namespace {

float Smooth(float e0, float e1, float x) {
    float t = std::fmin(1.0f, std::fmax(0.0f, (x - e0) / (e1 - e0)));
    return t * t * (3 - 2 * t);
}

// Fire colour by heat 0..1: smoke, deep red, orange, yellow, white.
Rgba FireRamp(float h) {
    if (h < 0.25f) return Mix(Hex(0x2a2420), Hex(0x8a2a10), h / 0.25f);
    if (h < 0.5f) return Mix(Hex(0x8a2a10), Hex(0xf07a1a), (h - 0.25f) / 0.25f);
    if (h < 0.75f) return Mix(Hex(0xf07a1a), Hex(0xffd060), (h - 0.5f) / 0.25f);
    return Mix(Hex(0xffd060), Hex(0xfffbe8), (h - 0.75f) / 0.25f);
}

// One frame of the blast at time t = 0..1 into a 160 x 160 cell.
void BlastFrame(Canvas& s, int f) {
    float t = f / 28.0f;
    float radius = 20 + 55 * (1 - std::pow(1 - std::fmin(1.0f, t * 1.6f), 2.5f));  // grows fast, settles
    float heat = std::fmax(0.0f, 1 - t * 1.5f);                                   // cools
    float fade = 1 - Smooth(0.55f, 1.0f, t);                                      // smoke thins out
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x) {
            float dx = x + 0.5f - 80, dy = y + 0.5f - 80;
            float d = std::sqrt(dx * dx + dy * dy);
            // Billowing edge: noise that drifts outwards over time.
            float n = Fbm(dx / 22 + t * 1.5f, dy / 22 - t * 1.2f, 991, 4);
            float edge = radius * (0.75f + 0.45f * n);
            float inside = 1 - Smooth(edge - 6, edge + 2, d);
            if (inside <= 0) continue;
            float core = 1 - d / std::fmax(1.0f, edge);
            float h = std::fmin(1.0f, heat * (0.55f + 0.7f * core) + 0.25f * n * heat);
            Rgba col = FireRamp(h);
            // Late frames become grey smoke.
            col = Mix(col, Mix(Hex(0x3a3634), Hex(0x6a6460), n), Smooth(0.3f, 0.8f, t) * (1 - h));
            // Billows: rounded lumps lit from the top left give the cloud its volume.
            float b = Fbm((dx - 4) / 16 + t * 2, (dy - 4) / 16 - t, 992, 3);
            float lit = Fbm((dx + 2) / 16 + t * 2, (dy + 2) / 16 - t, 992, 3);
            col = Scale(col, 0.8f + 0.9f * (lit - b) + 0.25f * (b - 0.5f) + 0.1f);
            float a = inside * fade * (0.75f + 0.25f * n);
            if (t > 0.5f) a *= 0.6f + 0.4f * n;
            s.Plot(x, y, col, a);
        }
    // First frames: a white flash; then sparks flying out.
    if (f < 4) s.Glow(80, 80, 50 - f * 6, Hex(0xffffff, 0.9f - f * 0.2f), Blend::ADD);
    Rng r(4242);
    for (int i = 0; i < 14; ++i) {
        float a = r.Uniform(0, 6.283f), sp = r.Uniform(50, 78);
        // Debris flies out ahead of the fireball's edge.
        float d0 = std::fmin(78.0f, radius * 0.9f + sp * t * 0.5f), d1 = d0 - 8;
        if (t > 0.6f) continue;
        Vec2 p = Polar(80, 80, d0, a), q = Polar(80, 80, d1, a);
        s.Line(q.x, q.y, p.x, p.y, 1.6f, Hex(0xffd070, 1 - t / 0.6f), Blend::ADD);
    }
}

bool WriteBlast(const std::string& out) {
    Canvas s(800, 960);
    for (int f = 0; f < 29; ++f) {  // cell 29 is never shown: left empty
        Canvas frame(160, 160);
        BlastFrame(frame, f);
        s.Draw(frame, (f % 5) * 160, (f / 5) * 160);
    }
    bool ok = art::Save(s, out, "Image\\sys\\expl_160x160.png");

    // Scorch mark, drawn rotated: burnt centre, ragged soot rays.
    Canvas m(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            float dx = x + 0.5f - 64, dy = y + 0.5f - 64;
            float d = std::sqrt(dx * dx + dy * dy) / 60;
            float a = std::atan2(dy, dx);
            float ray = 0.5f + 0.5f * std::sin(a * 9 + 3 * Fbm(a * 2, d, 5, 2));
            float n = Fbm(x / 10.0f, y / 10.0f, 6, 3);
            float v = 1 - Smooth(0.35f + 0.4f * ray * n, 1.0f, d);
            if (v > 0) m.Plot(x, y, Mix(Hex(0x0c0a08), Hex(0x2a2016), n), std::fmin(0.9f, v * (0.7f + 0.4f * n)));
        }
    ok = art::Save(m, out, "Image\\sys\\expl_eff.png") && ok;

    // Hit spark: 5 frames, a flash that breaks into sparks flying apart.
    Canvas h(400, 80);
    for (int f = 0; f < 5; ++f) {
        CellScope cell(h, f * 80, 0, 80, 80);
        float t = f / 4.0f;
        Rng r(31337);
        h.Glow(40, 40, 26 - f * 4, Hex(0xffe0a0, 0.9f - t * 0.7f), Blend::ADD);
        if (f < 3) h.FillPolygon(art::Star(40, 40, 4, 22 - f * 5, 3, 0.3f), Hex(0xffffff, 1 - t), Blend::ADD);
        for (int i = 0; i < 9; ++i) {
            float a = r.Uniform(0, 6.283f), sp = r.Uniform(18, 36);
            float d = 6 + sp * t, len = 10 * (1 - t) + 3;
            Vec2 p = Polar(40, 40, d, a), q = Polar(40, 40, d + len, a);
            h.Line(p.x, p.y, q.x, q.y, 2.2f - t, Hex(0xffc060, 1 - t * 0.6f), Blend::ADD);
        }
    }
    ok = art::Save(h, out, "Image\\sys\\Ene_HitEff.png") && ok;
    return ok;
}

// The air-strike marker: shown from cell 19 (bomb marked) down to cell 0 (impact), so
// the brackets close in and the colour goes from amber to red as the cells fall.
bool WriteLockon(const std::string& out) {
    Canvas s(320, 256);
    for (int f = 0; f < 20; ++f) {
        CellScope cell(s, (f % 5) * 64, (f / 5) * 64, 64, 64);
        float u = f / 19.0f;  // 1 just marked, 0 about to hit
        Rgba col = Mix(pal::RED, pal::AMBER, u);
        float ring = 14 + 14 * u;
        s.Glow(32, 32, ring + 6, WithAlpha(col, 0.25f));
        s.StrokeCircle(32, 32, ring, 1.8f, WithAlpha(col, 0.9f));
        // Four brackets at the corners, closing in.
        float b = 10 + 18 * u;
        for (int k = 0; k < 4; ++k) {
            s.Save();
            s.Translate(32, 32);
            s.Rotate(k * PI / 2);
            s.Polyline({{-b, -b + 6}, {-b, -b}, {-b + 6, -b}}, 2.2f, col);
            s.Restore();
        }
        s.Line(32, 32 - ring * 0.5f, 32, 32 + ring * 0.5f, 1.2f, WithAlpha(col, 0.8f));
        s.Line(32 - ring * 0.5f, 32, 32 + ring * 0.5f, 32, 1.2f, WithAlpha(col, 0.8f));
        if (f % 4 < 2 || f < 6) s.FillCircle(32, 32, 2.5f, Hex(0xffffff));
    }
    return art::Save(s, out, "Image\\sys\\LockonTag.png");
}

// A supply token: a rounded plate with its letter, readable at 16 x 16.
void Token(Canvas& c, float x, Rgba col, const char* letter) {
    c.FillRoundRect(x + 0.5f, 0.5f, 15, 15, 3.5f, Paint::Linear({0, 0}, {0, 16}, Lighten(col, 0.25f), Darken(col, 0.35f)));
    c.StrokeRoundRect(x + 1, 1, 14, 14, 3, 1, Hex(0xffffff, 0.8f));
    TextStyle st;
    st.face = Face::SANS_BOLD;
    st.size = 12;
    st.paint = Hex(0xffffff);
    st.align = Align::CENTER;
    st.outline = 1;
    st.outlineColor = Darken(col, 0.6f);
    DrawText(c, letter, x + 8, 0.5f, st);
}

bool WriteItems(const std::string& out) {
    Canvas s(48, 16);
    Token(s, 0, pal::GREEN_DEEP, "H");
    Token(s, 16, Hex(0x6a3ac8), "S");
    Token(s, 32, pal::AMBER_DEEP, "A");
    bool ok = art::Save(s, out, "Image\\sys\\item_drop.png");

    // The glow turning under a supply: soft disc with four rays.
    Canvas g(56, 56);
    g.Glow(28, 28, 26, Hex(0xfff0c0, 0.7f), Blend::NORMAL);
    for (int k = 0; k < 4; ++k) {
        Vec2 p = Polar(28, 28, 27, k * PI / 2), a = Polar(28, 28, 6, k * PI / 2 + 0.6f),
             b = Polar(28, 28, 6, k * PI / 2 - 0.6f);
        g.FillPolygon({a, p, b}, Hex(0xffffff, 0.45f));
    }
    g.StrokeCircle(28, 28, 13, 1.2f, Hex(0xffffff, 0.6f));
    ok = art::Save(g, out, "Image\\sys\\eff_item.png") && ok;

    // Weapon class tags for the weapon panel.
    struct Tag {
        const char* file;
        const char* text;
        Rgba col;
    };
    for (Tag t : {Tag{"item_ar.png", "AR", pal::AMBER}, Tag{"item_hg.png", "HG", pal::CYAN},
                  Tag{"item_mag.png", "MAG", pal::RED}, Tag{"item_sg.png", "SG", pal::GREEN},
                  Tag{"item_sr.png", "SR", pal::VIOLET}}) {
        Canvas c(22, 16);
        c.FillRoundRect(0.5f, 0.5f, 21, 15, 3, Darken(t.col, 0.55f));
        c.StrokeRoundRect(0.5f, 0.5f, 21, 15, 3, 1, t.col);
        TextStyle st;
        st.face = Face::CONDENSED;
        st.size = 12;
        while (st.size > 7 && MeasureText(t.text, st).x > 19) --st.size;
        st.paint = Lighten(t.col, 0.5f);
        st.align = Align::CENTER;
        DrawText(c, t.text, 11, (16 - MeasureText(t.text, st).y) * 0.5f, st);
        ok = art::Save(c, out, std::string("Image\\sys\\") + t.file) && ok;
    }

    // Blood stain: an uneven pool with splashes, dark so it sits in every ground.
    Canvas b(72, 72);
    Rng r(777);
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 72; ++x) {
            float dx = x + 0.5f - 36, dy = y + 0.5f - 36;
            float d = std::sqrt(dx * dx + dy * dy);
            float n = Fbm(x / 9.0f, y / 9.0f, 88, 3);
            float v = 1 - Smooth(14 + 12 * n, 18 + 12 * n, d);
            if (v > 0) b.Plot(x, y, Mix(Hex(0x4a0608), Hex(0x7a0c10), n), v * 0.9f);
        }
    for (int i = 0; i < 9; ++i) {
        Vec2 p = Polar(36, 36, r.Uniform(22, 32), r.Uniform(0, 6.283f));
        b.FillCircle(p.x, p.y, r.Uniform(1.5f, 3.5f), Hex(0x5a080a, 0.9f));
    }
    ok = art::Save(b, out, "Image\\sys\\GrHBloodStain.png") && ok;
    return ok;
}

}  // namespace

bool WriteExplosionPictures(const std::string& out) { return WriteBlast(out) && WriteLockon(out); }
bool WriteItemPictures(const std::string& out) { return WriteItems(out); }
