// The drawing vocabulary of the menu pictures: panels, frames, plates, backdrops and
// wrapped text, all on the shared canvas.
#include "menu_draw.h"

#include <cmath>

#include "images.h"
#include "palette.h"

// Sets only face, size, paint and alignment; every other field keeps TextStyle's own defaults,
// which Shadowed then overrides for the shadow.
TextStyle Style(Face face, int size, Rgba color, Align align) {
    TextStyle st;
    st.face = face;
    st.size = size;
    st.paint = color;
    st.align = align;
    return st;
}

TextStyle Shadowed(Face face, int size, Rgba color, Align align) {
    TextStyle st = Style(face, size, color, align);
    st.shadow = 2.5f;
    st.shadowOffset = {1.5f, 1.5f};
    st.shadowColor = Hex(0x000000, 0.85f);
    return st;
}

void Panel(Canvas& c, float x, float y, float w, float h, float alpha, Rgba rim) {
    // The cut corner is 20% of the shorter side, capped at 14: a 300 x 40 panel gets min(14, 8) =
    // 8, so small panels keep a proportionate cut.
    const float k = std::min(14.0f, std::min(w, h) * 0.2f);
    std::vector<Vec2> pts = {{x + k, y},         {x + w, y}, {x + w, y + h - k},
                             {x + w - k, y + h}, {x, y + h}, {x, y + k}};
    c.FillPolygon(pts, Paint::Linear({x, y}, {x, y + h}, WithAlpha(pal::SLATE_2, alpha),
                                     WithAlpha(pal::SLATE_0, alpha)));
    Outline(c, pts, 1.5f, rim, true);
    // A second, inner rim one step in gives the panel some depth.
    std::vector<Vec2> in = {{x + k + 2, y + 3},         {x + w - 3, y + 3},
                            {x + w - 3, y + h - k - 1}, {x + w - k - 1, y + h - 3},
                            {x + 3, y + h - 3},         {x + 3, y + k + 2}};
    Outline(c, in, 1.0f, WithAlpha(pal::SLATE_3, 0.8f), true);
}

void Frame(Canvas& c, float x, float y, float w, float h, float width, Rgba col) {
    const float hw = width * 0.5f;
    // The top and bottom bars run the full width plus one line width so they cover the corners.
    // The side bars span only the gap between them (h - width), so no corner is painted twice and
    // a translucent colour stays even. With width 4 the top bar covers y - 2 to y + 2 and the
    // sides start at y + 2.
    c.FillRect(x - hw, y - hw, w + width, width, col);
    c.FillRect(x - hw, y + h - hw, w + width, width, col);
    c.FillRect(x - hw, y + hw, width, h - width, col);
    c.FillRect(x + w - hw, y + hw, width, h - width, col);
}

void Outline(Canvas& c, const std::vector<Vec2>& pts, float width, Rgba col, bool closed) {
    // Fewer than two points draw nothing; the closing segment needs at least three points, so a
    // closed two-point outline is a single line.
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        c.Line(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, width, col);
    if (closed && pts.size() > 2)
        c.Line(pts.back().x, pts.back().y, pts[0].x, pts[0].y, width, col);
}

void Brackets(Canvas& c, float x, float y, float w, float h, float arm, float width, Rgba col) {
    // Each arm is inset by half the line width so the strokes lie wholly inside the rectangle.
    const float o = width * 0.5f;
    float x0 = x + o, y0 = y + o, x1 = x + w - o, y1 = y + h - o;
    c.Line(x0, y0, x0 + arm, y0, width, col);
    c.Line(x0, y0, x0, y0 + arm, width, col);
    c.Line(x1, y0, x1 - arm, y0, width, col);
    c.Line(x1, y0, x1, y0 + arm, width, col);
    c.Line(x0, y1, x0 + arm, y1, width, col);
    c.Line(x0, y1, x0, y1 - arm, width, col);
    c.Line(x1, y1, x1 - arm, y1, width, col);
    c.Line(x1, y1, x1, y1 - arm, width, col);
}

