// Argument reduction for sine and cosine: x - n*pi/2, good to the last bit of every double.
//
// Translated from musl 1.2.3's src/math/__rem_pio2.c and __rem_pio2_large.c (MIT licence;
// __rem_pio2 optimised by Bruce D. Evans), which come from FreeBSD's msun and Sun's fdlibm:
//   Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
//   Developed at SunSoft, a Sun Microsystems, Inc. business.
//   Permission to use, copy, modify, and distribute this software is freely granted,
//   provided that this notice is preserved.
// (src/maths/LICENCE.txt holds both notices.)

#include <cmath>

#include "maths/maths_local.h"

namespace maths {

namespace {

constexpr double EPSILON = 0x1p-52;
constexpr double TO_INT = 1.5 / EPSILON;  // adding and taking it away rounds to an integer
constexpr double PI_OVER_4 = 0x1.921fb54442d18p-1;
// 53 bits of 2/pi, and pi/2 in three parts of 33 bits, each with the rest as a tail.
constexpr double INV_PIO2 = 6.36619772367581382433e-01;  // 0x3FE45F30 6DC9C883
constexpr double PIO2_1 = 1.57079632673412561417e+00;    // 0x3FF921FB 54400000
constexpr double PIO2_1T = 6.07710050650619224932e-11;   // 0x3DD0B461 1A626331
constexpr double PIO2_2 = 6.07710050630396597660e-11;    // 0x3DD0B461 1A600000
constexpr double PIO2_2T = 2.02226624879595063154e-21;   // 0x3BA3198A 2E037073
constexpr double PIO2_3 = 2.02226624871116645580e-21;    // 0x3BA3198A 2E000000
constexpr double PIO2_3T = 8.47842766036889956997e-32;   // 0x397B839A 252049C1

// 2/pi in 24-bit pieces: IPIO2[i] is bits 24i to 24i+23 after the binary point, enough
// for every double's exponent.
constexpr int32_t IPIO2[] = {
    0xA2F983, 0x6E4E44, 0x1529FC, 0x2757D1, 0xF534DD, 0xC0DB62, 0x95993C, 0x439041, 0xFE5163,
    0xABDEBB, 0xC561B7, 0x246E3A, 0x424DD2, 0xE00649, 0x2EEA09, 0xD1921C, 0xFE1DEB, 0x1CB129,
    0xA73EE8, 0x8235F5, 0x2EBB44, 0x84E99C, 0x7026B4, 0x5F7E41, 0x3991D6, 0x398353, 0x39F49C,
    0x845F8B, 0xBDF928, 0x3B1FF8, 0x97FFDE, 0x05980F, 0xEF2F11, 0x8B5A0A, 0x6D1F6D, 0x367ECF,
    0x27CB09, 0xB74F46, 0x3F669E, 0x5FEA2D, 0x7527BA, 0xC7EBE5, 0xF17B3D, 0x0739F7, 0x8A5292,
    0xEA6BFB, 0x5FB11F, 0x8D5D08, 0x560330, 0x46FC7B, 0x6BABF0, 0xCFBC20, 0x9AF436, 0x1DA9E3,
    0x91615E, 0xE61B08, 0x659985, 0x5F14A0, 0x68408D, 0xFFD880, 0x4D7327, 0x310606, 0x1556CA,
    0x73A8C9, 0x60E27B, 0xC08C6B,
};

// pi/2 cut into 24-bit pieces.
constexpr double PIO2[] = {
    1.57079625129699707031e+00,  // 0x3FF921FB 40000000
    7.54978941586159635335e-08,  // 0x3E74442D 00000000
    5.39030252995776476554e-15,  // 0x3CF84698 80000000
    3.28200341580791294123e-22,  // 0x3B78CC51 60000000
    1.27065575308067607349e-29,  // 0x39F01B83 80000000
    1.22933308981111328932e-36,  // 0x387A2520 40000000
    2.73370053816464559624e-44,  // 0x36E38222 80000000
    2.16741683877804819444e-51,  // 0x3569F31D 00000000
};

// The reduction of a large positive x given as nx 24-bit pieces x[i] (x[0] scaled by
// 2^e0): the product with 2/pi is formed only from the pieces of 2/pi that do not make a
// multiple of 8, so the work does not grow with the exponent. y[0] + y[1] is the
// remainder; the result is n mod 8.
int ReduceLarge(const double* x, double* y, int e0, int nx) {
    constexpr int JK = 4;  // terms of 2/pi to start with, for double precision
    constexpr int JP = JK;
    int32_t iq[20] = {};
    double f[20] = {}, fq[20] = {}, q[20] = {};

    const int jx = nx - 1;
    int jv = (e0 - 3) / 24;
    if (jv < 0)
        jv = 0;
    int q0 = e0 - 24 * (jv + 1);

    // f[0] to f[jx + JK], where f[jx + JK] = IPIO2[jv + JK].
    for (int i = 0, j = jv - jx; i <= jx + JK; ++i, ++j)
        f[i] = j < 0 ? 0.0 : double(IPIO2[j]);
    for (int i = 0; i <= JK; ++i) {
        double fw = 0.0;
        for (int j = 0; j <= jx; ++j)
            fw += x[j] * f[jx + i - j];
        q[i] = fw;
    }

    int jz = JK;
    int n = 0, ih = 0;
    double z = 0.0;
    for (;;) {
        // Distil q[] into 24-bit integers iq[], lowest first.
        z = q[jz];
        for (int i = 0, j = jz; j > 0; ++i, --j) {
            const double fw = double(int32_t(0x1p-24 * z));
            iq[i] = int32_t(z - 0x1p24 * fw);
            z = q[j - 1] + fw;
        }

        // n: the integer part, modulo 8.
        z = ScaleByPowerOf2(z, q0);
        z -= 8.0 * std::floor(z * 0.125);
        n = int32_t(z);
        z -= double(n);
        ih = 0;
        if (q0 > 0) {  // iq[jz - 1] holds bits of n too
            const int32_t i = iq[jz - 1] >> (24 - q0);
            n += i;
            iq[jz - 1] -= i << (24 - q0);
            ih = iq[jz - 1] >> (23 - q0);
        } else if (q0 == 0) {
            ih = iq[jz - 1] >> 23;
        } else if (z >= 0.5) {
            ih = 2;
        }

        if (ih > 0) {  // the fraction is at least 1/2: take it from 1 and count one more
            n += 1;
            int carry = 0;
            for (int i = 0; i < jz; ++i) {
                const int32_t j = iq[i];
                if (carry == 0) {
                    if (j != 0) {
                        carry = 1;
                        iq[i] = 0x1000000 - j;
                    }
                } else {
                    iq[i] = 0xffffff - j;
                }
            }
            if (q0 == 1)
                iq[jz - 1] &= 0x7fffff;
            else if (q0 == 2)
                iq[jz - 1] &= 0x3fffff;
            if (ih == 2) {
                z = 1.0 - z;
                if (carry != 0)
                    z -= ScaleByPowerOf2(1.0, q0);
            }
        }

        // All the fraction cancelled: take more terms of 2/pi and start again.
        if (z != 0.0)
            break;
        int32_t any = 0;
        for (int i = jz - 1; i >= JK; --i)
            any |= iq[i];
        if (any != 0)
            break;
        int k = 1;
        while (iq[JK - k] == 0)
            ++k;
        for (int i = jz + 1; i <= jz + k; ++i) {
            f[jx + i] = double(IPIO2[jv + i]);
            double fw = 0.0;
            for (int j = 0; j <= jx; ++j)
                fw += x[j] * f[jx + i - j];
            q[i] = fw;
        }
        jz += k;
    }

    // Chop off zero terms, or break z into 24-bit pieces.
    if (z == 0.0) {
        jz -= 1;
        q0 -= 24;
        while (iq[jz] == 0) {
            jz--;
            q0 -= 24;
        }
    } else {
        z = ScaleByPowerOf2(z, -q0);
        if (z >= 0x1p24) {
            const double fw = double(int32_t(0x1p-24 * z));
            iq[jz] = int32_t(z - 0x1p24 * fw);
            jz += 1;
            q0 += 24;
            iq[jz] = int32_t(fw);
        } else {
            iq[jz] = int32_t(z);
        }
    }

    // The pieces as floating-point values, then times pi/2.
    double fw = ScaleByPowerOf2(1.0, q0);
    for (int i = jz; i >= 0; --i) {
        q[i] = fw * double(iq[i]);
        fw *= 0x1p-24;
    }
    for (int i = jz; i >= 0; --i) {
        fw = 0.0;
        for (int k = 0; k <= JP && k <= jz - i; ++k)
            fw += PIO2[k] * q[i + k];
        fq[jz - i] = fw;
    }

    // Compress fq[] into y[0] + y[1].
    fw = 0.0;
    for (int i = jz; i >= 0; --i)
        fw += fq[i];
    y[0] = ih == 0 ? fw : -fw;
    fw = fq[0] - fw;
    for (int i = 1; i <= jz; ++i)
        fw += fq[i];
    y[1] = ih == 0 ? fw : -fw;
    return n & 7;
}

// Near a multiple of pi/2 up to 2^20 * pi/2: n = round(x * 2/pi) and x - n*pi/2 in up to
// three rounds of ever finer parts of pi/2, as many as the cancellation needs.
int ReduceMedium(double x, uint32_t ix, double y[2]) {
    double fn = x * INV_PIO2 + TO_INT - TO_INT;
    int n = int32_t(fn);
    double r = x - fn * PIO2_1;
    double w = fn * PIO2_1T;  // first round, good to 85 bits
    // Only under directed rounding can n be one off.
    if (r - w < -PI_OVER_4) {
        n--;
        fn--;
        r = x - fn * PIO2_1;
        w = fn * PIO2_1T;
    } else if (r - w > PI_OVER_4) {
        n++;
        fn++;
        r = x - fn * PIO2_1;
        w = fn * PIO2_1T;
    }
    y[0] = r - w;
    const int ex = int(ix >> 20);
    int ey = int(Bits(y[0]) >> 52 & 0x7ff);
    if (ex - ey > 16) {  // second round, good to 118 bits
        double t = r;
        w = fn * PIO2_2;
        r = t - w;
        w = fn * PIO2_2T - ((t - r) - w);
        y[0] = r - w;
        ey = int(Bits(y[0]) >> 52 & 0x7ff);
        if (ex - ey > 49) {  // third round, good to 151 bits: every case
            t = r;
            w = fn * PIO2_3;
            r = t - w;
            w = fn * PIO2_3T - ((t - r) - w);
            y[0] = r - w;
        }
    }
    y[1] = (r - y[0]) - w;
    return n;
}

// x - k * pi/2 for k in 1..4 (negated for negative x): one subtraction of the 33-bit part
// is exact, its tail finishes the job.
int ReduceSmall(double x, int k, double y[2]) {
    const double z = x > 0 ? x - k * PIO2_1 : x + k * PIO2_1;
    const double t = x > 0 ? k * PIO2_1T : -(k * PIO2_1T);
    y[0] = z - t;
    y[1] = (z - y[0]) - t;
    return x > 0 ? k : -k;
}

}  // namespace

int ReducePiOver2(double x, double y[2]) {
    const uint64_t bits = Bits(x);
    const uint32_t ix = uint32_t(bits >> 32) & 0x7fffffff;
    if (ix <= 0x400f6a7a) {             // |x| ~<= 5pi/4
        if ((ix & 0xfffff) == 0x921fb)  // |x| ~= pi/2 or 2pi/2: cancellation
            return ReduceMedium(x, ix, y);
        return ReduceSmall(x, ix <= 0x4002d97c ? 1 : 2, y);  // |x| ~<= 3pi/4 : 5pi/4
    }
    if (ix <= 0x401c463b) {                        // |x| ~<= 9pi/4
        if (ix == 0x4012d97c || ix == 0x401921fb)  // |x| ~= 3pi/2 or 4pi/2
            return ReduceMedium(x, ix, y);
        return ReduceSmall(x, ix <= 0x4015fdbc ? 3 : 4, y);  // |x| ~<= 7pi/4 : 9pi/4
    }
    if (ix < 0x413921fb)  // |x| ~< 2^20 * pi/2
        return ReduceMedium(x, ix, y);
    if (ix >= 0x7ff00000) {  // infinity or NaN
        y[0] = y[1] = x - x;
        return 0;
    }
    // |x| as three 24-bit integers tx[i] scaled by 2^e0.
    const double z0 = FromBits((bits & (~uint64_t(0) >> 12)) | uint64_t(0x3ff + 23) << 52);
    double tx[3], ty[2];
    double z = z0;
    int i = 0;
    for (; i < 2; i++) {
        tx[i] = double(int32_t(z));
        z = (z - tx[i]) * 0x1p24;
    }
    tx[i] = z;
    while (tx[i] == 0.0)  // the first is never zero
        i--;
    const int n = ReduceLarge(tx, ty, int(ix >> 20) - (0x3ff + 23), i + 1);
    const bool negative = bits >> 63;
    y[0] = negative ? -ty[0] : ty[0];
    y[1] = negative ? -ty[1] : ty[1];
    return negative ? -n : n;
}

}  // namespace maths
