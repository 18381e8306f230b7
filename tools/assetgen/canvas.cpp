// The drawing surface: shapes by signed distance (coverage = distance to the edge, so every
// edge is anti-aliased the same way), premultiplied compositing, box-blur shadows.
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace {

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
float Len(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Signed distance from p to the segment a-b (unsigned; callers subtract a half width).
float SegDist(float px, float py, float ax, float ay, float bx, float by) {
    // Projects p onto the segment and clamps the parameter to 0..1, so a point past either end
    // measures to that end, which gives Line and Polyline their round caps; a zero-length segment
    // measures to a.
    float dx = bx - ax, dy = by - ay;
    float l2 = dx * dx + dy * dy;
    float t = l2 > 0 ? Clamp01(((px - ax) * dx + (py - ay) * dy) / l2) : 0;
    return Len(px - ax - t * dx, py - ay - t * dy);
}

// Signed distance to a rounded box: negative inside, zero on the edge. The radius is capped at
// half the shorter side, so w = 10, h = 4, r = 5 uses r = 2 and gives a capsule; r = 0 gives a
// plain rectangle's distance.
float RoundRectDist(float px, float py, float x, float y, float w, float h, float r) {
    float hw = w * 0.5f, hh = h * 0.5f;
    r = std::min(r, std::min(hw, hh));
    float qx = std::fabs(px - (x + hw)) - (hw - r);
    float qy = std::fabs(py - (y + hh)) - (hh - r);
    return Len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// px, py are relative to the centre. A circle gets the exact distance; otherwise k0 (k0 - 1) / k1
// estimates it, scaling the implicit function by its gradient, which is close near the edge where
// coverage is decided.
float EllipseDist(float px, float py, float rx, float ry) {
    if (std::fabs(rx - ry) < 1e-4f)
        return Len(px, py) - rx;
    float k0 = Len(px / rx, py / ry);
    float k1 = Len(px / (rx * rx), py / (ry * ry));
    // k1 vanishes only at the centre, where the estimate would divide by zero; the centre is deep
    // inside, so minus the smaller radius stands in.
    if (k1 < 1e-6f)
        return -std::min(rx, ry);
    return k0 * (k0 - 1.0f) / k1;
}

// The magnitude is the distance to the nearest edge; the sign comes from an even-odd count of
// crossings on a ray to the right, so where a self-crossing polygon overlaps itself the area
// counts as outside. j starts at the last vertex so the closing edge is included.
float PolygonDist(const std::vector<Vec2>& v, float px, float py) {
    size_t n = v.size();
    float d = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        d = std::min(d, SegDist(px, py, v[j].x, v[j].y, v[i].x, v[i].y));
        bool c1 = v[i].y > py, c2 = v[j].y > py;
        if (c1 != c2) {
            // c1 != c2 means the edge crosses the ray's line and is not horizontal, so this
            // division is never by zero.
            float xi = v[j].x + (py - v[j].y) * (v[i].x - v[j].x) / (v[i].y - v[j].y);
            if (px < xi)
                inside = !inside;
        }
    }
    return inside ? -d : d;
}

}  // namespace

// --- colours ---------------------------------------------------------------------------------

Rgba Mix(Rgba a, Rgba b, float t) {
    // Interpolates straight channels, alpha included; t outside 0..1 is not clamped and
    // extrapolates.
    return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
}
Rgba WithAlpha(Rgba c, float a) {
    return Rgba{c.r, c.g, c.b, a};
}
Rgba Scale(Rgba c, float k) {
    // Only r, g and b are scaled and clamped; alpha is kept as it was.
    return Rgba{Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), c.a};
}
Rgba Lighten(Rgba c, float t) {
    return Mix(c, Rgba{1, 1, 1, c.a}, t);
}
Rgba Darken(Rgba c, float t) {
    return Mix(c, Rgba{0, 0, 0, c.a}, t);
}

