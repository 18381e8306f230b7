// The seven battle grounds, 1280 x 720, seen from straight above: a per-pixel ground from
// layered noise, then scattered details (rocks, tufts, cracks, pools, drifts, plates) and
// a soft vignette. Grounds stay low in contrast so the saturated enemies, the amber shots
// and the interface read on top of them.
#include <cmath>

#include "art_battle.h"
#include "art_battle_draw.h"

using art::PI;

namespace {

// Every map is a canvas of this size. Ground and Vignette visit each pixel in it, and Noise
// samples fields over the whole area.
constexpr int W = 1280, H = 720;

// Indexed by map number through MapName. The order matches the cases in DrawMapBackground, where
// index 6, "Training Field", is reached through the default case.
const char* NAMES[MAP_COUNT] = {"Mossfall Outskirts", "Blackwater Marsh", "Sunscar Dunes",
                                "Hollow Ward Ruins",  "Whitefrost Pass",  "Ironworks Yard",
                                "Training Field"};

// A clamped cubic ease from 0 to 1. For example, Smooth(0.5, 1.5, 1.0) gives t = 0.5, so 0.25 * (3
// - 1) = 0.5. Inputs below e0 give 0 and inputs above e1 give 1.
float Smooth(float e0, float e1, float x) {
    float t = std::fmin(1.0f, std::fmax(0.0f, (x - e0) / (e1 - e0)));
    return t * t * (3 - 2 * t);
}

// Fractal noise of the given scale over the whole map, sampled every 4 pixels.
Field Noise(float scale, uint32_t seed, int octaves) {
    // Coordinates are divided by scale, so a larger scale gives broader blotches. The map
    // functions give each layer its own seed so that layers of the same scale still differ.
    return SampleField(W, H, 4,
                       [=](float x, float y) { return Fbm(x / scale, y / scale, seed, octaves); });
}

// Fills every pixel from a ground function of (x, y).
template <class F>
void Ground(Canvas& c, F f) {
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // The ground function is called once per pixel, row by row. Alpha is forced to 1, so
            // the ground is always opaque whatever f returns.
            Rgba col = f(float(x), float(y));
            float* p = c.Px(x, y);
            p[0] = col.r;
            p[1] = col.g;
            p[2] = col.b;
            p[3] = 1;
        }
}

// Seven vertices at even angles from a random start, with radii of 0.7 to 1.0 times s. The
// vertical extent is squashed to 0.8. Angle 0 points up because x uses sin and y uses minus cos.
void Rock(Canvas& c, Rng& r, float x, float y, float s, Rgba base) {
    std::vector<Vec2> pts;
    int n = 7;
    float rot = r.Uniform(0, 6.28f);
    for (int i = 0; i < n; ++i) {
        float a = rot + 2 * PI * i / n;
        float rr = s * r.Uniform(0.7f, 1.0f);
        pts.push_back(Vec2{x + std::sin(a) * rr, y - std::cos(a) * rr * 0.8f});
    }
    Canvas tmp(int(s * 3 + 8), int(s * 3 + 8));
    (void)tmp;
    std::vector<Vec2> sh;
    for (auto p : pts)
        sh.push_back(Vec2{p.x + s * 0.25f, p.y + s * 0.3f});
    // The shadow is the same outline shifted by (0.25s, 0.3s) and drawn first, so the rock face
    // covers most of it.
    c.FillPolygon(sh, Hex(0x000000, 0.3f));
    c.FillPolygon(pts, art::Shade(base, x, y, s, 0.3f, 0.4f));
}

// Five strokes fan out within ±1.2 rad of straight up from the base (x, y). Each stroke has length
// s and a colour picked between col and a darker shade.
void Tuft(Canvas& c, Rng& r, float x, float y, float s, Rgba col) {
    for (int i = 0; i < 5; ++i) {
        float a = r.Uniform(-1.2f, 1.2f);
        c.Line(x, y, x + std::sin(a) * s, y - std::cos(a) * s, 1.2f,
               Mix(col, Darken(col, 0.4f), r.Uniform(0, 1)));
    }
}

