// The pixel operations of the backend, carried out at once or queued until the screen
// is looked at (raster.h).
#include "platform/sdl/raster.h"

#include <algorithm>

#include "platform/sdl/backend.h"
#include "platform/sdl/soft_copy.h"

namespace {

// Operations one queue holds, room for the busiest battle frame (every pool full
// draws over 8,000); a frame that draws more has the first ones carried out early,
// which changes nothing but the time it takes. Only the part a frame uses is ever
// touched.
constexpr int RASTER_QUEUE_SIZE = 65536;

enum class RasterKind : uint8_t {
    CLEAR,
    COPY,
    COPY_WHOLE,
    COPY_EX,
    BLEND_DIRECT,
    LINE,
    FILL,
    QUAD
};

struct RasterOp {
    RasterKind kind = RasterKind::CLEAR;
    bool blend = false;      // lines, rectangles, quads
    bool hasCentre = false;  // COPY_EX
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    int alpha = 0;          // BLEND_DIRECT
    int pitch = 0;          // BLEND_DIRECT
    SDL_Color color{};      // CLEAR, LINE, FILL, QUAD
    RasterTexture texture;  // the copies
    const uint32_t* pixels = nullptr;
    SDL_Rect src{};    // LINE: the two ends, x y x y
    SDL_FRect dest{};  // FILL: the rectangle
    SDL_FPoint centre{};
    double degrees = 0;
    SDL_FPoint corners[4]{};  // QUAD
};

struct RasterQueue {
    bool deferred = false;
    int count = 0;
    RasterOp ops[RASTER_QUEUE_SIZE];
};

RasterQueue queue;

// Blends an upright, unscaled picture with transparency at opacity alpha straight into
// the headless screen surface. The software renderer's own path for a picture with
// per-pixel alpha at an opacity is many times slower.
void BlendDirectNow(const RasterOp& op) {
    SDL_RenderFlush(gBackend.renderer);  // earlier draws land first
    SDL_Surface* surface = gBackend.offscreenSurface;
    const SDL_Rect& src = op.src;
    int x0 = int(op.dest.x), y0 = int(op.dest.y);
    int xs = std::max(x0, 0), ys = std::max(y0, 0);
    int xe = std::min(x0 + src.w, gBackend.screenWidth);
    int ye = std::min(y0 + src.h, gBackend.screenHeight);
    uint32_t opacity = uint32_t(op.alpha);
    for (int y = ys; y < ye; ++y) {
        const uint32_t* in =
            op.pixels + size_t(src.y + y - y0) * size_t(op.pitch) + size_t(src.x + xs - x0);
        uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                    size_t(y) * size_t(surface->pitch)) +
                        xs;
        for (int x = xs; x < xe; ++x, ++in, ++out) {
            uint32_t a = MulDiv255(*in >> 24, opacity);
            if (a != 0)
                *out = BlendPixel(*in, *out, a);
        }
    }
}

// True when the copy is the backend's own (drawing in software, the texture's pixels
// at hand); SDL's queued draws land first.
bool OwnCopy(const RasterOp& op) {
    if (!gBackend.ownCopies || !op.texture.pixels)
        return false;
    SDL_RenderFlush(gBackend.renderer);
    return true;
}

void SetTextureState(const RasterTexture& t) {
    SDL_SetTextureBlendMode(t.texture, t.blend);
    SDL_SetTextureAlphaMod(t.texture, t.alpha);
    SDL_SetTextureColorMod(t.texture, t.r, t.g, t.b);
    SDL_SetTextureScaleMode(t.texture, t.scale);
}

