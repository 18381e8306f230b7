// Drawing pictures and lines onto the logical screen, with the blend and filter
// settings of the moment.
#include <SDL.h>

#include <algorithm>

#include "maths/maths.h"
#include "platform/platform.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/images.h"
#include "platform/sdl/raster.h"

namespace {

constexpr double DEGREES_PER_RADIAN = 180.0 / 3.14159265358979323846;

// The texture state of the next copy; false when the draw shows nothing.
bool PrepareTexture(const ImageSource& source, bool trans, int alpha, RasterTexture* t) {
    // A draw at zero or negative opacity returns false here, and CopyImage then returns 0 without
    // drawing anything: it counts as a success that shows nothing.
    if (alpha <= 0)
        return false;
    t->texture = source.texture;
    // Blending is on for a translucent draw, or when the picture's own transparency is honoured.
    // Otherwise the texture's pixels replace the screen's as they are.
    bool blend = alpha < 255 || (trans && source.hasAlpha);
    t->blend = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    t->alpha = Uint8(alpha);
    t->scale =
        gBackend.drawMode == DX_DRAWMODE_BILINEAR ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    t->pixels = source.pixels;
    t->pitch = source.pitch;
    t->opaque = source.opaque || !source.hasAlpha;
    return true;
}

// True when dest, turned any way about centre (null: its middle), cannot touch the
// screen: the software renderer would turn the whole picture only to clip it away.
bool OffScreen(const SDL_FRect& dest, const SDL_FPoint* centre) {
    // (px, py) is the pivot in screen coordinates. r is the distance from it to the farthest
    // corner, plus one pixel, so the picture stays inside that circle at any angle. For dest {0,
    // 0, 100, 50} without a centre: pivot (50, 25), r = sqrt(50² + 25²) + 1 ≈ 56.9.
    float px = dest.x + (centre ? centre->x : dest.w / 2);
    float py = dest.y + (centre ? centre->y : dest.h / 2);
    float dx = std::max(maths::Fabs(px - dest.x), maths::Fabs(dest.x + dest.w - px));
    float dy = std::max(maths::Fabs(py - dest.y), maths::Fabs(dest.y + dest.h - py));
    float r = maths::Sqrt(dx * dx + dy * dy) + 1.0f;
    return px + r < 0 || py + r < 0 || px - r > float(gBackend.screenWidth) ||
           py - r > float(gBackend.screenHeight);
}

// Copies the source rectangle src of an image to dest, rotated clockwise by angle
// radians about centre (relative to dest; null: the middle), mirrored when turn is set.
int CopyImage(int handle, int trans, const SDL_Rect* srcInCell, const SDL_FRect& dest, double angle,
              const SDL_FPoint* centre, int turn) {
    // Returns -1 only when the backend is not up or the handle has no ready image. Every other
    // outcome returns 0, including a draw that shows nothing.
    if (!gBackend.initialised)
        return -1;
    ImageSource source;
    if (!ImageForDraw(handle, trans != FALSE, &source))
        return -1;
    RasterTexture texture;
    if (!PrepareTexture(source, trans != FALSE, BackendDrawAlpha(), &texture))
        return 0;
    // srcInCell is relative to the handle's cell within its sheet. Its position adds to the
    // cell's, and its size replaces the cell's. Cell (64, 0) with srcInCell {10, 5, 20, 20} gives
    // src {74, 5, 20, 20}.
    SDL_Rect src = source.cell;
    if (srcInCell) {
        src.x += srcInCell->x;
        src.y += srcInCell->y;
        src.w = srcInCell->w;
        src.h = srcInCell->h;
    }
    int alpha = BackendDrawAlpha();
    // Blending straight from the texture's pixels only handles unturned, unmirrored, unscaled
    // copies of a picture with transparency at partial opacity. Turned or mirrored copies go
    // through RasterCopyEx, and only when OffScreen cannot rule them out.
    if (source.pixels && !source.opaque && alpha < 255 && angle == 0.0 && !turn &&
        dest.w == float(src.w) && dest.h == float(src.h)) {
        RasterBlendDirect(source.pixels, source.pitch, src, dest, alpha);
    } else if (angle == 0.0 && !turn) {
        RasterCopy(texture, src, dest);
    } else if (!OffScreen(dest, centre)) {
        RasterCopyEx(texture, src, dest, angle * DEGREES_PER_RADIAN, centre,
                     turn ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    return 0;
}

int ImageSize(int handle, int* w, int* h) {
    return GetGraphSize(handle, w, h);
}

int RotaGraph(float x, float y, double scale, double angle, int handle, int trans, int turn) {
    int w, h;
    if (!gBackend.initialised || ImageSize(handle, &w, &h) != 0)
        return -1;
    // The scaled picture is centred on (x, y). A 64×32 image at scale 2 becomes 128×64 with dest
    // {x-64, y-32}, and it turns about its middle.
    float sw = float(w * scale), sh = float(h * scale);
    SDL_FRect dest{x - sw / 2, y - sh / 2, sw, sh};
    return CopyImage(handle, trans, nullptr, dest, angle, nullptr, turn);
}

int RotaGraph2(float x, float y, float cx, float cy, double scale, double angle, int handle,
               int trans, int turn) {
    int w, h;
    if (!gBackend.initialised || ImageSize(handle, &w, &h) != 0)
        return -1;
    float sw = float(w * scale), sh = float(h * scale);
    // The pivot (cx, cy) in image pixels is scaled and placed on (x, y). With cx = 10 at scale 2,
    // px = 20, so dest.x = x - 20, and the turn is about that point.
    float px = float(cx * scale), py = float(cy * scale);
    SDL_FRect dest{x - px, y - py, sw, sh};
    SDL_FPoint centre{px, py};
    return CopyImage(handle, trans, nullptr, dest, angle, &centre, turn);
}

// The colour is read as 0xRRGGBB, as GetColor builds it. Bits above the low 24 are ignored.
void ColorOf(unsigned int color, Uint8* r, Uint8* g, Uint8* b) {
    *r = Uint8(color >> 16);
    *g = Uint8(color >> 8);
    *b = Uint8(color);
}

}  // namespace

int BackendDrawAlpha() {
    // Only the alpha mode makes draws translucent. Its parameter is clamped when read, so 300
    // draws opaque and -5 draws nothing.
    if (gBackend.blendMode == DX_BLENDMODE_ALPHA)
        return std::clamp(gBackend.blendParam, 0, 255);
    return 255;
}

int DrawGraph(int x, int y, ImageHandle handle, int trans) {
    return DrawGraphF(float(x), float(y), handle, trans);
}

int DrawGraphF(float x, float y, ImageHandle handle, int trans) {
    int w, h;
    if (!gBackend.initialised || ImageSize(handle, &w, &h) != 0)
        return -1;
    return CopyImage(handle, trans, nullptr, SDL_FRect{x, y, float(w), float(h)}, 0.0, nullptr,
                     FALSE);
}

int DrawRotaGraph(int x, int y, double scale, double angle, ImageHandle handle, int trans,
                  int turn) {
    return RotaGraph(float(x), float(y), scale, angle, handle, trans, turn);
}

int DrawRotaGraphF(float x, float y, double scale, double angle, ImageHandle handle, int trans,
                   int turn) {
    return RotaGraph(x, y, scale, angle, handle, trans, turn);
}

int DrawRotaGraph2(int x, int y, int cx, int cy, double scale, double angle, ImageHandle handle,
                   int trans, int turn) {
    return RotaGraph2(float(x), float(y), float(cx), float(cy), scale, angle, handle, trans, turn);
}

int DrawRotaGraph2F(float x, float y, float cx, float cy, double scale, double angle,
                    ImageHandle handle, int trans, int turn) {
    return RotaGraph2(x, y, cx, cy, scale, angle, handle, trans, turn);
}

int DrawRectGraph(int x, int y, int srcX, int srcY, int w, int h, ImageHandle handle, int trans,
                  int turn) {
    int pw, ph;
    if (!gBackend.initialised || ImageSize(handle, &pw, &ph) != 0)
        return -1;
    // Only the part of the rectangle that lies on the picture is drawn, each row and
    // column at the place it would have had in the whole rectangle.
    int64_t x0 = std::max<int64_t>(srcX, 0), y0 = std::max<int64_t>(srcY, 0);
    int64_t x1 = std::min<int64_t>(int64_t(srcX) + w, pw);
    int64_t y1 = std::min<int64_t>(int64_t(srcY) + h, ph);
    if (x1 <= x0 || y1 <= y0)
        return 0;
    SDL_Rect src{int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    // Unmirrored, the clipped columns on the left shift the draw right: x0 - srcX = 10 in the
    // example. Mirrored, the columns cut off on the right come first on screen, so the shift is
    // srcX + w - x1 = 5.
    int64_t offsetX = turn ? (int64_t(srcX) + w - x1) : (x0 - srcX);
    SDL_FRect dest{float(x + offsetX), float(y + (y0 - srcY)), float(src.w), float(src.h)};
    return CopyImage(handle, trans, &src, dest, 0.0, nullptr, turn);
}

int DrawLine(int x1, int y1, int x2, int y2, unsigned int color, int thickness) {
    if (!gBackend.initialised)
        return -1;
    int alpha = BackendDrawAlpha();
    if (alpha <= 0)
        return 0;
    Uint8 cr, cg, cb;
    ColorOf(color, &cr, &cg, &cb);
    SDL_Color c{cr, cg, cb, Uint8(alpha)};
    bool blend = alpha < 255;
    if (thickness <= 1) {
        RasterLine(c, blend, x1, y1, x2, y2);
        return 0;
    }
    // A thick line is a quad around the segment, thickness pixels across.
    double dx = x2 - x1, dy = y2 - y1;
    double length = maths::Sqrt(dx * dx + dy * dy);
    // Both ends at the same point: the line has no direction, so a square thickness pixels wide is
    // drawn centred on it.
    if (length == 0) {
        SDL_FRect dot{x1 - thickness / 2.0f, y1 - thickness / 2.0f, float(thickness),
                      float(thickness)};
        RasterFillRect(c, blend, dot);
        return 0;
    }
    // (nx, ny) is the segment's normal, half the thickness long. For (0,0)-(10,0) at thickness 4
    // it is (0, 2), giving corners at y = ±2.
    float nx = float(-dy / length * thickness / 2), ny = float(dx / length * thickness / 2);
    SDL_FPoint corners[4] = {
        {x1 + nx, y1 + ny},
        {x2 + nx, y2 + ny},
        {x2 - nx, y2 - ny},
        {x1 - nx, y1 - ny},
    };
    RasterQuad(c, blend, corners);
    return 0;
}

int SetDrawBlendMode(int mode, int param) {
    // Any mode other than alpha becomes no blending. The parameter is stored unclamped, and
    // BackendDrawAlpha clamps it when it is read.
    gBackend.blendMode = mode == DX_BLENDMODE_ALPHA ? DX_BLENDMODE_ALPHA : DX_BLENDMODE_NOBLEND;
    gBackend.blendParam = param;
    return 0;
}

int SetDrawMode(int mode) {
    // An unknown mode falls back to nearest-pixel filtering. PrepareTexture reads this on every
    // copy.
    gBackend.drawMode = mode == DX_DRAWMODE_BILINEAR ? DX_DRAWMODE_BILINEAR : DX_DRAWMODE_NEAREST;
    return 0;
}

unsigned int GetColor(int r, int g, int b) {
    // Each channel is clamped before packing, so GetColor(300, -1, 128) gives 0xFF0080.
    return (unsigned(std::clamp(r, 0, 255)) << 16) | (unsigned(std::clamp(g, 0, 255)) << 8) |
           unsigned(std::clamp(b, 0, 255));
}