// A low shrub seen from above: overlapping leafy clumps over a soft shadow.
void Shrub(Canvas& c, Rng& r, float x, float y, float s, Rgba leaf) {
    c.FillEllipse(x + s * 0.3f, y + s * 0.35f, s * 1.1f, s * 0.9f, Hex(0x000000, 0.28f));
    // The number of clumps varies with r.Int. Each clump sits within 0.6 s of the centre, at a
    // random angle.
    int n = 5 + r.Int(0, 3);
    for (int i = 0; i < n; ++i) {
        float a = r.Uniform(0, 6.283f), d = r.Uniform(0, s * 0.6f);
        float px = x + std::sin(a) * d, py = y - std::cos(a) * d, pr = s * r.Uniform(0.35f, 0.55f);
        c.FillCircle(
            px, py, pr,
            art::Shade(Mix(leaf, Darken(leaf, 0.3f), r.Uniform(0, 1)), px, py, pr, 0.25f, 0.35f));
    }
    // Six small light specks are scattered over the leaves after the clumps, so they stay on top.
    for (int i = 0; i < 6; ++i)
        c.FillCircle(x + r.Uniform(-s, s) * 0.6f, y + r.Uniform(-s, s) * 0.6f, 1.2f,
                     Lighten(leaf, 0.35f));
}

// The footing of a ruined wall: a broken rectangle of thick low masonry.
void Footing(Canvas& c, Rng& r, float x, float y, float w, float h) {
    std::vector<Vec2> corners = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    for (int i = 0; i < 4; ++i) {
        Vec2 a = corners[i], b = corners[(i + 1) % 4];
        // t0, t1 and the skip test are drawn for every side, whether or not it is skipped. Each
        // side therefore always takes three values from r, and later draws do not shift with the
        // outcome.
        float t0 = r.Uniform(0, 0.2f), t1 = r.Uniform(0.55f, 1.0f);
        if (r.Uniform() < 0.25f)
            continue;  // a wall gone entirely
        // Each wall keeps only the stretch from t0 to t1 of its side. For example, t0 = 0.1 and t1
        // = 0.8 keep 70% of the side, broken at both ends.
        Vec2 p{a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0},
            q{a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1};
        // The order is shadow (offset by 2, 3 and one pixel wider), then the masonry body, then a
        // thin light top edge 1.5 px higher.
        c.Line(p.x + 2, p.y + 3, q.x + 2, q.y + 3, 9, Hex(0x000000, 0.3f));
        c.Line(p.x, p.y, q.x, q.y, 8, Hex(0x85867f));
        c.Line(p.x, p.y - 1.5f, q.x, q.y - 1.5f, 2, Hex(0xa8aaa2));
    }
}

// A random walk in 8-pixel steps whose heading drifts up to ±0.6 rad per step. The step count is
// the number of multiples of 8 below len, so len = 30 takes 4 steps.
void Crack(Canvas& c, Rng& r, float x, float y, float len, Rgba col, float w) {
    float a = r.Uniform(0, 6.28f);
    std::vector<Vec2> pts{{x, y}};
    for (float d = 0; d < len; d += 8) {
        a += r.Uniform(-0.6f, 0.6f);
        x += std::sin(a) * 8;
        y -= std::cos(a) * 8;
        pts.push_back({x, y});
        // Each step has a 12% chance to spawn a branch of 0.3 times the length and 0.7 times the
        // width. Branches are drawn before this crack's own polyline, which then lies over them.
        if (r.Uniform() < 0.12f)
            Crack(c, r, x, y, len * 0.3f, col, w * 0.7f);
    }
    c.Polyline(pts, w, col);
}

// Darkens colour only and leaves alpha alone. It is applied last in every map so that scattered
// details darken with the ground.
void Vignette(Canvas& c, float strength) {
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // dx and dy run from -1 to about 1 on each axis, so the falloff is elliptical on the
            // 16:9 map. Integer division puts the centre at pixel (640, 360).
            float dx = (x - W / 2) / float(W / 2), dy = (y - H / 2) / float(H / 2);
            // Darkening starts at a normalised radius of 0.5. At an edge midpoint (r = 1), Smooth
            // gives 0.5, so strength 0.35 yields k = 0.825. At a corner (r ≈ 1.414), Smooth ≈
            // 0.98, so k ≈ 0.66.
            float k = 1 - strength * Smooth(0.5f, 1.5f, std::sqrt(dx * dx + dy * dy));
            float* p = c.Px(x, y);
            p[0] *= k;
            p[1] *= k;
            p[2] *= k;
        }
}

