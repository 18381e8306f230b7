#pragma once
// The picture maker's drawing surface: an RGBA canvas of floats with anti-aliased shapes,
// gradients, soft shadows and glows, noise textures and real-font text, written as PNG.
//
// Coordinates are pixels, origin top left, y downwards; a pixel's centre is at (x + 0.5,
// y + 0.5). Shapes are drawn through the canvas's current transform (translate, rotate,
// uniform scale) and clipped to its clip rectangle, so a cell of a sheet is drawn by
// setting the clip to the cell and translating to its corner (see CellScope).
// Everything is deterministic: no clocks, no global random state, the same calls give the
// same bytes.

#include <cstdint>
#include <string>
#include <vector>

// A colour with straight (not premultiplied) alpha, every channel 0..1, sRGB values.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an alpha.
constexpr Rgba Hex(uint32_t rgb, float a = 1.0f) {
    return Rgba{((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}
Rgba Mix(Rgba a, Rgba b, float t);  // linear blend of all four channels
Rgba WithAlpha(Rgba c, float a);    // same colour, new alpha
Rgba Scale(Rgba c, float k);        // rgb multiplied by k (darker below 1), clamped
Rgba Lighten(Rgba c, float t);      // towards white by t
Rgba Darken(Rgba c, float t);       // towards black by t

struct Vec2 {
    float x = 0, y = 0;
};

// How a fill is coloured: one colour, a linear gradient from p0 to p1, or a radial
// gradient around p0 with radius `radius`; up to four stops (position 0..1, colour).
struct Paint {
    enum Kind { SOLID, LINEAR, RADIAL } kind = SOLID;
    Vec2 p0, p1;
    float radius = 1;
    int stops = 1;
    float pos[4] = {0, 1, 1, 1};
    Rgba col[4];

    Paint() = default;
    Paint(Rgba c) { col[0] = c; }  // NOLINT: a colour is a paint
    static Paint Linear(Vec2 p0, Vec2 p1, Rgba c0, Rgba c1);
    static Paint Radial(Vec2 centre, float radius, Rgba inner, Rgba outer);
    Paint& Stop(float position, Rgba c);  // adds a stop (kept in call order, at most 4)
    Rgba At(float x, float y) const;      // colour at a point of the local space
};

enum class Blend { NORMAL, ADD, MULTIPLY, ERASE };

// A similarity transform: local (x, y) -> (a x - b y + tx, b x + a y + ty).
struct Xform {
    float a = 1, b = 0, tx = 0, ty = 0;
    float Scale() const;
    Vec2 Apply(Vec2 p) const;
    Vec2 Inverse(Vec2 p) const;
};

enum class Face;

// What a picture holds where, noted while it is drawn when the layout is recorded (the
// tests' check of the pictures with words): each text with the box of its ink, each
// picture drawn into it (sprites, portraits, thumbnails) with the box of its ink less what
// later opaque plates hide, and each rule or frame edge (a bar 3 pixels thin at most).
// Boxes are in canvas pixels, half open.
struct LaidOut {
    enum Kind { TEXT, PICTURE, RULE } kind = TEXT;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string text;  // TEXT: the words as drawn
    Face face{};       // TEXT: face and size
    int size = 0;
    bool cut = false;  // TEXT: part of its ink lies outside the clip, so it is not drawn
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};
// Turns the recording on or off for every canvas, on every thread (off at start).
void RecordLayout(bool on);
bool RecordingLayout();

class Canvas {
public:
    Canvas() = default;
    Canvas(int w, int h);

    // The layout noted so far (empty unless RecordingLayout()).
    const std::vector<LaidOut>& Laid() const { return laid_; }
    // Notes a text whose letters (mask: their alpha, as RenderText draws them) lie with
    // their top-left at (x, y) of the canvas pixels; DrawText calls it.
    void LayText(const std::string& utf8, const Canvas& mask, int x, int y, Face face, int size);
    // A picture that is only a part of drawing something else (a text's own picture, a
    // blurred silhouette): drawing it notes nothing.
    void SetUnlaid() { unlaid_ = true; }

    int Width() const { return w_; }
    int Height() const { return h_; }
    // Premultiplied pixel access (r, g, b, a floats).
    float* Px(int x, int y) { return &px_[(size_t(y) * w_ + x) * 4]; }
    const float* Px(int x, int y) const { return &px_[(size_t(y) * w_ + x) * 4]; }
    Rgba Get(int x, int y) const;  // straight colour of a pixel

    // Transform and clip (in canvas pixels). Save/Restore keep a small stack of both.
    void Save();
    void Restore();
    void Translate(float x, float y);
    void Rotate(float radians);  // clockwise on screen
    void ScaleBy(float s);
    void SetClip(int x, int y, int w, int h);  // intersected with the canvas
    void ResetClip();
    const Xform& Transform() const { return xf_; }

    // Pixel-level compositing of one colour with a coverage 0..1.
    void Plot(int x, int y, Rgba c, float coverage, Blend mode = Blend::NORMAL);
    void Clear(Rgba c = Rgba{0, 0, 0, 0});
    void Fill(const Paint& p, Blend mode = Blend::NORMAL);  // the whole clip area

    // Filled shapes (local coordinates through the transform), anti-aliased.
    void FillRect(float x, float y, float w, float h, const Paint& p, Blend mode = Blend::NORMAL);
    void FillRoundRect(float x, float y, float w, float h, float r, const Paint& p,
                       Blend mode = Blend::NORMAL);
    void FillCircle(float cx, float cy, float r, const Paint& p, Blend mode = Blend::NORMAL);
    void FillEllipse(float cx, float cy, float rx, float ry, const Paint& p,
                     Blend mode = Blend::NORMAL);
    void FillPolygon(const std::vector<Vec2>& pts, const Paint& p, Blend mode = Blend::NORMAL);
    // A thick segment with round ends.
    void Line(float x0, float y0, float x1, float y1, float width, const Paint& p,
              Blend mode = Blend::NORMAL);
    void Polyline(const std::vector<Vec2>& pts, float width, const Paint& p, bool closed = false,
                  Blend mode = Blend::NORMAL);

    // Outlines: a band of `width` centred on the shape's edge.
    void StrokeRect(float x, float y, float w, float h, float width, const Paint& p,
                    Blend mode = Blend::NORMAL);
    void StrokeRoundRect(float x, float y, float w, float h, float r, float width, const Paint& p,
                         Blend mode = Blend::NORMAL);
    void StrokeCircle(float cx, float cy, float r, float width, const Paint& p,
                      Blend mode = Blend::NORMAL);
    void StrokeEllipse(float cx, float cy, float rx, float ry, float width, const Paint& p,
                       Blend mode = Blend::NORMAL);
    void StrokePolygon(const std::vector<Vec2>& pts, float width, const Paint& p,
                       Blend mode = Blend::NORMAL);
    // An arc of a circle from angle a0 to a1 (radians, 0 up, clockwise), thick, round ends.
    void Arc(float cx, float cy, float r, float a0, float a1, float width, const Paint& p,
             Blend mode = Blend::NORMAL);

    // A soft round glow: colour c at the centre fading to nothing at radius r.
    void Glow(float cx, float cy, float r, Rgba c, Blend mode = Blend::ADD);

    // Whole-canvas operations (ignore transform and clip).
    void Blur(float radius);      // three box passes, about Gaussian
    void Tint(Rgba c);            // every pixel's colour becomes c, alpha kept
    void MultiplyAlpha(float k);  // fade
    // Draws src with its top-left at (x, y) (canvas pixels, no transform), opacity, blend.
    void Draw(const Canvas& src, int x, int y, float opacity = 1, Blend mode = Blend::NORMAL);
    // Draws src through the current transform with bilinear sampling: src's point
    // (ax, ay) lands on local (x, y).
    void DrawTransformed(const Canvas& src, float x, float y, float ax, float ay, float opacity = 1,
                         Blend mode = Blend::NORMAL);
    // Drop shadow of src's alpha: blurred, tinted c, offset (dx, dy), then src on top.
    void DrawWithShadow(const Canvas& src, int x, int y, int dx, int dy, float blur, Rgba c);
    // Only the blurred silhouette of src in colour c (a glow or shadow), at (x, y).
    void DrawSoftSilhouette(const Canvas& src, int x, int y, float blur, Rgba c,
                            Blend mode = Blend::NORMAL);
    // A copy resized to w x h, each pixel the area average of what it covers.
    Canvas Resized(int w, int h) const;
    // Keeps only what lies inside mask's alpha (mask aligned at (0, 0)).
    void MaskBy(const Canvas& mask);
    // Multiplies the pixels in the clip by a noise pattern: brightness 1 +- amount.
    void NoiseShade(float scale, float amount, uint32_t seed, int octaves = 3);

    // Encodes as an 8-bit RGBA PNG (fixed settings, no time stamp). False on failure.
    bool WritePng(const std::string& path) const;
    // Reads an RGBA/RGB/grey PNG (for the review sheets and tests). False on failure.
    bool ReadPng(const std::string& path);

private:
    template <class Cov>
    void Shape(float x0, float y0, float x1, float y1, const Paint& p, Blend mode, Cov cov);
    void Bounds(float x0, float y0, float x1, float y1, int& bx0, int& by0, int& bx1,
                int& by1) const;

    // Layout notes of a picture drawn through `place` (its pixels to canvas pixels) and of
    // an opaque or thin filled rectangle (local box, paint).
    void LayPicture(const Canvas& src, const Xform& place, float opacity);
    void LayFill(float x0, float y0, float x1, float y1, const Paint& p);

    int w_ = 0, h_ = 0;
    std::vector<float> px_;
    std::vector<LaidOut> laid_;
    bool unlaid_ = false;
    Xform xf_;
    int cx0_ = 0, cy0_ = 0, cx1_ = 0, cy1_ = 0;  // clip, half open
    struct Saved {
        Xform xf;
        int cx0, cy0, cx1, cy1;
    };
    std::vector<Saved> stack_;
};

// Draws into one cell of a sheet: clip to the cell, origin at its corner; undone on exit.
class CellScope {
public:
    CellScope(Canvas& c, int x, int y, int w, int h) : c_(c) {
        c_.Save();
        c_.SetClip(x, y, w, h);
        c_.Translate(float(x), float(y));
    }
    ~CellScope() { c_.Restore(); }
    CellScope(const CellScope&) = delete;
    CellScope& operator=(const CellScope&) = delete;

private:
    Canvas& c_;
};

// --- noise -------------------------------------------------------------------------------

uint32_t Hash32(uint32_t x);
uint32_t Hash2(int x, int y, uint32_t seed);
float Hash01(int x, int y, uint32_t seed);  // 0..1
// Smooth value noise 0..1 on a unit lattice.
float ValueNoise(float x, float y, uint32_t seed);
// Fractal sum of value noise, 0..1, `octaves` octaves each twice as fine and half as strong.
float Fbm(float x, float y, uint32_t seed, int octaves = 4);
// A scalar field sampled every `step` pixels and read back with bilinear interpolation:
// smooth noise over a large picture at a fraction of the cost of evaluating it per pixel.
struct Field {
    int w = 0, h = 0, step = 1, gw = 0, gh = 0;
    std::vector<float> v;
    float At(float x, float y) const;
};
// Samples f(x, y) on a grid covering w x h with the given step.
template <class F>
Field SampleField(int w, int h, int step, F f) {
    Field r;
    r.w = w;
    r.h = h;
    r.step = step;
    r.gw = w / step + 2;
    r.gh = h / step + 2;
    r.v.resize(size_t(r.gw) * r.gh);
    for (int j = 0; j < r.gh; ++j)
        for (int i = 0; i < r.gw; ++i)
            r.v[size_t(j) * r.gw + i] = f(float(i * step), float(j * step));
    return r;
}

// A small deterministic random sequence for scattering details.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(Hash32(seed ^ 0x9e3779b9u)) {}
    uint32_t Next();
    float Uniform(float lo = 0, float hi = 1);
    int Int(int lo, int hi);  // inclusive
};

// --- text ---------------------------------------------------------------------------------

enum class Face {
    SANS,       // Latin sans (DejaVu Sans)
    SANS_BOLD,  // Latin sans bold
    CONDENSED,  // Latin sans condensed bold, for tight labels
    MONO,       // Latin mono bold, for figures
    SERIF,      // Latin serif bold, for titles
    JP,         // Japanese-capable sans (Noto Sans CJK JP)
    JP_BOLD,    // Japanese-capable sans, bold
};
enum class Align { LEFT, CENTER, RIGHT };

struct TextStyle {
    Face face = Face::SANS_BOLD;
    int size = 16;  // pixel size of the font
    Paint paint = Hex(0xffffff);
    Align align = Align::LEFT;
    float outline = 0;  // outline width in pixels (0 none)
    Rgba outlineColor = Hex(0x000000);
    float shadow = 0;  // blur radius of a soft drop shadow (0 none)
    Vec2 shadowOffset{2, 2};
    Rgba shadowColor = Hex(0x000000, 0.7f);
    float glow = 0;  // blur radius of a glow in glowColor around the text (0 none)
    Rgba glowColor = Hex(0xffffff, 0.8f);
    float tracking = 0;  // extra pixels between characters
};

// Font files found through fontconfig (path of the face, empty if none).
std::string FontFile(Face f, int* index);
// Size of a UTF-8 text in pixels with the style's face and size.
Vec2 MeasureText(const std::string& utf8, const TextStyle& st);
// Draws a UTF-8 text; (x, y) is the top of the line at the left edge, centre or right edge
// by st.align, in the canvas's local space (translation only). Returns the drawn width.
float DrawText(Canvas& c, const std::string& utf8, float x, float y, const TextStyle& st);
// Draws a text as a picture of its own (tight box with room for outline and effects).
Canvas RenderText(const std::string& utf8, const TextStyle& st, int* originX = nullptr,
                  int* originY = nullptr);

// --- files ---------------------------------------------------------------------------------

// Creates a folder and its parents; true if it exists afterwards.
bool MakeDirs(const std::string& path);
// dir + "/" + rest, with rest's backslashes turned into slashes.
std::string JoinPath(const std::string& dir, const std::string& rest);
