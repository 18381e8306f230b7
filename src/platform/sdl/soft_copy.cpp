// Picture copies done by the backend itself (soft_copy.h). A copy maps every screen
// pixel it covers back to the picture, in the same fixed-point steps SDL's software
// renderer takes: a copy first stretched to its integer size on the screen, then
// turned about its centre, the turned box found from the corners' pixel centres, a
// quarter turn moved pixel for pixel. Nothing is allocated.
#include "platform/sdl/soft_copy.h"

#include <algorithm>
#include <utility>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "maths/maths.h"
#include "platform/sdl/backend.h"

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int FP_HALF = 1 << 15;
constexpr uint32_t OPAQUE = 0xFF000000u;

// True when v is a whole number (of turns, of quarter turns).
bool Whole(double v) {
    return maths::Fabs(v) < 1e9 && double(int(v)) == v;
}

// ---- How a picture's pixels land on the screen -------------------------------------

// A copy's look: the opacity of the whole copy, the colour it is tinted with, and
// whether the pixels' own alpha counts.
struct Look {
    uint32_t alpha = 255;
    uint32_t r = 255, g = 255, b = 255;
    bool tinted = false;
    // Or-ed into every source pixel: OPAQUE when its alpha is ignored (a picture
    // drawn without transparency, a picture without alpha, a copy without blending).
    uint32_t orMask = 0;
    // Every pixel is written as it is (opaque, untinted, at full opacity).
    bool copyOnly = false;
};

Look LookOf(const RasterTexture& t) {
    Look look;
    bool blend = t.blend != SDL_BLENDMODE_NONE;
    look.alpha = blend ? t.alpha : 255;
    look.r = t.r;
    look.g = t.g;
    look.b = t.b;
    look.tinted = (t.r & t.g & t.b) != 255;
    look.orMask = (t.opaque || !blend) ? OPAQUE : 0;
    look.copyOnly = look.orMask == OPAQUE && look.alpha == 255 && !look.tinted;
    return look;
}

// One pixel of BlendSpan.
inline void BlendOne(uint32_t* out, uint32_t s, const Look& look) {
    s |= look.orMask;
    uint32_t a = MulDiv255(s >> 24, look.alpha);
    if (a == 0)
        return;
    if (look.tinted) {
        s = (MulDiv255((s >> 16) & 255, look.r) << 16) | (MulDiv255((s >> 8) & 255, look.g) << 8) |
            MulDiv255(s & 255, look.b);
    }
    *out = a == 255 ? (OPAQUE | s) : BlendPixel(s, *out, a);
}

#ifdef __SSE2__
// x * y / 255, rounded, in every 16-bit lane (x, y in 0..255).
inline __m128i MulDiv255x8(__m128i x, __m128i y) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, y), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two pixels (16 bits a channel) of s laid over d, tinted and at an opacity: the same
// arithmetic as BlendOne.
inline __m128i BlendTwo(__m128i s, __m128i d, __m128i tint, __m128i opacity, bool tinted,
                        bool faded) {
    if (tinted)
        s = MulDiv255x8(s, tint);
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    if (faded)
        a = MulDiv255x8(a, opacity);
    __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
    __m128i v = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, inv)),
                              _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
}
#endif

// Lays n source pixels over the screen's: each at its own alpha (after orMask) times the
// opacity, in the tint. Four at a time where the processor has SSE2.
void BlendSpan(uint32_t* out, const uint32_t* in, int n, const Look& look) {
    int i = 0;
    if (look.copyOnly) {
        for (; i < n; ++i)
            out[i] = OPAQUE | in[i];
        return;
    }
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i orMask = _mm_set1_epi32(int(look.orMask));
    const __m128i alphaBits = _mm_set1_epi32(int(OPAQUE));
    const __m128i tint = _mm_setr_epi16(short(look.b), short(look.g), short(look.r), 255,
                                        short(look.b), short(look.g), short(look.r), 255);
    const __m128i opacity = _mm_set1_epi16(short(look.alpha));
    const bool faded = look.alpha != 255;
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)), orMask);
        __m128i alpha = _mm_and_si128(s, alphaBits);
        // Wholly clear: nothing lands. Wholly solid, as it is: a plain copy.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF)
            continue;
        if (!faded && !look.tinted &&
            _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBits)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), s);
            continue;
        }
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        __m128i lo = BlendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint, opacity,
                              look.tinted, faded);
        __m128i hi = BlendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint, opacity,
                              look.tinted, faded);
        // The screen stays opaque (its alpha is never shown).
        __m128i result = _mm_or_si128(_mm_packus_epi16(lo, hi), alphaBits);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), result);
    }