Canvas Moss() {
    Canvas c(W, H);
    Field f0 = Noise(140, 11, 5);
    Field f1 = Noise(60, 12, 3);
    Ground(c, [&](float x, float y) {
        float n = f0.At(x, y);
        float d = f1.At(x, y);
        // Vertical distance from a winding centre line at y = 400 + 90 sin(x / 260), plus a small
        // noise wobble.
        float path = std::fabs(y - 400 - 90 * std::sin(x / 260) - 40 * Fbm(x / 80, 0.5f, 13, 2));
        // The path is full dirt within 30 px and fades out by 70 px. For example, at path = 50 the
        // path term is 0.5. Large-scale noise adds bare patches elsewhere. The sum can exceed 1,
        // so it is capped where it is used.
        float dirt = 1 - Smooth(30, 70, path) + 0.6f * Smooth(0.62f, 0.75f, n);
        Rgba grass = Mix(Hex(0x3e4e2a), Hex(0x56663a), d);
        Rgba soil = Mix(Hex(0x4a3c2a), Hex(0x6a5638), d);
        Rgba col = Mix(grass, soil, std::fmin(1.0f, dirt));
        // A fine noise at 1/9 scale modulates brightness to give the grass a grain.
        return Scale(col, 0.85f + 0.3f * Fbm(x / 9, y / 9, 14, 2));
    });
    // A fixed seed makes every run draw the same map. Adding, removing or reordering any draw
    // below changes every placement after it.
    Rng r(101);
    for (int i = 0; i < 900; ++i)
        Tuft(c, r, r.Uniform(0, W), r.Uniform(0, H), r.Uniform(4, 9), Hex(0x6a7a40));
    // Rocks start at y 80 and shrubs at y 90, while tufts and the yellow specks span the full
    // height.
    for (int i = 0; i < 26; ++i)
        Rock(c, r, r.Uniform(0, W), r.Uniform(80, H), r.Uniform(6, 16), Hex(0x6a6a60));
    for (int i = 0; i < 14; ++i)
        Shrub(c, r, r.Uniform(0, W), r.Uniform(90, H), r.Uniform(12, 22), Hex(0x3a5a26));
    for (int i = 0; i < 60; ++i)
        c.FillCircle(r.Uniform(0, W), r.Uniform(0, H), r.Uniform(1, 2.5f), Hex(0xd8c870, 0.6f));
    Vignette(c, 0.35f);
    return c;
}

