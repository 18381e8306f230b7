// Full-screen battle pictures: the fade black, the low-health darkening (plain and with
// scrolling noise), the damage flashes, the four skill overlays, the mission start,
// completion and time-up pictures, and the skill cut-ins (1200 x 300 cells centred at
// (600, 430): a band behind the character and the skill's name in front).
#include <cmath>

#include "art_battle_draw.h"
#include "art_battle_parts.h"
#include "picture_texts.h"
#include "story_text.h"

using art::PI;

namespace {

constexpr int W = 1280, H = 720;

float Smooth(float e0, float e1, float x) {
    float t = std::fmin(1.0f, std::fmax(0.0f, (x - e0) / (e1 - e0)));
    return t * t * (3 - 2 * t);
}

// Distance from the screen centre, 0 there and 1 at the middle of the edges.
float EdgeDist(float x, float y) {
    float dx = (x - W / 2) / (W / 2.0f), dy = (y - H / 2) / (H / 2.0f);
    return std::sqrt(dx * dx * 0.8f + dy * dy * 1.1f);
}

// A vignette of colour col: alpha from a0 in the middle to a1 at the corners, with noise.
Canvas Vignette(Rgba inner, Rgba outer, float a0, float a1, float start, uint32_t seed,
                float grain) {
    Canvas c(W, H);
    Field noise =
        SampleField(W, H, 4, [=](float x, float y) { return Fbm(x / 40.0f, y / 40.0f, seed, 3); });
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float d = EdgeDist(x + 0.5f, y + 0.5f);
            float t = Smooth(start, 1.35f, d);
            float n = grain > 0 ? noise.At(x + 0.5f, y + 0.5f) : 0.5f;
            float a = a0 + (a1 - a0) * std::fmin(1.0f, t * (1 + grain * (n - 0.5f) * 2));
            c.Plot(x, y, Mix(inner, outer, t), a);
        }
    return c;
}

TextStyle Title(int size, const Paint& p, Align a = Align::CENTER) {
    TextStyle st;
    st.face = Face::SANS_BOLD;
    st.size = size;
    st.paint = p;
    st.align = a;
    st.outline = 2;
    st.outlineColor = Hex(0x05070a, 0.9f);
    st.shadow = 6;
    st.shadowOffset = {0, 4};
    st.tracking = size * 0.12f;
    return st;
}

// The banner of a mission picture: a dark band across the middle with accent lines.
Canvas Banner(const char* title, const char* sub, Rgba accent) {
    Canvas c(W, H);
    c.FillRect(0, 0, W, H, Hex(0x000000, 0.25f));
    c.FillRect(0, 280, W, 160,
               Paint::Linear({0, 0}, {W, 0}, Hex(0x07090c, 0.2f), Hex(0x07090c, 0.85f))
                   .Stop(0.5f, Hex(0x07090c, 0.9f)));
    c.FillRect(0, 280, W, 160, Paint::Linear({0, 0}, {W, 0}, Hex(0x07090c, 0), Hex(0x07090c, 0)));
    c.FillRect(0, 278, W, 3,
               Paint::Linear({0, 0}, {W, 0}, WithAlpha(accent, 0), accent).Stop(0.5f, accent));
    c.FillRect(0, 439, W, 3,
               Paint::Linear({0, 0}, {W, 0}, accent, WithAlpha(accent, 0)).Stop(0.5f, accent));
    for (int i = 0; i < 6; ++i)
        c.FillPolygon({{40.0f + i * 14, 300},
                       {48.0f + i * 14, 300},
                       {40.0f + i * 14, 420},
                       {32.0f + i * 14, 420}},
                      WithAlpha(accent, 0.5f - i * 0.07f));
    Paint p = Paint::Linear({0, 0}, {0, 80}, Lighten(accent, 0.6f), accent);
    DrawText(c, title, 640, 300, Title(72, p));
    TextStyle st;
    st.face = Face::CONDENSED;
    st.size = 20;
    st.paint = pal::TEXT;
    st.align = Align::CENTER;
    st.tracking = 6;
    DrawText(c, sub, 640, 396, st);
    return c;
}