#endif
    for (; i < n; ++i)
        BlendOne(out + i, in[i], look);
}

// ---- The screen -------------------------------------------------------------------

struct Screen {
    uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
    int w = 0, h = 0;
    uint32_t* Row(int y) const { return pixels + size_t(y) * size_t(pitch); }
};

// The part of the software screen surface the current screen mode draws on.
Screen TheScreen() {
    SDL_Surface* s = gBackend.offscreenSurface;
    Screen screen;
    screen.pixels = static_cast<uint32_t*>(s->pixels);
    screen.pitch = s->pitch / 4;
    screen.w = std::min(gBackend.screenWidth, s->w);
    screen.h = std::min(gBackend.screenHeight, s->h);
    return screen;
}

// ---- The picture stretched to the copy's size ----------------------------------------

// Linear stretching along one axis: the first of the two source pixels mixed for the
// destination pixel i and the weight of the second, out of 128 (SDL's linear stretch:
// pixel centres matched, the edge pixels repeated outward).
void LinearTap(int i, int from, int to, int* index, int* weight) {
    int64_t step = (int64_t(from) << 16) / to;
    int64_t start = (int64_t(1 << 15) * from) / to - (1 << 15);
    int64_t fp = start + int64_t(i) * step;
    *index = 0;
    *weight = 0;
    if (fp < 0)
        return;
    int k = int(fp >> 16);
    if (k > from - 2) {
        *index = from - 1;
        return;
    }
    *index = k;
    *weight = int((fp >> 9) & 127);
}

// a and b mixed with weight w of b, out of 128, every channel.
uint32_t Mix128(uint32_t a, uint32_t b, uint32_t w) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t ca = (a >> shift) & 255, cb = (b >> shift) & 255;
        out |= (((ca * (128 - w) + cb * w) >> 7) & 255) << shift;
    }
    return out;
}

// The source rectangle of a texture seen at w x h: nearest pixels picked the way SDL's
// stretch picks them (16.16 steps from half a step in), or mixed linearly.
struct Stretch {
    const uint32_t* pixels = nullptr;  // the source rectangle's top-left pixel
    int pitch = 0;
    int srcW = 0, srcH = 0;
    int w = 0, h = 0;
    bool same = true;  // w x h is the source's own size
    bool linear = false;
    uint32_t stepX = 0, stepY = 0;

    int MapX(int x) const { return same ? x : int((stepX / 2 + uint64_t(x) * stepX) >> 16); }
    int MapY(int y) const { return same ? y : int((stepY / 2 + uint64_t(y) * stepY) >> 16); }
    const uint32_t* Row(int y) const { return pixels + size_t(MapY(y)) * size_t(pitch); }
    uint32_t Linear(int x, int y) const {
        int x0, wx, y0, wy;
        LinearTap(x, srcW, w, &x0, &wx);
        LinearTap(y, srcH, h, &y0, &wy);
        int x1 = wx ? x0 + 1 : x0, y1 = wy ? y0 + 1 : y0;
        const uint32_t* r0 = pixels + size_t(y0) * size_t(pitch);
        const uint32_t* r1 = pixels + size_t(y1) * size_t(pitch);
        return Mix128(Mix128(r0[x0], r0[x1], uint32_t(wx)), Mix128(r1[x0], r1[x1], uint32_t(wx)),
                      uint32_t(wy));
    }
    // Pixel (x, y) of the stretched picture.
    uint32_t At(int x, int y) const {
        if (linear && !same)
            return Linear(x, y);
        return Row(y)[MapX(x)];
    }
};