Canvas Marsh() {
    Canvas c(W, H);
    Field f0 = Noise(170, 21, 5);
    Field f1 = Noise(40, 22, 3);
    Ground(c, [&](float x, float y) {
        float n = f0.At(x, y);
        float d = f1.At(x, y);
        Rgba mud = Mix(Hex(0x2e3426), Hex(0x46482e), d);
        // The narrow band from 0.58 to 0.61 gives the pools fairly crisp edges.
        float water = Smooth(0.58f, 0.61f, n);
        Rgba pool = Mix(Hex(0x16282a), Hex(0x24403e), Fbm(x / 25, y / 90, 23, 2));
        Rgba col = Mix(mud, pool, water);
        // A light rim on the pools' banks.
        float rim = Smooth(0.54f, 0.58f, n) * (1 - water);
        col = Mix(col, Hex(0x5a5a3a), rim * 0.5f);
        return Scale(col, 0.9f + 0.2f * Fbm(x / 7, y / 7, 24, 2));
    });
    Rng r(202);
    for (int i = 0; i < 500; ++i) {
        float x = r.Uniform(0, W), y = r.Uniform(0, H);
        // Evaluates the same Fbm that feeds f0, exactly rather than on the 4-px grid. Tufts are
        // skipped inside the pools. Skipped iterations still use up their two position draws.
        if (Fbm(x / 170, y / 170, 21, 5) > 0.57f)
            continue;
        Tuft(c, r, x, y, r.Uniform(6, 13), Hex(0x5a6a3a));
    }
    for (int i = 0; i < 70; ++i) {
        float x = r.Uniform(0, W), y = r.Uniform(0, H);
        // Lily pads are kept only where the noise is at least 0.62, which is past the 0.61 point
        // where the water is full.
        if (Fbm(x / 170, y / 170, 21, 5) < 0.62f)
            continue;
        c.FillEllipse(x, y, r.Uniform(5, 10), r.Uniform(3, 6), Hex(0x3a6a3a, 0.8f));  // lily pads
    }
    for (int i = 0; i < 14; ++i)
        Rock(c, r, r.Uniform(0, W), r.Uniform(80, H), r.Uniform(5, 12), Hex(0x4a4a40));
    for (int i = 0; i < 30; ++i) {  // reed beds on the banks
        float x = r.Uniform(0, W), y = r.Uniform(80, H);
        float n = Fbm(x / 170, y / 170, 21, 5);
        // Reed beds are kept only in the 0.52 to 0.58 noise band, which is the bank zone around
        // the rims. Each accepted bed places nine tufts around its centre.
        if (n < 0.52f || n > 0.58f)
            continue;
        for (int k = 0; k < 9; ++k)
            Tuft(c, r, x + r.Uniform(-10, 10), y + r.Uniform(-8, 8), r.Uniform(9, 16),
                 Hex(0x7a7a46));
    }
    Vignette(c, 0.4f);
    return c;
}

Canvas Dunes() {
    Canvas c(W, H);
    Field f0 = Noise(220, 31, 4);
    Field f1 = Noise(120, 32, 3);
    Field f2 = Noise(110, 33, 4);
    Ground(c, [&](float x, float y) {
        float n = f0.At(x, y);
        // Diagonal stripes whose phase moves along (0.35, 0.9) / 9, which is a wavelength of about
        // 58 px. The phase is bent by 6 times f1, so the ridges meander.
        float ripple = std::sin((x * 0.35f + y * 0.9f) / 9 + 6 * f1.At(x, y));
        Rgba sand = Mix(Hex(0x9a8460), Hex(0xb8a078), n);
        Rgba col = Scale(sand, 0.95f + 0.06f * ripple);
        // Hard, darker pan appears where f2 passes 0.6 to 0.66.
        float hard = Smooth(0.6f, 0.66f, f2.At(x, y));
        col = Mix(col, Hex(0x8a6e4c), hard * 0.7f);
        return Scale(col, 0.94f + 0.12f * Fbm(x / 5, y / 5, 34, 2));
    });
    Rng r(303);
    for (int i = 0; i < 40; ++i) {
        float x = r.Uniform(0, W), y = r.Uniform(0, H);
        // Tests the same noise as f2 with the same 0.6 threshold, so cracks start only on the hard
        // pan.
        if (Fbm(x / 110, y / 110, 33, 4) > 0.6f)
            Crack(c, r, x, y, r.Uniform(30, 70), Hex(0x5a4430, 0.6f), 1.3f);
    }
    for (int i = 0; i < 22; ++i)
        Rock(c, r, r.Uniform(0, W), r.Uniform(80, H), r.Uniform(6, 18), Hex(0x8a6a4a));
    for (int i = 0; i < 8; ++i) {  // bleached bones
        // Each bone is a 16-px shaft at angle a. The loop adds three 7-px ribs at right angles, at
        // 4, 9 and 14 px along the shaft.
        float x = r.Uniform(60, W - 60), y = r.Uniform(120, H - 40), a = r.Uniform(0, 3);
        c.Line(x, y, x + std::cos(a) * 16, y + std::sin(a) * 16, 3, Hex(0xe8dcc0, 0.8f));
        for (int k = 0; k < 3; ++k) {
            float t = 4 + k * 5;
            c.Line(x + std::cos(a) * t, y + std::sin(a) * t, x + std::cos(a) * t - std::sin(a) * 7,
                   y + std::sin(a) * t + std::cos(a) * 7, 1.5f, Hex(0xe8dcc0, 0.7f));
        }
    }
    for (int i = 0; i < 120; ++i)
        Tuft(c, r, r.Uniform(0, W), r.Uniform(0, H), r.Uniform(3, 7), Hex(0x7a6a3a));
    Vignette(c, 0.3f);
    return c;
}