Paint Paint::Linear(Vec2 p0, Vec2 p1, Rgba c0, Rgba c1) {
    Paint p;
    p.kind = LINEAR;
    p.p0 = p0;
    p.p1 = p1;
    // Two stops at positions 0 and 1; Stop can add up to two more.
    p.stops = 2;
    p.pos[0] = 0;
    p.col[0] = c0;
    p.pos[1] = 1;
    p.col[1] = c1;
    return p;
}

Paint Paint::Radial(Vec2 centre, float radius, Rgba inner, Rgba outer) {
    Paint p;
    p.kind = RADIAL;
    p.p0 = centre;
    p.radius = radius;
    p.stops = 2;
    p.pos[0] = 0;
    p.col[0] = inner;
    p.pos[1] = 1;
    p.col[1] = outer;
    return p;
}

Paint& Paint::Stop(float position, Rgba c) {
    if (stops < 4) {
        // Keep the stops sorted by position.
        int i = stops++;
        // Shifts larger positions up one place, as in an insertion sort, so a stop at a position
        // already present goes after the earlier one. Once four stops exist further calls change
        // nothing.
        while (i > 0 && pos[i - 1] > position) {
            pos[i] = pos[i - 1];
            col[i] = col[i - 1];
            --i;
        }
        pos[i] = position;
        col[i] = c;
    }
    return *this;
}

// Finds t along the gradient, clamps it to 0..1 and blends the two stops around it. LINEAR
// projects onto p0-p1 (p0 gives 0, p1 gives 1); RADIAL divides the distance from p0 by the radius.
// Example: stops 0 red, 0.5 white, 1 blue at t = 0.75 fall between white and blue with span 0.5,
// giving them mixed half and half.
Rgba Paint::At(float x, float y) const {
    if (kind == SOLID || stops == 1)
        return col[0];
    float t;
    if (kind == LINEAR) {
        float dx = p1.x - p0.x, dy = p1.y - p0.y;
        float l2 = dx * dx + dy * dy;
        t = l2 > 0 ? ((x - p0.x) * dx + (y - p0.y) * dy) / l2 : 0;
    } else {
        t = Len(x - p0.x, y - p0.y) / std::max(radius, 1e-6f);
    }
    t = Clamp01(t);
    if (t <= pos[0])
        return col[0];
    for (int i = 1; i < stops; ++i) {
        if (t <= pos[i]) {
            // Two stops at one position give a zero span; the later colour is taken, so the
            // gradient jumps there.
            float span = pos[i] - pos[i - 1];
            return Mix(col[i - 1], col[i], span > 0 ? (t - pos[i - 1]) / span : 1);
        }
    }
    return col[stops - 1];
}

// --- transform ---------------------------------------------------------------------------------

float Xform::Scale() const {
    // a and b are s cos θ and s sin θ, so their length is the uniform scale s.
    return Len(a, b);
}
Vec2 Xform::Apply(Vec2 p) const {
    return Vec2{a * p.x - b * p.y + tx, b * p.x + a * p.y + ty};
}
Vec2 Xform::Inverse(Vec2 p) const {
    // Removes the translation, rotates back by the conjugate and divides by s², which undoes both
    // the rotation and the scale.
    float s2 = a * a + b * b;
    float x = p.x - tx, y = p.y - ty;
    return Vec2{(a * x + b * y) / s2, (-b * x + a * y) / s2};
}

// --- canvas ------------------------------------------------------------------------------------

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * h * 4, 0.0f) {
    // Pixels start as all zeros, transparent black; the clip starts as the whole canvas.
    ResetClip();
}