bool WriteDarkOverlays(const std::string& out) {
    bool ok = true;
    Canvas black(W, H);
    black.Clear(Hex(0x000000));
    ok = art::Save(black, out, "Image\\sys\\Black.png") && ok;

    // Low health: the world closes in, darkest at the edges, a red pulse at the rim.
    ok = art::Save(Vignette(Hex(0x000000), Hex(0x1a0204), 0.12f, 1.0f, 0.2f, 31, 0.3f), out,
                   "Image\\sys\\BlackScreen.png") &&
         ok;

    // The noisy version scrolls down a whole screen height: two identical halves of
    // static with scan lines, so the scroll never shows a seam. The grain comes in 2 x 2
    // specks of a few grey levels, like a worn screen (and so the file stays small).
    {
        Canvas n(W + 50, H * 2);
        for (int y = 0; y < H; ++y) {
            float line = (y % 4 == 0) ? 0.2f : 0.0f;
            float band = 0.15f * Smooth(0.6f, 1.0f, Fbm(0.5f, y / 40.0f, 44, 2));
            for (int x = 0; x < W + 50; ++x) {
                float g = std::floor(Hash01(x / 2, y / 2, 45) * 4) / 4;
                float a = std::floor((0.45f + 0.35f * g + line + band) * 8) / 8;
                Rgba col = Mix(Hex(0x000000), Hex(0x3a3a40), g * g);
                n.Plot(x, y, col, std::fmin(1.0f, a));
                n.Plot(x, y + H, col, std::fmin(1.0f, a));
            }
        }
        ok = art::Save(n, out, "Image\\sys\\BlackScreen_noise.png") && ok;
    }
    return ok;
}

bool WriteFlashes(const std::string& out) {
    bool ok = true;
    // Damage: a red flash from the edges; the guarded version is a cold glassy flash.
    ok = art::Save(Vignette(Hex(0xd8302a), Hex(0x7a0c10), 0.0f, 0.85f, 0.45f, 51, 0.6f), out,
                   "Image\\sys\\DamEff.png") &&
         ok;
    ok = art::Save(Vignette(Hex(0x9eeeff), Hex(0x3fd6f5), 0.0f, 0.7f, 0.5f, 52, 0.6f), out,
                   "Image\\sys\\DamEff_b.png") &&
         ok;

    // Skill overlays: a tint of the skill's colour, strongest at the edges, with speed
    // lines streaming from the middle.
    struct Blur {
        const char* name;
        Rgba col;
    };
    int k = 0;
    for (Blur b : {Blur{"Blur_w.png", Hex(0xdce8f0)}, Blur{"Blur_b.png", Hex(0x2a6ef0)},
                   Blur{"Blur_g.png", Hex(0x3ad86a)}, Blur{"Blur_r.png", Hex(0xe8302a)}}) {
        Canvas c = Vignette(b.col, Darken(b.col, 0.3f), 0.06f, 0.6f, 0.35f, 60 + k, 0.3f);
        Rng r(70 + k);
        for (int i = 0; i < 90; ++i) {
            float a = r.Uniform(0, 2 * PI), d0 = r.Uniform(0.55f, 0.85f) * 700,
                  d1 = d0 + r.Uniform(80, 260);
            Vec2 p = art::Polar(640, 360, d0, a), q = art::Polar(640, 360, d1, a);
            c.Line(p.x, p.y, q.x, q.y, r.Uniform(1, 3),
                   WithAlpha(Lighten(b.col, 0.5f), r.Uniform(0.15f, 0.35f)));
        }
        ok = art::Save(c, out, std::string("Image\\sys\\") + b.name) && ok;
        ++k;
    }
    return ok;
}