Canvas Ruins() {
    Canvas c(W, H);
    Field f0 = Noise(130, 42, 4);
    Ground(c, [&](float x, float y) {
        // Broken slabs: a grid of tiles with uneven tones and gaps.
        int tx = int(x / 96), ty = int(y / 96);
        float fx = std::fmod(x, 96.0f), fy = std::fmod(y, 96.0f);
        float tone = Hash01(tx, ty, 41);
        float gap = (fx < 2.5f || fy < 2.5f) ? 1 : 0;
        Rgba slab = Mix(Hex(0x5a5e60), Hex(0x767a7a), tone);
        float dirt = Smooth(0.55f, 0.7f, f0.At(x, y));
        Rgba col = Mix(slab, Hex(0x4a4236), dirt * 0.85f);
        // Grout is darkened less where dirt covers it, so dirt hides the seams.
        col = Mix(col, Hex(0x2a2a2a), gap * (1 - dirt) * 0.8f);
        return Scale(col, 0.88f + 0.22f * Fbm(x / 6, y / 6, 43, 2));
    });
    Rng r(404);
    // A faded road with dashed markings across the middle.
    c.FillRect(0, 330, W, 120, Hex(0x2a2c2e, 0.55f));
    for (float x = 20; x < W; x += 90)
        c.FillRect(x, 386, 46, 7, Hex(0xd8c870, 0.35f));
    for (int i = 0; i < 30; ++i)
        Crack(c, r, r.Uniform(0, W), r.Uniform(0, H), r.Uniform(40, 110), Hex(0x1a1a1a, 0.7f),
              1.5f);
    // Fixed footing positions. Only which walls survive and how long they are comes from r.
    Footing(c, r, 120, 140, 210, 150);
    Footing(c, r, 900, 120, 250, 170);
    Footing(c, r, 760, 500, 190, 140);
    Footing(c, r, 180, 520, 160, 120);
    for (int i = 0; i < 40; ++i)
        Rock(c, r, r.Uniform(0, W), r.Uniform(80, H), r.Uniform(4, 12), Hex(0x7a7a74));
    for (int i = 0; i < 6; ++i) {  // scorched patches
        float x = r.Uniform(100, W - 100), y = r.Uniform(150, H - 80);
        c.FillEllipse(x, y, r.Uniform(30, 60), r.Uniform(20, 40),
                      Paint::Radial({x, y}, 60, Hex(0x101010, 0.5f), Hex(0x101010, 0)));
    }
    for (int i = 0; i < 200; ++i)
        Tuft(c, r, r.Uniform(0, W), r.Uniform(0, H), r.Uniform(3, 6), Hex(0x5a6a3a));
    Vignette(c, 0.4f);
    return c;
}