void HeaderStrip(Canvas& c, float x, float y, float w, const std::string& title,
                 const std::string& sub, Rgba accent) {
    c.FillRect(x, y, 8, 40, accent);
    c.FillRect(x + 12, y, 3, 40, WithAlpha(accent, 0.5f));
    TextStyle t = Shadowed(Face::CONDENSED, 34, pal::TEXT);
    t.tracking = 2;
    // The value DrawText returns is used as the title's width, to start the rule 14 pixels after
    // the title (26 + tw + 14 = 40 + tw).
    float tw = DrawText(c, title, x + 26, y - 2, t);
    if (!sub.empty()) {
        TextStyle s = Shadowed(Face::SANS_BOLD, 15, accent);
        s.tracking = 1;
        DrawText(c, sub, x + 26, y + 40, s);
    }
    float lx = x + 40 + tw;
    // When the title runs past the strip's right end, neither the rule nor the accent block at its
    // end is drawn.
    if (lx < x + w) {
        c.FillRect(lx, y + 19, x + w - lx, 2, WithAlpha(pal::STEEL, 0.8f));
        c.FillRect(x + w - 60, y + 17, 60, 6, WithAlpha(accent, 0.8f));
    }
}

void Plate(Canvas& c, float x, float y, float w, float h, float slant, Rgba top, Rgba bottom) {
    // The top edge starts slant pixels in and the bottom edge stops slant pixels short, so both
    // edges are w - slant long and the plate leans right.
    std::vector<Vec2> pts = {{x + slant, y}, {x + w, y}, {x + w - slant, y + h}, {x, y + h}};
    c.FillPolygon(pts, Paint::Linear({x, y}, {x, y + h}, top, bottom));
}

void ScanLines(Canvas& c, float alpha, int pitch) {
    // One 1-pixel dark row every pitch rows from the top, across the canvas's full width.
    for (int y = 0; y < c.Height(); y += pitch) {
        c.FillRect(0, float(y), float(c.Width()), 1, Hex(0x000000, alpha));
    }
}

void Grid(Canvas& c, float cell, Rgba col) {
    for (float x = 0; x < c.Width(); x += cell)
        c.FillRect(x, 0, 1, float(c.Height()), col);
    for (float y = 0; y < c.Height(); y += cell)
        c.FillRect(0, y, float(c.Width()), 1, col);
}

void Backdrop(Canvas& c, uint32_t seed, Rgba tint, Rgba glow) {
    const float W = float(c.Width()), H = float(c.Height());
    c.Fill(Paint::Linear({0, 0}, {0, H}, Mix(pal::SLATE_1, tint, 0.25f), pal::INK));
    // All randomness comes from one Rng drawn in a fixed order (five blobs, then six streaks), so
    // a seed always gives the same backdrop; adding or reordering a draw moves every later blob
    // and streak.
    Rng r(seed);
    for (int i = 0; i < 5; ++i) {
        float gx = r.Uniform(0, W), gy = r.Uniform(0, H * 0.8f);
        c.Glow(gx, gy, r.Uniform(H * 0.3f, H * 0.7f), WithAlpha(glow, r.Uniform(0.05f, 0.12f)));
    }
    Grid(c, 40, WithAlpha(pal::SLATE_3, 0.18f));
    // Diagonal light streaks.
    for (int i = 0; i < 6; ++i) {
        // Starting up to 200 pixels left of the canvas lets streaks enter from the left side; each
        // streak shifts 0.6 H to the left from top to bottom.
        float x0 = r.Uniform(-200, W);
        float w = r.Uniform(20, 120);
        std::vector<Vec2> p = {{x0, 0}, {x0 + w, 0}, {x0 + w - H * 0.6f, H}, {x0 - H * 0.6f, H}};
        c.FillPolygon(p, WithAlpha(glow, r.Uniform(0.015f, 0.04f)));
    }
    // The noise takes a seed derived from the backdrop's, so it repeats for a given seed as well.
    c.NoiseShade(180, 0.12f, seed * 7 + 1, 4);
    // Vignette.
    c.FillRect(
        0, 0, W, H,
        Paint::Radial({W * 0.5f, H * 0.5f}, W * 0.75f, Hex(0x000000, 0.0f), Hex(0x000000, 0.0f))
            .Stop(0.55f, Hex(0x000000, 0.0f))
            .Stop(1.0f, Hex(0x000000, 0.6f)));
}

void Stripes(Canvas& c, float x, float y, float w, float h, float pitch, Rgba col) {
    c.Save();
    // Clipping to the rectangle trims the stripes' slanted ends; Restore brings back the caller's
    // clip.
    c.SetClip(int(x), int(y), int(w), int(h));
    // Starting at -h covers the left corner, since each stripe's top is h pixels right of its
    // bottom; stripes are pitch wide with a pitch-wide gap.
    for (float s = -h; s < w; s += pitch * 2) {
        std::vector<Vec2> p = {
            {x + s, y + h}, {x + s + pitch, y + h}, {x + s + pitch + h, y}, {x + s + h, y}};
        c.FillPolygon(p, col);
    }
    c.Restore();
}

