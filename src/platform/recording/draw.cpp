// The recording backend's drawing: every copy and line logged with its blend state.

#include "platform/platform.h"
#include "platform/recording/recording_local.h"

using namespace rec;

namespace {

// Gives -1 only for an invalid or deleted handle. A full log still gives 0, so game code runs as
// if the draw happened. Integer and float variants share one op and differ only in isFloat.
int DrawImage(RecDrawOp op, bool isFloat, int handle, float x, float y, float cx, float cy,
              double scale, double angle, int trans, int turn) {
    if (!GetImage(handle))
        return -1;
    RecDraw* d = NewDraw(op, handle);
    if (!d)
        return 0;
    d->isFloat = isFloat;
    d->x = x;
    d->y = y;
    d->cx = cx;
    d->cy = cy;
    d->scale = scale;
    d->angle = angle;
    d->trans = trans;
    d->turn = turn;
    return 0;
}

}  // namespace

int DrawGraph(int x, int y, ImageHandle h, int trans) {
    // Plain draws log scale 1 and angle 0, so all image records can be compared the same way.
    return DrawImage(REC_DRAW_GRAPH, false, h, x, y, 0, 0, 1.0, 0.0, trans, 0);
}
int DrawGraphF(float x, float y, ImageHandle h, int trans) {
    return DrawImage(REC_DRAW_GRAPH, true, h, x, y, 0, 0, 1.0, 0.0, trans, 0);
}
int DrawRotaGraph(int x, int y, double scale, double angle, ImageHandle h, int trans, int turn) {
    return DrawImage(REC_DRAW_ROTA, false, h, x, y, 0, 0, scale, angle, trans, turn);
}
int DrawRotaGraphF(float x, float y, double scale, double angle, ImageHandle h, int trans,
                   int turn) {
    return DrawImage(REC_DRAW_ROTA, true, h, x, y, 0, 0, scale, angle, trans, turn);
}
int DrawRotaGraph2(int x, int y, int cx, int cy, double scale, double angle, ImageHandle h,
                   int trans, int turn) {
    return DrawImage(REC_DRAW_ROTA2, false, h, x, y, cx, cy, scale, angle, trans, turn);
}
int DrawRotaGraph2F(float x, float y, float cx, float cy, double scale, double angle, ImageHandle h,
                    int trans, int turn) {
    return DrawImage(REC_DRAW_ROTA2, true, h, x, y, cx, cy, scale, angle, trans, turn);
}
int DrawRectGraph(int x, int y, int srcX, int srcY, int w, int h, ImageHandle handle, int trans,
                  int turn) {
    // Follows the same rules as DrawImage: -1 only for a bad handle, 0 even when the log is full.
    if (!GetImage(handle))
        return -1;
    RecDraw* d = NewDraw(REC_DRAW_RECT, handle);
    if (!d)
        return 0;
    d->x = x;
    d->y = y;
    d->srcX = srcX;
    d->srcY = srcY;
    d->w = w;
    d->h = h;
    d->trans = trans;
    d->turn = turn;
    return 0;
}
int DrawLine(int x1, int y1, int x2, int y2, unsigned int color, int thickness) {
    // Lines use handle -1. The end point is stored in cx and cy, and the thickness in w.
    RecDraw* d = NewDraw(REC_DRAW_LINE, -1);
    if (!d)
        return 0;
    d->x = x1;
    d->y = y1;
    d->cx = x2;
    d->cy = y2;
    d->color = color;
    d->w = thickness;
    return 0;
}
int SetDrawBlendMode(int mode, int param) {
    b.blendMode = mode;
    // The value is clamped, so 300 becomes 255 and -5 becomes 0. It applies to draws logged from
    // now on.
    b.blendParam = param < 0 ? 0 : (param > 255 ? 255 : param);
    return 0;
}
int SetDrawMode(int mode) {
    b.drawMode = mode;
    return 0;
}
unsigned int GetColor(int r, int g, int bl) {
    // Packs the colour as 0xRRGGBB with each channel masked to 8 bits: (255, 128, 0) gives
    // 0xFF8000, and 256 wraps to 0.
    return (unsigned(r & 255) << 16) | (unsigned(g & 255) << 8) | unsigned(bl & 255);
}