Canvas Frost() {
    Canvas c(W, H);
    Field f0 = Noise(200, 51, 5);
    Field f1 = Noise(150, 52, 3);
    Field f2 = Noise(140, 53, 4);
    Ground(c, [&](float x, float y) {
        float n = f0.At(x, y);
        float drift = std::sin((x * 0.8f - y * 0.4f) / 30 + 5 * f1.At(x, y));
        Rgba snow = Mix(Hex(0xaab6c2), Hex(0xd0dae2), n);
        Rgba col = Scale(snow, 0.96f + 0.05f * drift);
        float ice = Smooth(0.64f, 0.67f, f2.At(x, y));
        // Ice patches between 0.64 and 0.67 get a bluish tone streaked by a noise that is
        // stretched vertically (x / 20, y / 60).
        col = Mix(col, Mix(Hex(0x7a9ab8), Hex(0x9ab8d0), Fbm(x / 20, y / 60, 54, 2)), ice * 0.8f);
        return Scale(col, 0.95f + 0.08f * Fbm(x / 5, y / 5, 55, 2));
    });
    Rng r(505);
    for (int i = 0; i < 25; ++i)
        Rock(c, r, r.Uniform(0, W), r.Uniform(80, H), r.Uniform(7, 18), Hex(0x5a6068));
    for (int i = 0; i < 5; ++i) {  // a trail of footprints
        float x = r.Uniform(100, W - 100), y = r.Uniform(150, H - 150), a = r.Uniform(0, 6.28f);
        for (int k = 0; k < 14; ++k) {
            // Prints alternate 5 px to each side of the heading a and advance 16 px per step.
            // Fourteen prints make a trail about 208 px long.
            float s = (k % 2) ? 5.0f : -5.0f;
            float px = x + std::sin(a) * k * 16 + std::cos(a) * s,
                  py = y - std::cos(a) * k * 16 + std::sin(a) * s;
            c.FillEllipse(px, py, 3, 4.5f, Hex(0x6a7a8a, 0.35f));
        }
    }
    for (int i = 0; i < 20; ++i)
        Crack(c, r, r.Uniform(0, W), r.Uniform(0, H), r.Uniform(20, 60), Hex(0xffffff, 0.35f),
              1.0f);
    Vignette(c, 0.3f);
    return c;
}

Canvas Ironworks() {
    Canvas c(W, H);
    Field f0 = Noise(150, 62, 4);
    Field f1 = Noise(60, 63, 4);
    Ground(c, [&](float x, float y) {
        // Plates are 160 x 120 with a per-plate tone. Seams are 2 px wide on each plate's left and
        // top edges.
        int tx = int(x / 160), ty = int(y / 120);
        float fx = std::fmod(x, 160.0f), fy = std::fmod(y, 120.0f);
        float tone = Hash01(tx, ty, 61);
        Rgba plate = Mix(Hex(0x3c3e40), Hex(0x4e5052), tone);
        float seam = (fx < 2 || fy < 2) ? 1 : 0;
        float rivet = 0;
        // Rivets sit 8 px in from each plate corner, at 152 = 160 - 8 and 112 = 120 - 8. The test
        // d² < 6 gives a radius of about 2.45 px.
        for (float cx : {8.0f, 152.0f})
            for (float cy : {8.0f, 112.0f})
                if ((fx - cx) * (fx - cx) + (fy - cy) * (fy - cy) < 6)
                    rivet = 1;
        Rgba col = Mix(plate, Hex(0x1e1f20), seam * 0.8f);
        col = Mix(col, Hex(0x8a8e92), rivet * 0.7f);
        float ash = Smooth(0.5f, 0.72f, f0.At(x, y));
        col = Mix(col, Hex(0x5a5450), ash * 0.6f);
        float rust = Smooth(0.62f, 0.75f, f1.At(x, y));
        col = Mix(col, Hex(0x6a3a22), rust * 0.5f);
        return Scale(col, 0.9f + 0.18f * Fbm(x / 4, y / 4, 64, 2));
    });
    Rng r(606);
    // Hazard bands along two lanes.
    for (float y : {150.0f, 600.0f}) {
        c.FillRect(0, y, W, 14, Hex(0xe8d12a, 0.55f));
        // Dark slanted stripes repeat every 28 px. Starting at -20 makes the first stripe cover
        // the band's left end.
        for (float x = -20; x < W; x += 28)
            c.FillPolygon({{x, y + 14}, {x + 12, y + 14}, {x + 26, y}, {x + 14, y}},
                          Hex(0x151515, 0.6f));
    }
    for (int i = 0; i < 12; ++i) {  // oil stains
        float x = r.Uniform(50, W - 50), y = r.Uniform(100, H - 50);
        c.FillEllipse(x, y, r.Uniform(14, 40), r.Uniform(10, 26),
                      Paint::Radial({x, y}, 40, Hex(0x0a0a0c, 0.55f), Hex(0x0a0a0c, 0.1f)));
    }
    for (int i = 0; i < 16; ++i)
        Crack(c, r, r.Uniform(0, W), r.Uniform(0, H), r.Uniform(20, 50), Hex(0x111111, 0.6f), 1.2f);
    Vignette(c, 0.45f);
    return c;
}