Rgba Canvas::Get(int x, int y) const {
    const float* p = Px(x, y);
    // Pixels are stored premultiplied, so colour is divided by alpha; a fully transparent pixel
    // has no colour and reads as transparent black.
    if (p[3] <= 0)
        return Rgba{0, 0, 0, 0};
    return Rgba{p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void Canvas::Save() {
    stack_.push_back(Saved{xf_, cx0_, cy0_, cx1_, cy1_});
}
void Canvas::Restore() {
    // A Restore with nothing saved does nothing.
    if (stack_.empty())
        return;
    Saved s = stack_.back();
    stack_.pop_back();
    xf_ = s.xf;
    cx0_ = s.cx0;
    cy0_ = s.cy0;
    cx1_ = s.cx1;
    cy1_ = s.cy1;
}
void Canvas::Translate(float x, float y) {
    // The offset is in local units: it passes through the current rotation and scale before it
    // moves the origin.
    Vec2 p = xf_.Apply(Vec2{x, y});
    xf_.tx = p.x;
    xf_.ty = p.y;
}
void Canvas::Rotate(float r) {
    float c = std::cos(r), s = std::sin(r);
    // Multiplies (a + ib) by (cos r + i sin r), composing the new rotation about the current local
    // origin.
    float a = xf_.a * c - xf_.b * s, b = xf_.b * c + xf_.a * s;
    xf_.a = a;
    xf_.b = b;
}
void Canvas::ScaleBy(float s) {
    // The translation is left alone, so scaling is about the current local origin.
    xf_.a *= s;
    xf_.b *= s;
}
void Canvas::SetClip(int x, int y, int w, int h) {
    // Intersects with the current clip as well as the canvas, so nested clips can only shrink. An
    // empty intersection collapses to a zero-size clip, never an inverted one.
    cx0_ = std::max(std::max(x, 0), cx0_);
    cy0_ = std::max(std::max(y, 0), cy0_);
    cx1_ = std::min(std::min(x + w, w_), cx1_);
    cy1_ = std::min(std::min(y + h, h_), cy1_);
    if (cx1_ < cx0_)
        cx1_ = cx0_;
    if (cy1_ < cy0_)
        cy1_ = cy0_;
}
void Canvas::ResetClip() {
    // Goes back to the whole canvas whatever Save holds; Restore is what brings back a saved clip.
    cx0_ = cy0_ = 0;
    cx1_ = w_;
    cy1_ = h_;
}

void Canvas::Plot(int x, int y, Rgba c, float cov, Blend mode) {
    // The clip test is in canvas pixels, after the transform.
    if (x < cx0_ || y < cy0_ || x >= cx1_ || y >= cy1_ || cov <= 0)
        return;
    float* d = Px(x, y);
    float sa = Clamp01(c.a) * Clamp01(cov);
    if (sa <= 0)
        return;
    switch (mode) {
        case Blend::NORMAL: {
            // Source-over on premultiplied pixels: the source is premultiplied here by sa and the
            // destination is weighted by 1 - sa. Example: white at sa = 0.25 over opaque black
            // gives 0.25 in each colour channel and alpha 1.
            float k = 1 - sa;
            d[0] = c.r * sa + d[0] * k;
            d[1] = c.g * sa + d[1] * k;
            d[2] = c.b * sa + d[2] * k;
            d[3] = sa + d[3] * k;
            break;
        }
        case Blend::ADD:
            // Adds premultiplied light, each channel capped at 1, so overlapping glows saturate.
            d[0] = std::min(1.0f, d[0] + c.r * sa);
            d[1] = std::min(1.0f, d[1] + c.g * sa);
            d[2] = std::min(1.0f, d[2] + c.b * sa);
            d[3] = std::min(1.0f, d[3] + sa);
            break;
        case Blend::MULTIPLY:
            // Each channel's factor runs from 1 at no coverage to the colour at full coverage;
            // alpha is not changed.
            d[0] *= 1 - sa + c.r * sa;
            d[1] *= 1 - sa + c.g * sa;
            d[2] *= 1 - sa + c.b * sa;
            break;
        case Blend::ERASE:
            // Removes a fraction sa of every channel, alpha included, so full coverage leaves
            // transparent black.
            for (int i = 0; i < 4; ++i)
                d[i] *= 1 - sa;
            break;
    }
}

void Canvas::Clear(Rgba c) {
    for (size_t i = 0; i < px_.size(); i += 4) {
        // Stores c premultiplied, as every pixel is held.
        px_[i] = c.r * c.a;
        px_[i + 1] = c.g * c.a;
        px_[i + 2] = c.b * c.a;
        px_[i + 3] = c.a;
    }
}

void Canvas::Bounds(float x0, float y0, float x1, float y1, int& bx0, int& by0, int& bx1,
                    int& by1) const {
    // Transforms the four corners of the local box and takes their extent, so a rotated shape's
    // box still covers it. The -1 and +2 margins allow for rounding and the anti-aliased fringe;
    // the result is cut to the clip and is half open.
    Vec2 c[4] = {xf_.Apply({x0, y0}), xf_.Apply({x1, y0}), xf_.Apply({x0, y1}),
                 xf_.Apply({x1, y1})};
    float mnx = c[0].x, mxx = c[0].x, mny = c[0].y, mxy = c[0].y;
    for (auto& p : c) {
        mnx = std::min(mnx, p.x);
        mxx = std::max(mxx, p.x);
        mny = std::min(mny, p.y);
        mxy = std::max(mxy, p.y);
    }
    bx0 = std::max(cx0_, int(std::floor(mnx)) - 1);
    by0 = std::max(cy0_, int(std::floor(mny)) - 1);
    bx1 = std::min(cx1_, int(std::ceil(mxx)) + 2);
    by1 = std::min(cy1_, int(std::ceil(mxy)) + 2);
}

// Runs cov(localX, localY) -> signed distance in local units over the shape's box.
template <class Cov>
void Canvas::Shape(float x0, float y0, float x1, float y1, const Paint& p, Blend mode, Cov cov) {
    int bx0, by0, bx1, by1;
    // The extra unit on each side leaves room for the half-pixel fringe outside the edge.
    Bounds(x0 - 1, y0 - 1, x1 + 1, y1 + 1, bx0, by0, bx1, by1);
    float s = xf_.Scale();
    for (int y = by0; y < by1; ++y) {
        for (int x = bx0; x < bx1; ++x) {
            // Each pixel centre is mapped back to local space, so the distance function and the
            // paint both work in the shape's own units.
            Vec2 l = xf_.Inverse(Vec2{x + 0.5f, y + 0.5f});
            // Multiplying by the scale turns the local distance into pixels, so edges stay one
            // pixel soft at any zoom.
            float d = cov(l.x, l.y) * s;
            // Coverage ramps across one pixel centred on the edge: a centre 0.5 px inside gets 1,
            // one on the edge 0.5, one 0.25 px outside 0.25.
            float c = Clamp01(0.5f - d);
            if (c > 0)
                Plot(x, y, p.At(l.x, l.y), c, mode);
        }
    }
}

void Canvas::Fill(const Paint& p, Blend mode) {
    // Covers every pixel of the clip at full coverage; the paint is read in local coordinates, so
    // gradients follow the transform.
    for (int y = cy0_; y < cy1_; ++y)
        for (int x = cx0_; x < cx1_; ++x) {
            Vec2 l = xf_.Inverse(Vec2{x + 0.5f, y + 0.5f});
            Plot(x, y, p.At(l.x, l.y), 1, mode);
        }
}

void Canvas::FillRect(float x, float y, float w, float h, const Paint& p, Blend mode) {
    // Radius 0 gives square corners; going through FillRoundRect means plain rectangles are noted
    // in the layout as well.
    FillRoundRect(x, y, w, h, 0, p, mode);
}

void Canvas::FillRoundRect(float x, float y, float w, float h, float r, const Paint& p,
                           Blend mode) {
    Shape(x, y, x + w, y + h, p, mode,
          [&](float px, float py) { return RoundRectDist(px, py, x, y, w, h, r); });
    // Only fills in NORMAL blend are noted; in this file no other filled shape notes anything.
    if (RecordingLayout() && mode == Blend::NORMAL)
        LayFill(x, y, x + w, y + h, p);
}

void Canvas::FillCircle(float cx, float cy, float r, const Paint& p, Blend mode) {
    Shape(cx - r, cy - r, cx + r, cy + r, p, mode,
          [&](float px, float py) { return Len(px - cx, py - cy) - r; });
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, const Paint& p, Blend mode) {
    Shape(cx - rx, cy - ry, cx + rx, cy + ry, p, mode,
          [&](float px, float py) { return EllipseDist(px - cx, py - cy, rx, ry); });
}

void Canvas::FillPolygon(const std::vector<Vec2>& pts, const Paint& p, Blend mode) {
    // Fewer than three points enclose no area, and PolygonDist's wrap-around needs at least one
    // edge.
    if (pts.size() < 3)
        return;
    float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (auto& v : pts) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    Shape(x0, y0, x1, y1, p, mode, [&](float px, float py) { return PolygonDist(pts, px, py); });
}

void Canvas::Line(float x0, float y0, float x1, float y1, float width, const Paint& p, Blend mode) {
    float h = width * 0.5f;
    Shape(std::min(x0, x1) - h, std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h, p,
          mode, [&](float px, float py) { return SegDist(px, py, x0, y0, x1, y1) - h; });
}

void Canvas::Polyline(const std::vector<Vec2>& pts, float width, const Paint& p, bool closed,
                      Blend mode) {
    if (pts.size() < 2)
        return;
    float h = width * 0.5f;
    float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (auto& v : pts) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    size_t n = pts.size();
    // Taking the minimum over all segments merges them into one shape, so each pixel is plotted
    // once and the joints do not darken where segments overlap.
    Shape(x0 - h, y0 - h, x1 + h, y1 + h, p, mode, [&](float px, float py) {
        float d = 1e30f;
        for (size_t i = 0; i + 1 < n; ++i)
            d = std::min(d, SegDist(px, py, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y));
        if (closed)
            d = std::min(d, SegDist(px, py, pts[n - 1].x, pts[n - 1].y, pts[0].x, pts[0].y));
        return d - h;
    });
}

void Canvas::StrokeRect(float x, float y, float w, float h, float width, const Paint& p,
                        Blend mode) {
    StrokeRoundRect(x, y, w, h, 0, width, p, mode);
}

void Canvas::StrokeRoundRect(float x, float y, float w, float h, float r, float width,
                             const Paint& p, Blend mode) {
    float hw = width * 0.5f;
    // The absolute distance is zero on the edge and grows both ways, so subtracting half the width
    // leaves a band centred on the edge.
    Shape(x - hw, y - hw, x + w + hw, y + h + hw, p, mode,
          [&](float px, float py) { return std::fabs(RoundRectDist(px, py, x, y, w, h, r)) - hw; });
}

void Canvas::StrokeCircle(float cx, float cy, float r, float width, const Paint& p, Blend mode) {
    float hw = width * 0.5f;
    Shape(cx - r - hw, cy - r - hw, cx + r + hw, cy + r + hw, p, mode,
          [&](float px, float py) { return std::fabs(Len(px - cx, py - cy) - r) - hw; });
}

void Canvas::StrokeEllipse(float cx, float cy, float rx, float ry, float width, const Paint& p,
                           Blend mode) {
    float hw = width * 0.5f;
    Shape(cx - rx - hw, cy - ry - hw, cx + rx + hw, cy + ry + hw, p, mode, [&](float px, float py) {
        return std::fabs(EllipseDist(px - cx, py - cy, rx, ry)) - hw;
    });
}

void Canvas::StrokePolygon(const std::vector<Vec2>& pts, float width, const Paint& p, Blend mode) {
    Polyline(pts, width, p, true, mode);
}

void Canvas::Arc(float cx, float cy, float r, float a0, float a1, float width, const Paint& p,
                 Blend mode) {
    float hw = width * 0.5f;
    // After the swap the sweep always runs clockwise from the smaller angle; a span of 2π or more
    // reaches every angle and draws the whole ring.
    if (a1 < a0)
        std::swap(a0, a1);
    const float twoPi = 6.28318531f;
    // The end points use the same convention as the sweep: angle 0 points up (smaller y), and
    // angles grow clockwise.
    float ex0 = cx + std::sin(a0) * r, ey0 = cy - std::cos(a0) * r;
    float ex1 = cx + std::sin(a1) * r, ey1 = cy - std::cos(a1) * r;
    Shape(cx - r - hw, cy - r - hw, cx + r + hw, cy + r + hw, p, mode, [&](float px, float py) {
        // atan2(dx, -dy) measures from straight up, clockwise, to match a0 and a1.
        float a = std::atan2(px - cx, -(py - cy));
        // Bring the angle into [a0, a0 + 2 pi).
        while (a < a0)
            a += twoPi;
        while (a >= a0 + twoPi)
            a -= twoPi;
        // Example: a0 = 0, a1 = π/2 is the quarter from top to right. A point to the left has
        // angle -π/2, which becomes 3π/2, beyond a1, so it takes the distance to the nearer end
        // point.
        if (a <= a1)
            return std::fabs(Len(px - cx, py - cy) - r) - hw;
        // Round ends past either end of the arc.
        return std::min(Len(px - ex0, py - ey0), Len(px - ex1, py - ey1)) - hw;
    });
}

void Canvas::Glow(float cx, float cy, float r, Rgba c, Blend mode) {
    int bx0, by0, bx1, by1;
    Bounds(cx - r, cy - r, cx + r, cy + r, bx0, by0, bx1, by1);
    for (int y = by0; y < by1; ++y)
        for (int x = bx0; x < bx1; ++x) {
            Vec2 l = xf_.Inverse(Vec2{x + 0.5f, y + 0.5f});
            // t runs from 1 at the centre to 0 at r in local units. The smoothstep t²(3 − 2t)
            // gives coverage with no hard rim: half way out, t = 0.5, coverage is 0.5.
            float t = 1 - Len(l.x - cx, l.y - cy) / r;
            if (t > 0)
                Plot(x, y, c, t * t * (3 - 2 * t), mode);
        }
}

void Canvas::Blur(float radius) {
    // Radii too small to show are skipped, and so are empty canvases.
    if (radius <= 0.3f || w_ == 0 || h_ == 0)
        return;
    // Three box passes of half-width k approximate a Gaussian of sigma = radius / 2.
    float sigma = radius * 0.5f;
    // k is the box half-width whose three passes give about this sigma. Example: radius 4 gives
    // sigma 2, sqrt(17) ≈ 4.12 and (4.12 − 1)/2 ≈ 1.56, which rounds to 2, a box five pixels wide.
    // k is never below 1.
    int k = std::max(1, int(std::lround((std::sqrt(4.0f * sigma * sigma + 1.0f) - 1.0f) * 0.5f)));
    std::vector<float> line(size_t(std::max(w_, h_)) * 4), out(line.size());
    // Blurs one row (stride 4) or one column (stride one row) in place. The pixels are first
    // copied to line, because the running sum must read the unblurred values while the results are
    // written.
    auto pass = [&](int n, float* base, size_t stride) {
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 4; ++c)
                line[size_t(i) * 4 + c] = base[size_t(i) * stride + c];
        for (int c = 0; c < 4; ++c) {
            // Pixels beyond the ends count as transparent, and the sum is always divided by the
            // full box width, so content fades towards the canvas edges.
            float sum = 0;
            for (int i = -k; i <= k; ++i)
                if (i >= 0 && i < n)
                    sum += line[size_t(i) * 4 + c];
            // A running sum: each step adds the pixel entering the window and drops the one
            // leaving it, so the cost does not grow with k.
            for (int i = 0; i < n; ++i) {
                out[size_t(i) * 4 + c] = sum / float(2 * k + 1);
                int add = i + k + 1, sub = i - k;
                if (add < n)
                    sum += line[size_t(add) * 4 + c];
                if (sub >= 0)
                    sum -= line[size_t(sub) * 4 + c];
            }
        }
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 4; ++c)
                base[size_t(i) * stride + c] = out[size_t(i) * 4 + c];
    };
    for (int it = 0; it < 3; ++it) {
        for (int y = 0; y < h_; ++y)
            pass(w_, Px(0, y), 4);
        for (int x = 0; x < w_; ++x)
            pass(h_, Px(x, 0), size_t(w_) * 4);
    }
}

