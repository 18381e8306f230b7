#pragma once
// Insides of the maths functions: bit access and the kernels shared by sine and cosine.

#include <cstdint>

namespace maths {

// The compiler's own bit cast: the browser toolchain's C++ library has no std::bit_cast.
inline uint64_t Bits(double x) {
    return __builtin_bit_cast(uint64_t, x);
}
inline double FromBits(uint64_t b) {
    return __builtin_bit_cast(double, b);
}
// The upper 32 bits: sign, exponent and the top 20 bits of the fraction.
inline uint32_t HighWord(double x) {
    return uint32_t(Bits(x) >> 32);
}

// x * 2^n, exact for the normal results the reduction makes; n in -1022..1023.
inline double ScaleByPowerOf2(double x, int n) {
    return x * FromBits(uint64_t(0x3ff + n) << 52);
}

// sin(x + y) for |x| <= pi/4, y the tail of x (ignored when tail is false).
double KernelSin(double x, double y, bool tail);
// cos(x + y) for |x| <= pi/4, y the tail of x.
double KernelCos(double x, double y);
// x - n * pi/2 as y[0] + y[1] with |y| <= pi/4 (a little more for rounding), returning n
// (its low bits are all the callers need). For finite |x| above pi/4.
int ReducePiOver2(double x, double y[2]);

}  // namespace maths