Canvas Training() {
    Canvas c(W, H);
    Field f0 = Noise(180, 71, 4);
    Ground(c, [&](float x, float y) {
        float n = f0.At(x, y);
        Rgba col = Mix(Hex(0x5c6054), Hex(0x6c7062), n);
        // A faint grid of painted lines every 80 pixels.
        float gx = std::fmod(x + 40, 80.0f), gy = std::fmod(y + 40, 80.0f);
        float line = (gx < 1.5f || gy < 1.5f) ? 1.0f : 0.0f;
        col = Mix(col, Hex(0xc8ccc0), line * 0.18f);
        return Scale(col, 0.92f + 0.14f * Fbm(x / 6, y / 6, 72, 2));
    });
    // Range markings: a boundary, the centre start circle, lanes and distance numbers.
    c.StrokeRect(40, 100, W - 80, H - 140, 4, Hex(0xe8e4d0, 0.55f));
    c.StrokeCircle(640, 360, 70, 4, Hex(0xffb02e, 0.55f));
    c.StrokeCircle(640, 360, 6, 3, Hex(0xffb02e, 0.55f));
    for (float x : {240.0f, 440.0f, 840.0f, 1040.0f})
        c.Line(x, 110, x, H - 50, 2, Hex(0xe8e4d0, 0.25f));
    TextStyle st;
    st.face = Face::CONDENSED;
    st.size = 28;
    st.paint = Hex(0xe8e4d0, 0.35f);
    st.align = Align::CENTER;
    const char* marks[4] = {"10", "20", "20", "10"};
    // Numbers are centred between lane lines: 140 lies between the boundary at 40 and the lane at
    // 240, and 340 lies between 240 and 440. They mirror about 640.
    float xs[4] = {140, 340, 940, 1140};
    for (int i = 0; i < 4; ++i)
        DrawText(c, marks[i], xs[i], 646, st);
    st.size = 22;
    DrawText(c, "TRAINING FIELD", 640, 116, st);
    // The markings above take nothing from r. Only the cracks below use it.
    Rng r(707);
    // Hatched keep-clear pads painted on the floor along the range's sides.
    const float bx[6] = {90, 90, 90, 1150, 1150, 1150}, by[6] = {190, 380, 560, 230, 420, 590};
    for (int i = 0; i < 6; ++i) {
        // Each pad is an 80 x 52 box centred on (bx, by).
        float x = bx[i] - 40, y = by[i] - 26;
        c.Save();
        // The clip trims the slanted stripes to the pad. Save and Restore keep the clip from
        // affecting later drawing.
        c.SetClip(int(x), int(y), 80, 52);
        // Each stripe rises 52 px across the pad's 52-px height, which is 45 degrees, with a 14-px
        // period. Starting at -52 fills the pad's lower-left corner.
        for (float sx = -52; sx < 80; sx += 14)
            c.FillPolygon(
                {{x + sx, y + 52}, {x + sx + 7, y + 52}, {x + sx + 59, y}, {x + sx + 52, y}},
                Hex(0xe8d12a, 0.28f));
        c.Restore();
        c.StrokeRect(x, y, 80, 52, 2.5f, Hex(0xe8d12a, 0.4f));
    }
    for (int i = 0; i < 10; ++i)
        Crack(c, r, r.Uniform(0, W), r.Uniform(0, H), r.Uniform(20, 50), Hex(0x2a2a26, 0.5f), 1.2f);
    Vignette(c, 0.3f);
    return c;
}

}  // namespace

const char* MapName(int m) {
    // An index outside the range yields an empty name rather than reading past NAMES.
    return (m >= 0 && m < MAP_COUNT) ? NAMES[m] : "";
}

// Numbers 0 to 5 select their own maps. 6 and every other value, including negatives, fall through
// to Training.
Canvas DrawMapBackground(int m) {
    switch (m) {
        case 0:
            return Moss();
        case 1:
            return Marsh();
        case 2:
            return Dunes();
        case 3:
            return Ruins();
        case 4:
            return Frost();
        case 5:
            return Ironworks();
        default:
            return Training();
    }
}