void Canvas::Tint(Rgba c) {
    for (size_t i = 0; i < px_.size(); i += 4) {
        float a = px_[i + 3];
        // c.a is ignored: each pixel takes c premultiplied by its own alpha.
        px_[i] = c.r * a;
        px_[i + 1] = c.g * a;
        px_[i + 2] = c.b * a;
    }
}

void Canvas::MultiplyAlpha(float k) {
    // Scaling all four premultiplied channels fades a pixel without changing its straight colour.
    for (float& v : px_)
        v *= k;
}

void Canvas::Draw(const Canvas& src, int x, int y, float opacity, Blend mode) {
    // Only the transform's translation applies, rounded to whole pixels; rotation and scale are
    // ignored here, and DrawTransformed is the call that honours them.
    x += int(std::lround(xf_.tx));
    y += int(std::lround(xf_.ty));
    if (RecordingLayout() && mode == Blend::NORMAL)
        LayPicture(src, Xform{1, 0, float(x), float(y)}, opacity);
    // The overlap of src's rectangle with the clip; the parts of src outside it are skipped.
    int x0 = std::max(cx0_, x), y0 = std::max(cy0_, y);
    int x1 = std::min(cx1_, x + src.w_), y1 = std::min(cy1_, y + src.h_);
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) {
            const float* s = src.Px(i - x, j - y);
            float a = s[3] * opacity;
            if (a <= 0)
                continue;
            // src is premultiplied, so NORMAL composites it directly. Other modes turn it back
            // into straight colour and pass a to Plot as coverage.
            if (mode == Blend::NORMAL) {
                float* d = Px(i, j);
                float k = 1 - a;
                d[0] = s[0] * opacity + d[0] * k;
                d[1] = s[1] * opacity + d[1] * k;
                d[2] = s[2] * opacity + d[2] * k;
                d[3] = a + d[3] * k;
            } else {
                Plot(i, j, Rgba{s[0] / s[3], s[1] / s[3], s[2] / s[3], 1}, a, mode);
            }
        }
}

