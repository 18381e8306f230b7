#pragma once
// The game's maths functions: every one the game calls, the same bits on every system.
//
// The C libraries round sine, cosine, arctangent and hypotenuse differently on Linux,
// Windows and in a browser, so a battle (or a replay) would drift apart between them in
// the last bits. These four are our own, compiled from the same source everywhere (with
// floating-point contraction off, as the whole game is); the rest are exact under IEEE
// arithmetic on every system and stay the C library's. Game code calls these, never
// <cmath>'s directly: the maths_imports test fails when a game executable links any
// other function of the C maths library.

#include <cmath>

namespace maths {

// Within 1 ulp of the true value (one of the two doubles around it), for every finite
// argument.
double Sin(double x);
double Cos(double x);
// The angle of (x, y) in [-pi, pi], with the signs of zeros and the infinities of C's
// atan2; within 1.5 ulp (the arctangent of the rounded quotient y/x).
double Atan2(double y, double x);
// sqrt(x * x + y * y) without overflow or underflow on the way; within 1 ulp.
double Hypot(double x, double y);

// Exact under IEEE arithmetic: the same bits wherever they run.
inline double Sqrt(double x) {
    return std::sqrt(x);
}
inline float Sqrt(float x) {
    return std::sqrt(x);
}
inline double Fabs(double x) {
    return std::fabs(x);
}
inline float Fabs(float x) {
    return std::fabs(x);
}
inline double Floor(double x) {
    return std::floor(x);
}
inline double Ceil(double x) {
    return std::ceil(x);
}
// The smaller (larger) of the two; x when they compare equal, so -0 and +0 come out
// alike everywhere (C leaves that choice to each library); the other when one is NaN.
inline float Fmin(float x, float y) {
    return y < x || x != x ? y : x;
}
inline float Fmax(float x, float y) {
    return y > x || x != x ? y : x;
}
// Rounds to the nearest integer, ties to even (the default rounding, never changed); a
// 64-bit result on every system (long has 32 bits on Windows).
inline long long Lrint(double x) {
    return std::llrint(x);
}
inline long long Lrint(float x) {
    return std::llrint(x);
}
// Rounds to the nearest integer, ties away from zero.
inline long long Lround(double x) {
    return std::llround(x);
}

}  // namespace maths
