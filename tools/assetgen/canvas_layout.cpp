// The layout a canvas notes while it is drawn, when recording is on: where each text's ink
// lies, where the pictures drawn into it show, and where its rules and frame edges run.
#include <algorithm>
#include <atomic>
#include <cmath>

#include "canvas.h"

namespace {

std::atomic<bool> recording{false};

// The part of a picture's alpha that counts as drawn (anti-aliased fringes do not).
constexpr float INK_ALPHA = 0.25f;
// A filled rectangle this thin (or thinner) across one side is a rule or a frame edge.
constexpr float RULE_THICKNESS = 3;
// A rule counts from this opacity on; a plate hides what lies under it from this one on.
constexpr float RULE_ALPHA = 0.5f;
constexpr float PLATE_ALPHA = 0.85f;

// The bounds of the drawn pixels of a picture (none: an empty box).
LaidOut InkOf(const Canvas& c) {
    int x0 = c.Width(), y0 = c.Height(), x1 = 0, y1 = 0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (c.Px(x, y)[3] > INK_ALPHA) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1);
                y1 = std::max(y1, y + 1);
            }
    LaidOut b;
    if (x1 > x0) {
        b.x0 = float(x0);
        b.y0 = float(y0);
        b.x1 = float(x1);
        b.y1 = float(y1);
    }
    return b;
}

// The bounding box of a box carried through a transform.
void Carry(const Xform& t, LaidOut& b) {
    const Vec2 c[4] = {t.Apply({b.x0, b.y0}), t.Apply({b.x1, b.y0}), t.Apply({b.x0, b.y1}),
                       t.Apply({b.x1, b.y1})};
    b.x0 = b.x1 = c[0].x;
    b.y0 = b.y1 = c[0].y;
    for (const Vec2& p : c) {
        b.x0 = std::min(b.x0, p.x);
        b.x1 = std::max(b.x1, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.y1 = std::max(b.y1, p.y);
    }
}

}  // namespace

void RecordLayout(bool on) {
    recording = on;
}

bool RecordingLayout() {
    return recording;
}

void Canvas::LayText(const std::string& utf8, const Canvas& mask, int x, int y, Face face,
                     int size) {
    LaidOut t = InkOf(mask);
    t.kind = LaidOut::TEXT;
    t.text = utf8;
    t.face = face;
    t.size = size;
    if (!t.Empty()) {
        t.x0 += float(x);
        t.x1 += float(x);
        t.y0 += float(y);
        t.y1 += float(y);
        t.cut =
            t.x0 < float(cx0_) || t.y0 < float(cy0_) || t.x1 > float(cx1_) || t.y1 > float(cy1_);
    }
    laid_.push_back(t);
}

void Canvas::LayPicture(const Canvas& src, const Xform& place, float opacity) {
    if (src.unlaid_ || opacity < RULE_ALPHA)
        return;
    LaidOut p = InkOf(src);
    if (p.Empty())
        return;
    Carry(place, p);
    p.kind = LaidOut::PICTURE;
    p.x0 = std::max(p.x0, float(cx0_));
    p.y0 = std::max(p.y0, float(cy0_));
    p.x1 = std::min(p.x1, float(cx1_));
    p.y1 = std::min(p.y1, float(cy1_));
    if (!p.Empty())
        laid_.push_back(p);
}

void Canvas::LayFill(float x0, float y0, float x1, float y1, const Paint& paint) {
    const float alpha = paint.At((x0 + x1) * 0.5f, (y0 + y1) * 0.5f).a;
    if (alpha < RULE_ALPHA)
        return;
    LaidOut f;
    f.x0 = x0;
    f.y0 = y0;
    f.x1 = x1;
    f.y1 = y1;
    Carry(xf_, f);
    f.x0 = std::max(f.x0, float(cx0_));
    f.y0 = std::max(f.y0, float(cy0_));
    f.x1 = std::min(f.x1, float(cx1_));
    f.y1 = std::min(f.y1, float(cy1_));
    if (f.Empty())
        return;
    if (f.x1 - f.x0 <= RULE_THICKNESS || f.y1 - f.y0 <= RULE_THICKNESS) {
        f.kind = LaidOut::RULE;
        laid_.push_back(f);
        return;
    }
    if (alpha < PLATE_ALPHA)
        return;
    // An opaque plate across a picture hides the part of it that it covers.
    for (LaidOut& p : laid_) {
        if (p.kind != LaidOut::PICTURE)
            continue;
        const bool across = f.x0 <= p.x0 && f.x1 >= p.x1;
        const bool down = f.y0 <= p.y0 && f.y1 >= p.y1;
        if (across && f.y0 <= p.y0 && f.y1 > p.y0)
            p.y0 = std::min(f.y1, p.y1);
        else if (across && f.y1 >= p.y1 && f.y0 < p.y1)
            p.y1 = std::max(f.y0, p.y0);
        else if (down && f.x0 <= p.x0 && f.x1 > p.x0)
            p.x0 = std::min(f.x1, p.x1);
        else if (down && f.x1 >= p.x1 && f.x0 < p.x1)
            p.x1 = std::max(f.x0, p.x0);
    }
    laid_.erase(
        std::remove_if(laid_.begin(), laid_.end(),
                       [](const LaidOut& p) { return p.kind == LaidOut::PICTURE && p.Empty(); }),
        laid_.end());
}