std::vector<std::string> CodePoints(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        // The sequence length comes from the lead byte alone; a truncated sequence at the end is
        // kept as the bytes left, since substr stops at the string's end.
        size_t n = b < 0x80 ? 1 : b < 0xe0 ? 2 : b < 0xf0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

namespace {

bool NoLineStart(const std::string& cp) {
    static const char* kList[] = {"。", "、", "」", "』", "）", "！", "？", "・", "ー", "…", "ッ",
                                  "っ", "々", "ャ", "ュ", "ョ", "ゃ", "ゅ", "ょ", ".",  ",", ")",
                                  "!",  "?",  ":",  ";",  "ァ", "ィ", "ゥ", "ェ", "ォ"};
    for (const char* k : kList) {
        if (cp == k)
            return true;
    }
    return false;
}

// Part of a Latin word: anything but a space or a line break below the CJK blocks
// (U+2E80), so curly quotes, apostrophes and dashes stay with their word.
bool IsLatin(const std::string& cp) {
    // Single bytes are ASCII; two-byte sequences all lie below U+0800 and so count as Latin;
    // three-byte ones are decoded and compared; four-byte ones never count. Example: U+2019
    // decodes to 0x2019, Latin; U+3042 does not.
    if (cp.size() == 1)
        return cp[0] != ' ' && cp[0] != '\n';
    if (cp.size() == 2)
        return true;
    if (cp.size() == 3) {
        unsigned cpv = (unsigned(cp[0]) & 0x0f) << 12 | (unsigned(cp[1]) & 0x3f) << 6 |
                       (unsigned(cp[2]) & 0x3f);
        return cpv < 0x2e80;
    }
    return false;
}

// True when the line is one Latin word (no space inside, nothing but Latin letters).
bool OneLatinWord(const std::string& line) {
    std::vector<std::string> cps = CodePoints(line);
    if (cps.empty())
        return false;
    for (const std::string& cp : cps)
        if (!IsLatin(cp))
            return false;
    return true;
}

// A paragraph broken over several lines does not end on one word alone: the last word of
// the line before moves down to join it, when the two fit the width together.
void KeepLastLineCompany(std::vector<std::string>& lines, size_t first, float maxW,
                         const TextStyle& st) {
    // first is the index of the paragraph's first line, so the paragraph needs at least two lines
    // here and a word is never pulled across an explicit line break.
    if (lines.size() < first + 2 || !OneLatinWord(lines.back()))
        return;
    std::string& prev = lines[lines.size() - 2];
    size_t end = prev.find_last_not_of(' ');
    if (end == std::string::npos)
        return;
    size_t space = prev.rfind(' ', end);
    // The space must have a word before it, so a line holding a single word is never emptied.
    if (space == std::string::npos || prev.find_last_not_of(' ', space) == std::string::npos)
        return;
    // Example: lines "the quick brown" and "fox" give "brown fox"; if it fits, the line before
    // becomes "the quick ", whose trailing space stays but draws nothing.
    std::string last = prev.substr(space + 1, end - space) + " " + lines.back();
    if (MeasureText(last, st).x > maxW)
        return;
    prev.erase(space + 1);
    lines.back() = last;
}

}  // namespace

std::vector<std::string> WrapText(const std::string& utf8, float maxW, const TextStyle& st) {
    std::vector<std::string> lines;
    std::vector<std::string> cps = CodePoints(utf8);
    std::string line;
    // paragraph holds the index of the first line after the last explicit break, so each break
    // closes its paragraph and fixes its last line before the next begins; "\n\n" pushes an empty
    // line.
    size_t i = 0, paragraph = 0;
    while (i < cps.size()) {
        if (cps[i] == "\n") {
            lines.push_back(line);
            KeepLastLineCompany(lines, paragraph, maxW, st);
            paragraph = lines.size();
            line.clear();
            ++i;
            continue;
        }
        // A Latin word moves as one piece; other characters one at a time.
        size_t j = i + 1;
        // Spaces are not Latin, so each space is a piece of its own and Latin words break only at
        // spaces.
        if (IsLatin(cps[i])) {
            while (j < cps.size() && IsLatin(cps[j]))
                ++j;
        }
        std::string piece;
        for (size_t k = i; k < j; ++k)
            piece += cps[k];
        // Keep closing punctuation with the character before it.
        while (j < cps.size() && NoLineStart(cps[j]))
            piece += cps[j++];
        std::string trial = line + piece;
        // An empty line always takes the piece, so a word wider than maxW overflows on its own
        // line instead of looping. A space that would start the new line is dropped.
        if (!line.empty() && MeasureText(trial, st).x > maxW) {
            lines.push_back(line);
            line = piece == " " ? std::string() : piece;
        } else {
            line = trial;
        }
        i = j;
    }
    // A trailing "\n" leaves line empty, so it adds no empty last line.
    if (!line.empty()) {
        lines.push_back(line);
        KeepLastLineCompany(lines, paragraph, maxW, st);
    }
    return lines;
}

TextStyle ShrunkToFit(const std::string& utf8, TextStyle st, float maxW) {
    // Steps down one point at a time and stops at 12, so a text too wide at 12 comes back at 12
    // still overflowing; a style already at 12 or less is returned unchanged.
    while (st.size > 12 && MeasureText(utf8, st).x > maxW)
        --st.size;
    return st;
}

float DrawWrapped(Canvas& c, const std::string& utf8, float x, float y, float maxW, float lineH,
                  const TextStyle& st) {
    // Empty lines still advance y, so blank lines between paragraphs keep their spacing; the
    // result is the start y plus lineH per line.
    for (const std::string& l : WrapText(utf8, maxW, st)) {
        if (!l.empty())
            DrawText(c, l, x, y, st);
        y += lineH;
    }
    return y;
}

Canvas Resized(const Canvas& src, int w, int h) {
    // Goes through Cropped with the whole picture, which scales uniformly by the larger factor, so
    // when w:h differs from the source's proportion the longer side is cut at both ends rather
    // than stretched.
    return Cropped(src, 0, 0, float(src.Width()), float(src.Height()), w, h);
}

Canvas Cropped(const Canvas& src, float sx, float sy, float sw, float sh, int w, int h) {
    // Halve first while the picture is more than twice too large, so the bilinear
    // sampling does not skip pixels.
    Canvas cur = src;
    float fx = sx, fy = sy, fw = sw, fh = sh;
    // Each pass averages 2 x 2 blocks, dropping an odd last row or column, and halves the crop
    // rectangle with it. Example: a 1280 x 720 crop to 150 x 80 halves to 640 x 360, 320 x 180,
    // 160 x 90 and stops, since 160 is not above 300. The size guard keeps the canvas from
    // shrinking to nothing.
    while (fw > 2.0f * w && fh > 2.0f * h && cur.Width() > 2 && cur.Height() > 2) {
        Canvas half(cur.Width() / 2, cur.Height() / 2);
        for (int y = 0; y < half.Height(); ++y) {
            for (int x = 0; x < half.Width(); ++x) {
                float* d = half.Px(x, y);
                for (int k = 0; k < 4; ++k) {
                    d[k] = 0.25f * (cur.Px(2 * x, 2 * y)[k] + cur.Px(2 * x + 1, 2 * y)[k] +
                                    cur.Px(2 * x, 2 * y + 1)[k] + cur.Px(2 * x + 1, 2 * y + 1)[k]);
                }
            }
        }
        cur = std::move(half);
        fx *= 0.5f;
        fy *= 0.5f;
        fw *= 0.5f;
        fh *= 0.5f;
    }
    Canvas out(w, h);
    out.Save();
    // Uniform scale only: stretch by the larger factor and centre the crop.
    float s = std::max(w / fw, h / fh);
    out.Translate(w * 0.5f, h * 0.5f);
    out.ScaleBy(s);
    out.DrawTransformed(cur, 0, 0, fx + fw * 0.5f, fy + fh * 0.5f);
    out.Restore();
    return out;
}

Canvas Fitted(const Canvas& src, int w, int h, float maxScale) {
    // The smaller factor keeps the whole picture inside, capped at maxScale: a 400 x 400 picture
    // into 98 x 98 scales by 0.245; a 50 x 50 one into 98 x 98 stays at 1 with 24-pixel margins.
    float s = std::min(maxScale, std::min(float(w) / src.Width(), float(h) / src.Height()));
    Canvas out(w, h);
    out.Clear();
    out.Save();
    out.Translate(w * 0.5f, h * 0.5f);
    out.ScaleBy(s);
    out.DrawTransformed(src, 0, 0, src.Width() * 0.5f, src.Height() * 0.5f);
    out.Restore();
    return out;
}

void SaveTo(const Canvas& c, const std::string& outDir, const std::string& path, bool& ok) {
    // The flag is only ever set to false, so one flag can collect many saves; the caller must
    // start it true.
    if (!SaveImage(c, outDir, path))
        ok = false;
}
