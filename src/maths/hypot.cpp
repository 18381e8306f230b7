// Hypotenuse: sqrt(x^2 + y^2) from exact squares, scaled clear of overflow and underflow.
//
// Translated from musl 1.2.3's src/math/hypot.c (MIT licence, src/maths/LICENCE.txt).

#include "maths/maths.h"
#include "maths/maths_local.h"

namespace maths {

namespace {

// x^2 exactly as hi + lo: x split into halves of 26 bits (Dekker's product), which only
// holds with every operation rounded on its own (no fused multiply-add).
void Square(double x, double* hi, double* lo) {
    constexpr double SPLIT = 0x1p27 + 1;
    const double xc = x * SPLIT;
    const double xh = x - xc + xc;
    const double xl = x - xh;
    *hi = x * x;
    *lo = xh * xh - *hi + 2 * xh * xl + xl * xl;
}

}  // namespace

double Hypot(double x, double y) {
    uint64_t ux = Bits(x) & (~uint64_t(0) >> 1), uy = Bits(y) & (~uint64_t(0) >> 1);
    if (ux < uy) {  // |x| >= |y|
        const uint64_t t = ux;
        ux = uy;
        uy = t;
    }
    const int ex = int(ux >> 52), ey = int(uy >> 52);
    x = FromBits(ux);
    y = FromBits(uy);
    if (ey == 0x7ff)  // y infinite or NaN (so is x): hypot(inf, NaN) is inf
        return y;
    if (ex == 0x7ff || uy == 0)
        return x;
    if (ex - ey > 64)  // y^2 is below the last bit of x^2
        return x + y;

    // The squares must neither overflow nor lose bits to underflow.
    double scale = 1;
    if (ex > 0x3ff + 510) {
        scale = 0x1p700;
        x *= 0x1p-700;
        y *= 0x1p-700;
    } else if (ey < 0x3ff - 450) {
        scale = 0x1p-700;
        x *= 0x1p700;
        y *= 0x1p700;
    }
    double hx, lx, hy, ly;
    Square(x, &hx, &lx);
    Square(y, &hy, &ly);
    return scale * Sqrt(ly + lx + hy + hx);
}

}  // namespace maths