bool WriteMissionCuts(const std::string& out) {
    bool ok = true;
    ok = art::Save(
             Banner("MISSION START", "ELIMINATE ALL HOSTILES BEFORE TIME RUNS OUT", pal::AMBER),
             out, "Image\\sys\\StartCut.png") &&
         ok;
    ok = art::Save(Banner("MISSION COMPLETE", "ALL HOSTILES ELIMINATED", pal::CYAN), out,
                   "Image\\sys\\CompleteCut.png") &&
         ok;
    ok = art::Save(Banner("TIME UP", "THE OPERATION WINDOW HAS CLOSED", pal::RED), out,
                   "Image\\sys\\Timeup.png") &&
         ok;
    return ok;
}

const Rgba CUTIN_COLOUR[4] = {Hex(0xdce8f0), Hex(0x2a6ef0), Hex(0x3ad86a), Hex(0xe8302a)};

bool WriteCutins(const std::string& out) {
    Canvas table(1200, 1200);
    for (int k = 0; k < 4; ++k) {
        Rgba col = CUTIN_COLOUR[k];
        {
            CellScope cell(table, 0, k * 300, 1200, 300);
            // A slanted band with a bright edge and streaks.
            std::vector<Vec2> band = {{0, 70}, {1200, 30}, {1200, 250}, {0, 290}};
            table.FillPolygon(
                band, Paint::Linear({0, 0}, {1200, 0}, Hex(0x07090c, 0.95f), Hex(0x07090c, 0.6f)));
            table.FillPolygon({{0, 70}, {1200, 30}, {1200, 36}, {0, 76}}, col);
            table.FillPolygon({{0, 284}, {1200, 244}, {1200, 250}, {0, 290}}, col);
            Rng r(500 + k);
            for (int i = 0; i < 40; ++i) {
                float y = r.Uniform(90, 260), x = r.Uniform(0, 1100), l = r.Uniform(60, 260);
                float dy = -l * 40 / 1200;
                table.Line(x, y, x + l, y + dy, r.Uniform(1, 3),
                           WithAlpha(col, r.Uniform(0.1f, 0.35f)));
            }
            table.FillPolygon(
                {{560, 60}, {1200, 39}, {1200, 241}, {500, 270}},
                Paint::Linear({500, 0}, {1200, 0}, WithAlpha(col, 0), WithAlpha(col, 0.25f)));
        }
    }
    return art::Save(table, out, "Image\\sys\\cutin\\cutin_table.png");
}

// The skill's name and what it does, in front of the band.
bool WriteCutinWords(const std::string& out, const Words& w) {
    const char* names[4] = {"SLOW DOWN", "GUARD", "HEAL", "AIR STRIKE"};
    Canvas txt(1200, 1200);
    for (int k = 0; k < 4; ++k) {
        Rgba col = CUTIN_COLOUR[k];
        {
            CellScope cell(txt, 0, k * 300, 1200, 300);
            TextStyle st =
                Title(84, Paint::Linear({0, 0}, {0, 100}, Lighten(col, 0.7f), col), Align::RIGHT);
            st.glow = 10;
            st.glowColor = WithAlpha(col, 0.6f);
            DrawText(txt, names[k], 1150, 95, st);
            TextStyle sub;
            sub.face = Face::CONDENSED;
            sub.size = 20;
            sub.paint = pal::TEXT;
            sub.align = Align::RIGHT;
            sub.tracking = 3;
            DrawText(txt, w(place::SKILL_CUT_IN, story::LABELS.skillCutIn[k]), 1146, 205, sub);
            TextStyle tag = sub;
            tag.paint = col;
            tag.size = 16;
            DrawText(txt, "SKILL ACTIVATED", 1146, 74, tag);
        }
    }
    return art::Save(txt, out, w.Folder() + "Image\\sys\\cutin\\cutin_txt.png");
}

}  // namespace

bool WriteOverlayPictures(const std::string& out) {
    return WriteDarkOverlays(out);
}
bool WriteFlashPictures(const std::string& out) {
    return WriteFlashes(out);
}
bool WriteMissionPictures(const std::string& out) {
    return WriteMissionCuts(out);
}
bool WriteCutinPictures(const std::string& out) {
    return WriteCutins(out);
}
bool WriteCutinWordPictures(const std::string& out, const Words& w) {
    return WriteCutinWords(out, w);
}