Stretch MakeStretch(const RasterTexture& t, const SDL_Rect& src, int w, int h) {
    Stretch s;
    s.pixels = t.pixels + size_t(src.y) * size_t(t.pitch) + size_t(src.x);
    s.pitch = t.pitch;
    s.srcW = src.w;
    s.srcH = src.h;
    s.w = w;
    s.h = h;
    s.same = w == src.w && h == src.h;
    s.linear = t.scale != SDL_ScaleModeNearest;
    s.stepX = uint32_t((uint64_t(src.w) << 16) / uint64_t(w));
    s.stepY = uint32_t((uint64_t(src.h) << 16) / uint64_t(h));
    return s;
}

// ---- Upright copies -------------------------------------------------------------------

// Pixels gathered for one piece of a screen row before they are blended.
constexpr int SPAN = 256;

void CopyUpright(const Stretch& st, const SDL_Rect& dst, const Screen& screen, const Look& look) {
    int x0 = std::max(dst.x, 0), x1 = std::min(dst.x + dst.w, screen.w);
    int y0 = std::max(dst.y, 0), y1 = std::min(dst.y + dst.h, screen.h);
    uint32_t span[SPAN];
    for (int y = y0; y < y1; ++y) {
        uint32_t* out = screen.Row(y);
        if (st.same) {
            BlendSpan(out + x0, st.Row(y - dst.y) + (x0 - dst.x), x1 - x0, look);
            continue;
        }
        const uint32_t* row = st.Row(y - dst.y);
        for (int x = x0; x < x1; x += SPAN) {
            int n = std::min(SPAN, x1 - x);
            if (st.linear) {
                for (int i = 0; i < n; ++i)
                    span[i] = st.Linear(x + i - dst.x, y - dst.y);
            } else {
                uint64_t fp = st.stepX / 2 + uint64_t(x - dst.x) * st.stepX;
                for (int i = 0; i < n; ++i, fp += st.stepX)
                    span[i] = row[fp >> 16];
            }
            BlendSpan(out + x, span, n, look);
        }
    }
}

// ---- Turned copies ---------------------------------------------------------------------

// A turn of a w x h picture about centre: the box the turned picture covers, relative
// to the picture's own top-left corner, and the steps that map a box pixel back.
struct Turn {
    SDL_Rect box{};
    int quarter = -1;  // 0..3 for a whole number of quarter turns, else -1
    int isin = 0, icos = 0;
    SDL_FPoint centre{};
};

Turn MakeTurn(int w, int h, double degrees, SDL_FPoint centre) {
    Turn turn;
    turn.centre = centre;
    double radians = degrees * (PI / 180.0);
    double sinA = maths::Sin(radians), cosA = maths::Cos(radians);
    double cx = centre.x, cy = centre.y;
    double xs[4], ys[4];
    const double corners[4][2] = {{0.5, 0.5}, {w - 0.5, 0.5}, {0.5, h - 0.5}, {w - 0.5, h - 0.5}};
    for (int i = 0; i < 4; ++i) {
        double sx = corners[i][0] - cx, sy = corners[i][1] - cy;
        xs[i] = cosA * sx - sinA * sy + cx;
        ys[i] = sinA * sx + cosA * sy + cy;
    }
    int minX = int(maths::Floor(std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]))));
    int maxX = int(maths::Ceil(std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]))));
    int minY = int(maths::Floor(std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]))));
    int maxY = int(maths::Ceil(std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]))));
    turn.box = SDL_Rect{minX, minY, maxX - minX, maxY - minY};
    // The map back turns the other way.
    double sinBack = -sinA, cosBack = cosA;
    double quarters = degrees / 90;
    if (Whole(quarters)) {
        turn.quarter = ((int(quarters) % 4) + 4) % 4;
        if (turn.quarter & 1) {
            turn.box.w = h;
            turn.box.h = w;
        } else {
            turn.box.w = w;
            turn.box.h = h;
        }
    }
    turn.isin = int(sinBack * 65536.0);
    turn.icos = int(cosBack * 65536.0);
    return turn;
}

