// Sine and cosine: argument reduction to [-pi/4, pi/4] and a polynomial kernel on it.
//
// Translated from musl 1.2.3's src/math/sin.c, cos.c, __sin.c and __cos.c (MIT licence),
// which come from FreeBSD's msun and Sun's fdlibm:
//   Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
//   Developed at SunPro, a Sun Microsystems, Inc. business.
//   Permission to use, copy, modify, and distribute this software is freely granted,
//   provided that this notice is preserved.
// (src/maths/LICENCE.txt holds both notices.)

#include "maths/maths.h"
#include "maths/maths_local.h"

namespace maths {

namespace {

// sin(x)/x - 1 - S1*x^2 ... on [0, pi/4]: a degree-13 polynomial within 2^-58.
constexpr double S1 = -1.66666666666666324348e-01;  // 0xBFC55555 55555549
constexpr double S2 = 8.33333333332248946124e-03;   // 0x3F811111 1110F8A6
constexpr double S3 = -1.98412698298579493134e-04;  // 0xBF2A01A0 19C161D5
constexpr double S4 = 2.75573137070700676789e-06;   // 0x3EC71DE3 57B1FE7D
constexpr double S5 = -2.50507602534068634195e-08;  // 0xBE5AE5E6 8A2B9CEB
constexpr double S6 = 1.58969099521155010221e-10;   // 0x3DE5D93A 5ACFD57C

// cos(x) - 1 + x^2/2 on [0, pi/4]: a degree-14 polynomial within 2^-58.
constexpr double C1 = 4.16666666666666019037e-02;   // 0x3FA55555 5555554C
constexpr double C2 = -1.38888888888741095749e-03;  // 0xBF56C16C 16C15177
constexpr double C3 = 2.48015872894767294178e-05;   // 0x3EFA01A0 19CB1590
constexpr double C4 = -2.75573143513906633035e-07;  // 0xBE927E4F 809C52AD
constexpr double C5 = 2.08757232129817482790e-09;   // 0x3E21EE9E BDB4B1C4
constexpr double C6 = -1.13596475577881948265e-11;  // 0xBDA8FAE9 BE8838D4

constexpr uint32_t PI_OVER_4_HIGH = 0x3fe921fb;  // |x| ~<= pi/4
constexpr uint32_t INF_HIGH = 0x7ff00000;

}  // namespace

// sin(x + y) = x + (S1*x^3 + (x^2 * (r - y/2) + y)), r = x^5 * (S2 + x^2 * (S3 + ...)):
// the small terms are summed first and x added last.
double KernelSin(double x, double y, bool tail) {
    const double z = x * x;
    const double w = z * z;
    const double r = S2 + z * (S3 + z * S4) + z * w * (S5 + z * S6);
    const double v = z * x;
    if (!tail)
        return x + v * (S1 + z * r);
    return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

// cos(x + y) ~ 1 - x^2/2 + r - x*y, with 1 - x^2/2 split into w + (1 - w - x^2/2) so the
// rounding of w is carried in the small part.
double KernelCos(double x, double y) {
    const double z = x * x;
    const double zz = z * z;
    const double r = z * (C1 + z * (C2 + z * C3)) + zz * zz * (C4 + z * (C5 + z * C6));
    const double hz = 0.5 * z;
    const double w = 1.0 - hz;
    return w + (((1.0 - w) - hz) + (z * r - x * y));
}

// With x = y + n*pi/2: n mod 4 picks sin(y), cos(y), -sin(y) or -cos(y).
double Sin(double x) {
    const uint32_t ix = HighWord(x) & 0x7fffffff;
    if (ix <= PI_OVER_4_HIGH) {
        if (ix < 0x3e500000)  // |x| < 2^-26: sin(x) rounds to x (the sign of zero kept)
            return x;
        return KernelSin(x, 0.0, false);
    }
    if (ix >= INF_HIGH)  // infinity or NaN: NaN
        return x - x;
    double y[2];
    switch (ReducePiOver2(x, y) & 3) {
        case 0:
            return KernelSin(y[0], y[1], true);
        case 1:
            return KernelCos(y[0], y[1]);
        case 2:
            return -KernelSin(y[0], y[1], true);
        default:
            return -KernelCos(y[0], y[1]);
    }
}

double Cos(double x) {
    const uint32_t ix = HighWord(x) & 0x7fffffff;
    if (ix <= PI_OVER_4_HIGH) {
        if (ix < 0x3e46a09e)  // |x| < 2^-27 * sqrt(2): cos(x) rounds to 1
            return 1.0;
        return KernelCos(x, 0.0);
    }
    if (ix >= INF_HIGH)
        return x - x;
    double y[2];
    switch (ReducePiOver2(x, y) & 3) {
        case 0:
            return KernelCos(y[0], y[1]);
        case 1:
            return -KernelSin(y[0], y[1], true);
        case 2:
            return -KernelCos(y[0], y[1]);
        default:
            return KernelSin(y[0], y[1], true);
    }
}

}  // namespace maths