void Canvas::DrawTransformed(const Canvas& src, float x, float y, float ax, float ay, float opacity,
                             Blend mode) {
    if (RecordingLayout() && mode == Blend::NORMAL) {
        // The note places src's own (0, 0), which sits at local (x − ax, y − ay).
        const Vec2 at = xf_.Apply({x - ax, y - ay});
        LayPicture(src, Xform{xf_.a, xf_.b, at.x, at.y}, opacity);
    }
    int bx0, by0, bx1, by1;
    float lx0 = x - ax, ly0 = y - ay;
    Bounds(lx0, ly0, lx0 + src.w_, ly0 + src.h_, bx0, by0, bx1, by1);
    for (int j = by0; j < by1; ++j)
        for (int i = bx0; i < bx1; ++i) {
            Vec2 l = xf_.Inverse(Vec2{i + 0.5f, j + 0.5f});
            // Turns the local point into src pixel coordinates, less half a pixel, so that integer
            // results fall on src pixel centres.
            float sx = l.x - lx0 - 0.5f, sy = l.y - ly0 - 0.5f;
            int ix = int(std::floor(sx)), iy = int(std::floor(sy));
            float fx = sx - ix, fy = sy - iy;
            float acc[4] = {0, 0, 0, 0};
            // Bilinear sampling: the bits of q pick the right and the lower neighbour. Neighbours
            // outside src add nothing, so the picture's border fades over about one pixel.
            // Example: sx = 2.25 weighs columns 2 and 3 by 0.75 and 0.25.
            for (int q = 0; q < 4; ++q) {
                int px = ix + (q & 1), py = iy + (q >> 1);
                if (px < 0 || py < 0 || px >= src.w_ || py >= src.h_)
                    continue;
                float wgt = ((q & 1) ? fx : 1 - fx) * ((q >> 1) ? fy : 1 - fy);
                const float* s = src.Px(px, py);
                for (int c = 0; c < 4; ++c)
                    acc[c] += s[c] * wgt;
            }
            // acc holds premultiplied sums: dividing its colour by acc[3] gives straight colour
            // back, and acc[3] times opacity becomes Plot's coverage.
            float a = acc[3] * opacity;
            if (a <= 1e-5f)
                continue;
            Plot(i, j, Rgba{acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], 1}, a, mode);
        }
}

