// The battle pictures' shared drawing vocabulary.
#include "art_battle_draw.h"

#include <cmath>

#include "images.h"

namespace art {

// The radial gradient is centred up and left of the part's middle and spans 1.5 r, so the lower
// right rim gets the dark end; the first stop is pinned at 0 and the base colour is added at 0.45,
// so the lit spot fades into the plain colour before it darkens.
Paint Shade(Rgba base, float cx, float cy, float r, float light, float dark) {
    Paint p = Paint::Radial({cx - r * 0.35f, cy - r * 0.45f}, r * 1.5f, Lighten(base, light),
                            Darken(base, dark));
    p.pos[0] = 0;
    p.Stop(0.45f, base);
    return p;
}

void Part(Canvas& c, float cx, float cy, float rx, float ry, Rgba base) {
    // The shading is sized by the larger radius, so the gradient covers the whole ellipse
    // whichever way it is stretched.
    c.FillEllipse(cx, cy, rx, ry, Shade(base, cx, cy, std::max(rx, ry)));
}

void Limb(Canvas& c, float x0, float y0, float x1, float y1, float x2, float y2, float w,
          Rgba col) {
    c.Line(x0, y0, x1, y1, w, col);
    c.Line(x1, y1, x2, y2, w * 0.8f, Darken(col, 0.15f));
}

void Eye(Canvas& c, float x, float y, float r, Rgba col) {
    c.Glow(x, y, r * 3.0f, WithAlpha(col, 0.6f));
    c.FillCircle(x, y, r, col);
    c.FillCircle(x - r * 0.3f, y - r * 0.3f, r * 0.4f, Hex(0xffffff, 0.9f));
}

// The silhouette is tinted flat and stamped twelve times, 30 degrees apart at distance width; the
// sprite drawn last covers all but the ring that sticks out past its edge.
Canvas Outlined(const Canvas& src, Rgba col, float width) {
    Canvas out(src.Width(), src.Height());
    Canvas sil(src.Width(), src.Height());
    sil.Draw(src, 0, 0);
    sil.Tint(col);
    // Stamp the silhouette around a circle of the outline width, then the sprite on top.
    int steps = 12;
    for (int i = 0; i < steps; ++i) {
        float a = 2 * PI * i / steps;
        out.DrawTransformed(sil, width * std::sin(a), width * std::cos(a), 0, 0, col.a);
    }
    out.Draw(src, 0, 0);
    return out;
}

Canvas WithGroundShadow(const Canvas& src, float dx, float dy, float blur, float alpha) {
    Canvas out(src.Width(), src.Height());
    out.DrawSoftSilhouette(src, int(std::lround(dx)), int(std::lround(dy)), blur,
                           Hex(0x000000, alpha));
    out.Draw(src, 0, 0);
    return out;
}

std::vector<Vec2> Star(float cx, float cy, int n, float r0, float r1, float rot) {
    std::vector<Vec2> v;
    // Gives 2n points, π/n apart, starting at angle rot with radius r0 and alternating with r1; n
    // = 4 gives eight points 45 degrees apart.
    for (int i = 0; i < 2 * n; ++i) {
        float a = rot + PI * i / n;
        float r = (i % 2) ? r1 : r0;
        v.push_back(Polar(cx, cy, r, a));
    }
    return v;
}

Vec2 Polar(float cx, float cy, float r, float a) {
    // y grows downwards, so angle 0 points up and a = π/2 gives (cx + r, cy).
    return Vec2{cx + std::sin(a) * r, cy - std::cos(a) * r};
}

bool Save(const Canvas& c, const std::string& dataDir, const std::string& path) {
    return SaveImage(c, dataDir, path);
}

}  // namespace art