void SetDrawState(const RasterOp& op) {
    SDL_Renderer* r = gBackend.renderer;
    SDL_SetRenderDrawBlendMode(r, op.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
}

void Execute(const RasterOp& op) {
    SDL_Renderer* r = gBackend.renderer;
    switch (op.kind) {
        case RasterKind::CLEAR:
            SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, 255);
            SDL_RenderClear(r);
            break;
        case RasterKind::COPY:
            if (OwnCopy(op))
                SoftCopy(op.texture, op.src, op.dest);
            else {
                SetTextureState(op.texture);
                SDL_RenderCopyF(r, op.texture.texture, &op.src, &op.dest);
            }
            break;
        case RasterKind::COPY_WHOLE: {
            SDL_Rect dest{int(op.dest.x), int(op.dest.y), int(op.dest.w), int(op.dest.h)};
            if (OwnCopy(op)) {
                int w = 0, h = 0;
                SDL_QueryTexture(op.texture.texture, nullptr, nullptr, &w, &h);
                SoftCopy(op.texture, SDL_Rect{0, 0, w, h}, op.dest);
            } else {
                SetTextureState(op.texture);
                SDL_RenderCopy(r, op.texture.texture, nullptr, &dest);
            }
            break;
        }
        case RasterKind::COPY_EX:
            if (OwnCopy(op)) {
                SoftCopyEx(op.texture, op.src, op.dest, op.degrees,
                           op.hasCentre ? &op.centre : nullptr, op.flip);
                break;
            }
            SetTextureState(op.texture);
            SDL_RenderCopyExF(r, op.texture.texture, &op.src, &op.dest, op.degrees,
                              op.hasCentre ? &op.centre : nullptr, op.flip);
            break;
        case RasterKind::BLEND_DIRECT:
            BlendDirectNow(op);
            break;
        case RasterKind::LINE:
            SetDrawState(op);
            SDL_RenderDrawLine(r, op.src.x, op.src.y, op.src.w, op.src.h);
            break;
        case RasterKind::FILL:
            SetDrawState(op);
            SDL_RenderFillRectF(r, &op.dest);
            break;
        case RasterKind::QUAD: {
            SetDrawState(op);
            SDL_Vertex v[4];
            for (int i = 0; i < 4; ++i)
                v[i] = SDL_Vertex{op.corners[i], op.color, {0, 0}};
            static const int indices[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(r, nullptr, v, 4, indices, 6);
            break;
        }
    }
}

// Carries the operation out now, or queues it (a full queue is carried out first).
void Submit(const RasterOp& op) {
    if (!queue.deferred) {
        Execute(op);
        return;
    }
    if (queue.count == RASTER_QUEUE_SIZE)
        RasterFlush();
    queue.ops[queue.count++] = op;
}

RasterOp CopyOp(RasterKind kind, const RasterTexture& t) {
    RasterOp op;
    op.kind = kind;
    op.texture = t;
    return op;
}

}  // namespace

const uint32_t* RasterTexturePixels(SDL_Texture* texture, int* pitch) {
    void* pixels = nullptr;
    int bytes = 0;
    if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &bytes) != 0)
        return nullptr;
    SDL_UnlockTexture(texture);
    *pitch = bytes / 4;
    return static_cast<const uint32_t*>(pixels);
}

void RasterSetDeferred(bool deferred) {
    if (!deferred)
        RasterFlush();
    queue.deferred = deferred;
}

bool RasterDeferred() {
    return queue.deferred;
}

void RasterClear(Uint8 r, Uint8 g, Uint8 b) {
    // The clear covers the whole target: nothing queued before it can show.
    queue.count = 0;
    RasterOp op;
    op.kind = RasterKind::CLEAR;
    op.color = SDL_Color{r, g, b, 255};
    Submit(op);
}

void RasterCopy(const RasterTexture& t, const SDL_Rect& src, const SDL_FRect& dest) {
    RasterOp op = CopyOp(RasterKind::COPY, t);
    op.src = src;
    op.dest = dest;
    Submit(op);
}

void RasterCopyWhole(const RasterTexture& t, const SDL_Rect& dest) {
    RasterOp op = CopyOp(RasterKind::COPY_WHOLE, t);
    op.dest = SDL_FRect{float(dest.x), float(dest.y), float(dest.w), float(dest.h)};
    Submit(op);
}

void RasterCopyEx(const RasterTexture& t, const SDL_Rect& src, const SDL_FRect& dest,
                  double degrees, const SDL_FPoint* centre, SDL_RendererFlip flip) {
    RasterOp op = CopyOp(RasterKind::COPY_EX, t);
    op.src = src;
    op.dest = dest;
    op.degrees = degrees;
    op.hasCentre = centre != nullptr;
    if (centre)
        op.centre = *centre;
    op.flip = flip;
    Submit(op);
}

void RasterBlendDirect(const uint32_t* pixels, int pitch, const SDL_Rect& src,
                       const SDL_FRect& dest, int alpha) {
    RasterOp op;
    op.kind = RasterKind::BLEND_DIRECT;
    op.pixels = pixels;
    op.pitch = pitch;
    op.src = src;
    op.dest = dest;
    op.alpha = alpha;
    Submit(op);
}

void RasterLine(SDL_Color c, bool blend, int x1, int y1, int x2, int y2) {
    RasterOp op;
    op.kind = RasterKind::LINE;
    op.color = c;
    op.blend = blend;
    op.src = SDL_Rect{x1, y1, x2, y2};
    Submit(op);
}

void RasterFillRect(SDL_Color c, bool blend, const SDL_FRect& rect) {
    RasterOp op;
    op.kind = RasterKind::FILL;
    op.color = c;
    op.blend = blend;
    op.dest = rect;
    Submit(op);
}

void RasterQuad(SDL_Color c, bool blend, const SDL_FPoint corners[4]) {
    RasterOp op;
    op.kind = RasterKind::QUAD;
    op.color = c;
    op.blend = blend;
    std::copy(corners, corners + 4, op.corners);
    Submit(op);
}

void RasterWarmUp() {
    RasterLine(SDL_Color{0, 0, 0, 0}, true, 0, 0, 1, 1);
    RasterFlush();
}

void RasterFlush() {
    int count = queue.count;
    queue.count = 0;
    for (int i = 0; i < count; ++i)
        Execute(queue.ops[i]);
}

void RasterDiscard() {
    queue.count = 0;
}

int RasterQueued() {
    return queue.count;
}