void Canvas::DrawSoftSilhouette(const Canvas& src, int x, int y, float blur, Rgba c, Blend mode) {
    // The padding gives the blur room to spread past src's edges; blur 4 pads 8 pixels on each
    // side. Drawing back at (x − pad, y − pad) keeps the silhouette aligned with src.
    int pad = int(std::ceil(blur * 1.5f)) + 2;
    Canvas s(src.w_ + 2 * pad, src.h_ + 2 * pad);
    // The scratch canvas is unlaid, so copying src into it adds no layout note.
    s.SetUnlaid();
    s.Draw(src, pad, pad);
    s.Blur(blur);
    // Tint keeps the blurred alpha at full-strength colour; c's own alpha is applied as the
    // opacity of the final draw.
    s.Tint(Rgba{c.r, c.g, c.b, 1});
    Draw(s, x - pad, y - pad, c.a, mode);
}

void Canvas::DrawWithShadow(const Canvas& src, int x, int y, int dx, int dy, float blur, Rgba c) {
    // The shadow is drawn first so that src is composited on top of it.
    DrawSoftSilhouette(src, x + dx, y + dy, blur, c);
    Draw(src, x, y);
}

void Canvas::MaskBy(const Canvas& mask) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // Pixels beyond the mask's size are cleared. Only the mask's alpha is used, and
            // transform and clip are ignored.
            float m = (x < mask.w_ && y < mask.h_) ? mask.Px(x, y)[3] : 0;
            float* d = Px(x, y);
            for (int c = 0; c < 4; ++c)
                d[c] *= m;
        }
}

void Canvas::NoiseShade(float scale, float amount, uint32_t seed, int octaves) {
    for (int y = cy0_; y < cy1_; ++y)
        for (int x = cx0_; x < cx1_; ++x) {
            Vec2 l = xf_.Inverse(Vec2{x + 0.5f, y + 0.5f});
            // Noise is sampled in local coordinates, so the pattern moves and scales with the
            // transform; scale is the lattice spacing in local units.
            float n = Fbm(l.x / scale, l.y / scale, seed, octaves);
            // Fbm lies in 0..1, so k runs from 1 − amount to 1 + amount.
            float k = 1 + amount * (2 * n - 1);
            float* d = Px(x, y);
            // Each colour channel is clamped between 0 and the pixel's alpha, so the result stays
            // a valid premultiplied value.
            for (int c = 0; c < 3; ++c)
                d[c] = std::min(d[3], std::max(0.0f, d[c] * k));
        }
}