// Pixel (x, y) of a box turned by whole quarters, in the w x h picture.
inline void QuarterBack(int quarter, int x, int y, int w, int h, int* px, int* py) {
    switch (quarter) {
        case 0:
            *px = x;
            *py = y;
            break;
        case 1:
            *px = y;
            *py = h - 1 - x;
            break;
        case 2:
            *px = w - 1 - x;
            *py = h - 1 - y;
            break;
        default:
            *px = w - 1 - y;
            *py = x;
            break;
    }
}

// Each channel of c00 c01 / c10 c11 mixed by the fractions ex, ey (16 bits), in the
// steps of SDL's smooth turn.
uint32_t Bilinear(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int ex, int ey) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        int a00 = int((c00 >> shift) & 255), a01 = int((c01 >> shift) & 255);
        int a10 = int((c10 >> shift) & 255), a11 = int((c11 >> shift) & 255);
        int t1 = ((((a01 - a00) * ex) >> 16) + a00) & 0xff;
        int t2 = ((((a11 - a10) * ex) >> 16) + a10) & 0xff;
        out |= uint32_t(((((t2 - t1) * ey) >> 16) + t1) & 0xff) << shift;
    }
    return out;
}

// a / b rounded down and up, for any signs.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
int64_t CeilDiv(int64_t a, int64_t b) {
    return -FloorDiv(-a, b);
}

// Narrows [*first, *last) to the steps i with lo <= start + i * step < hi.
void KeepSteps(int64_t start, int64_t step, int64_t lo, int64_t hi, int* first, int* last) {
    int64_t a, b;  // the steps kept, both ends included
    if (step == 0) {
        if (start < lo || start >= hi)
            *last = *first;
        return;
    }
    if (step > 0) {
        a = CeilDiv(lo - start, step);
        b = FloorDiv(hi - 1 - start, step);
    } else {
        a = CeilDiv(hi - 1 - start, step);
        b = FloorDiv(lo - start, step);
    }
    *first = int(std::max<int64_t>(*first, a));
    *last = int(std::min<int64_t>(*last, b + 1));
}

