// Arctangent of y/x in the right quadrant.
//
// Translated from musl 1.2.3's src/math/atan.c and atan2.c (MIT licence), which come from
// FreeBSD's msun and Sun's fdlibm:
//   Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
//   Developed at SunPro, a Sun Microsystems, Inc. business.
//   Permission to use, copy, modify, and distribute this software is freely granted,
//   provided that this notice is preserved.
// (src/maths/LICENCE.txt holds both notices.)

#include "maths/maths.h"
#include "maths/maths_local.h"

namespace maths {

namespace {

// atan(0.5), atan(1), atan(1.5) and atan(inf) = pi/2, each as a double and the rest.
constexpr double ATAN_HI[] = {
    4.63647609000806093515e-01,  // 0x3FDDAC67 0561BB4F
    7.85398163397448278999e-01,  // 0x3FE921FB 54442D18
    9.82793723247329054082e-01,  // 0x3FEF730B D281F69B
    1.57079632679489655800e+00,  // 0x3FF921FB 54442D18
};
constexpr double ATAN_LO[] = {
    2.26987774529616870924e-17,  // 0x3C7A2B7F 222F65E2
    3.06161699786838301793e-17,  // 0x3C81A626 33145C07
    1.39033110312309984516e-17,  // 0x3C700788 7AF0CBBD
    6.12323399573676603587e-17,  // 0x3C91A626 33145C07
};
// atan(t) = t - t^3 * (T0 + t^2 * (T1 + ... + t^2 * T10)) on [0, 7/16].
constexpr double T[] = {
    3.33333333333329318027e-01,   // 0x3FD55555 5555550D
    -1.99999999998764832476e-01,  // 0xBFC99999 9998EBC4
    1.42857142725034663711e-01,   // 0x3FC24924 920083FF
    -1.11111104054623557880e-01,  // 0xBFBC71C6 FE231671
    9.09088713343650656196e-02,   // 0x3FB745CD C54C206E
    -7.69187620504482999495e-02,  // 0xBFB3B0F2 AF749A6D
    6.66107313738753120669e-02,   // 0x3FB10D66 A0D03D51
    -5.83357013379057348645e-02,  // 0xBFADDE2D 52DEFD9A
    4.97687799461593236017e-02,   // 0x3FA97B4B 24760DEB
    -3.65315727442169155270e-02,  // 0xBFA2B444 2C6A6C2F
    1.62858201153657823623e-02,   // 0x3F90AD3A E322DA11
};

constexpr double PI = 3.1415926535897931160E+00;     // 0x400921FB 54442D18
constexpr double PI_LO = 1.2246467991473531772E-16;  // 0x3CA1A626 33145C07

// atan(x): reduced by atan(x) = atan(c) + atan((x - c) / (1 + c*x)) to an argument of at
// most 7/16 around the nearest of 0, 1/2, 1, 3/2 and infinity, then the polynomial.
double Atan(double x) {
    const uint32_t high = HighWord(x);
    const bool negative = high >> 31;
    const uint32_t ix = high & 0x7fffffff;
    if (ix >= 0x44100000) {  // |x| >= 2^66: pi/2
        if (x != x)
            return x;
        return negative ? -ATAN_HI[3] : ATAN_HI[3];
    }
    int id;
    if (ix < 0x3fdc0000) {    // |x| < 0.4375
        if (ix < 0x3e400000)  // |x| < 2^-27: atan(x) rounds to x
            return x;
        id = -1;
    } else {
        x = Fabs(x);
        if (ix < 0x3ff30000) {      // |x| < 1.1875
            if (ix < 0x3fe60000) {  // 7/16 <= |x| < 11/16
                id = 0;
                x = (2.0 * x - 1.0) / (2.0 + x);
            } else {  // 11/16 <= |x| < 19/16
                id = 1;
                x = (x - 1.0) / (x + 1.0);
            }
        } else if (ix < 0x40038000) {  // |x| < 2.4375
            id = 2;
            x = (x - 1.5) / (1.0 + 1.5 * x);
        } else {  // 2.4375 <= |x| < 2^66
            id = 3;
            x = -1.0 / x;
        }
    }
    // The odd and even halves of the polynomial in x^2, summed at the end.
    const double z = x * x;
    const double w = z * z;
    const double s1 = z * (T[0] + w * (T[2] + w * (T[4] + w * (T[6] + w * (T[8] + w * T[10])))));
    const double s2 = w * (T[1] + w * (T[3] + w * (T[5] + w * (T[7] + w * T[9]))));
    if (id < 0)
        return x - x * (s1 + s2);
    const double r = ATAN_HI[id] - (x * (s1 + s2) - ATAN_LO[id] - x);
    return negative ? -r : r;
}

}  // namespace

// atan(|y/x|), then placed in its quadrant: pi - a for negative x, negated for negative y.
double Atan2(double y, double x) {
    if (x != x || y != y)
        return x + y;
    const uint64_t bx = Bits(x), by = Bits(y);
    if (bx == Bits(1.0))
        return Atan(y);
    const unsigned m = unsigned(by >> 63) | unsigned(bx >> 62 & 2);  // 2*sign(x) + sign(y)
    const uint64_t ax = bx & ~(uint64_t(1) << 63), ay = by & ~(uint64_t(1) << 63);
    const uint32_t ix = uint32_t(ax >> 32), iy = uint32_t(ay >> 32);

    if (ay == 0) {  // y = +-0
        switch (m) {
            case 0:
            case 1:
                return y;  // atan2(+-0, +anything) = +-0
            case 2:
                return PI;  // atan2(+0, -anything) = pi
            default:
                return -PI;  // atan2(-0, -anything) = -pi
        }
    }
    if (ax == 0)  // x = +-0
        return m & 1 ? -PI / 2 : PI / 2;
    if (ix == 0x7ff00000) {  // x = +-inf
        if (iy == 0x7ff00000) {
            switch (m) {
                case 0:
                    return PI / 4;
                case 1:
                    return -PI / 4;
                case 2:
                    return 3 * PI / 4;
                default:
                    return -3 * PI / 4;
            }
        }
        switch (m) {
            case 0:
                return 0.0;
            case 1:
                return -0.0;
            case 2:
                return PI;
            default:
                return -PI;
        }
    }
    if (ix + (64 << 20) < iy || iy == 0x7ff00000)  // |y/x| > 2^64
        return m & 1 ? -PI / 2 : PI / 2;

    // atan(|y/x|) without a spurious underflow.
    double z;
    if ((m & 2) && iy + (64 << 20) < ix)  // |y/x| < 2^-64, x < 0
        z = 0;
    else
        z = Atan(Fabs(y / x));
    switch (m) {
        case 0:
            return z;
        case 1:
            return -z;
        case 2:
            return PI - (z - PI_LO);
        default:
            return (z - PI_LO) - PI;
    }
}

}  // namespace maths