// The turned copy of the stretched picture st, its box's top-left corner at (ox, oy)
// on the screen. Only the part of each row whose pixels map back onto the picture is
// gathered, in pieces, the picture's pixels made opaque as the look says, then blended.
void CopyTurned(const Stretch& st, const Turn& turn, int ox, int oy, bool flipX, bool flipY,
                const Screen& screen, const Look& look) {
    int x0 = std::max(0, -ox), x1 = std::min(turn.box.w, screen.w - ox);
    int y0 = std::max(0, -oy), y1 = std::min(turn.box.h, screen.h - oy);
    if (x0 >= x1 || y0 >= y1)
        return;
    const int w = st.w, h = st.h;
    const bool smooth = st.linear && turn.quarter < 0;
    const int64_t cx = int64_t(turn.centre.x * 65536.0), cy = int64_t(turn.centre.y * 65536.0);
    const int64_t icos = turn.icos, isin = turn.isin;
    // The pixels mapped back must land on the picture; smooth, with a right and lower
    // neighbour too (on the mirrored side when mirrored).
    const int64_t one = 1 << 16;
    int64_t loX = 0, hiX = int64_t(w) * one, loY = 0, hiY = int64_t(h) * one;
    if (smooth) {
        (flipX ? loX : hiX) += flipX ? one : -one;
        (flipY ? loY : hiY) += flipY ? one : -one;
    }
    const uint32_t orMask = look.orMask;
    const bool plain = st.same && !flipX && !flipY;
    Look blend = look;
    blend.orMask = 0;
    blend.copyOnly = false;
    uint32_t span[SPAN];
    for (int y = y0; y < y1; ++y) {
        uint32_t* out = screen.Row(oy + y) + ox;
        int first = x0, last = x1;
        if (turn.quarter >= 0) {
            for (int xs = first; xs < last; xs += SPAN) {
                int n = std::min(SPAN, last - xs);
                for (int i = 0; i < n; ++i) {
                    int px, py;
                    QuarterBack(turn.quarter, xs + i, y, w, h, &px, &py);
                    span[i] = st.At(flipX ? w - 1 - px : px, flipY ? h - 1 - py : py) | orMask;
                }
                BlendSpan(out + xs, span, n, blend);
            }
            continue;
        }
        // The row's first pixel centre mapped back, then one step per pixel.
        double rx = double(turn.box.x) + 0.5 - turn.centre.x;
        double ry = double(turn.box.y) + y + 0.5 - turn.centre.y;
        int64_t rowX = int64_t((turn.icos * rx - turn.isin * ry) + double(cx) - FP_HALF);
        int64_t rowY = int64_t((turn.isin * rx + turn.icos * ry) + double(cy) - FP_HALF);
        KeepSteps(rowX, icos, loX, hiX, &first, &last);
        KeepSteps(rowY, isin, loY, hiY, &first, &last);
        for (int xs = first; xs < last; xs += SPAN) {
            int n = std::min(SPAN, last - xs);
            int64_t sdx = rowX + xs * icos, sdy = rowY + xs * isin;
            if (plain && !smooth) {
                for (int i = 0; i < n; ++i, sdx += icos, sdy += isin)
                    span[i] = st.pixels[(sdy >> 16) * st.pitch + (sdx >> 16)] | orMask;
                BlendSpan(out + xs, span, n, blend);
                continue;
            }
            for (int i = 0; i < n; ++i, sdx += icos, sdy += isin) {
                int px = int(sdx >> 16), py = int(sdy >> 16);
                if (flipX)
                    px = w - 1 - px;
                if (flipY)
                    py = h - 1 - py;
                if (!smooth) {
                    span[i] = st.At(px, py) | orMask;
                    continue;
                }
                // Smooth: four neighbours mixed by the step's fractions.
                uint32_t c00 = st.At(px, py) | orMask, c01 = st.At(px + 1, py) | orMask;
                uint32_t c10 = st.At(px, py + 1) | orMask, c11 = st.At(px + 1, py + 1) | orMask;
                if (flipX) {
                    std::swap(c00, c01);
                    std::swap(c10, c11);
                }
                if (flipY) {
                    std::swap(c00, c10);
                    std::swap(c01, c11);
                }
                span[i] = Bilinear(c00, c01, c10, c11, int(sdx & 0xffff), int(sdy & 0xffff));
            }
            BlendSpan(out + xs, span, n, blend);
        }
    }
}

}  // namespace

void SoftCopy(const RasterTexture& t, const SDL_Rect& src, const SDL_FRect& dest) {
    Screen screen = TheScreen();
    // Nothing when the rectangle misses the screen; then it is placed at whole pixels.
    if (!(dest.w > 0 && dest.h > 0) || dest.x >= float(screen.w) || dest.y >= float(screen.h) ||
        dest.x + dest.w <= 0 || dest.y + dest.h <= 0)
        return;
    SDL_Rect dst{int(dest.x), int(dest.y), int(dest.w), int(dest.h)};
    if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0)
        return;
    CopyUpright(MakeStretch(t, src, dst.w, dst.h), dst, screen, LookOf(t));
}

void SoftCopyEx(const RasterTexture& t, const SDL_Rect& src, const SDL_FRect& dest, double degrees,
                const SDL_FPoint* centre, SDL_RendererFlip flip) {
    // Whole turns without a mirror are upright copies.
    if (flip == SDL_FLIP_NONE && Whole(degrees / 360)) {
        SoftCopy(t, src, dest);
        return;
    }
    SDL_FPoint c = centre ? *centre : SDL_FPoint{dest.w / 2.0f, dest.h / 2.0f};
    SDL_Rect dst{int(dest.x), int(dest.y), int(dest.w), int(dest.h)};
    if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0)
        return;
    Screen screen = TheScreen();
    Stretch st = MakeStretch(t, src, dst.w, dst.h);
    Turn turn = MakeTurn(dst.w, dst.h, degrees, c);
    bool flipX = (flip & SDL_FLIP_HORIZONTAL) != 0, flipY = (flip & SDL_FLIP_VERTICAL) != 0;
    CopyTurned(st, turn, dst.x + turn.box.x, dst.y + turn.box.y, flipX, flipY, screen, LookOf(t));
}
