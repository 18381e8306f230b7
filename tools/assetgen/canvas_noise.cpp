// Deterministic noise and randomness for the pictures, and small file helpers.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "canvas.h"

// --- noise -------------------------------------------------------------------------------------

uint32_t Hash32(uint32_t x) {
    // Alternating xor-shifts and odd multiplies spread each input bit across the result; equal
    // inputs always give equal outputs.
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}
// y is hashed with the seed first and then mixed into x's term, so swapping x and y gives a
// different value.
uint32_t Hash2(int x, int y, uint32_t seed) {
    return Hash32(uint32_t(x) * 0x8da6b343u ^ Hash32(uint32_t(y) * 0xd8163841u ^ seed));
}
float Hash01(int x, int y, uint32_t seed) {
    // The top 24 bits over 16777215 give a value from 0 to 1 inclusive.
    return (Hash2(x, y, seed) >> 8) / 16777215.0f;
}

float ValueNoise(float x, float y, uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = int(fx), iy = int(fy);
    float tx = x - fx, ty = y - fy;
    // Smoothstep, 3t² − 2t³: 0.5 stays 0.5, and the slope is zero at 0 and 1, so neighbouring
    // cells join without creases.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
    float c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
    // Bilinear blend of the four corner hashes; at an integer point it returns that corner's hash
    // exactly.
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Fbm(float x, float y, uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(x, y, seed + uint32_t(i) * 1013u) * amp;
        norm += amp;
        x = x * 2.03f + 17.1f;
        y = y * 2.03f - 9.7f;
        amp *= 0.5f;
    }
    // Dividing by the summed amplitudes keeps the result between 0 and 1; three octaves give a
    // norm of 0.875.
    return sum / norm;
}

float Field::At(float x, float y) const {
    float fx = x / step, fy = y / step;
    // The cell index is clamped to gw − 2 and gh − 2 so the right and lower neighbours exist;
    // points outside the grid take the edge value.
    int i = std::min(std::max(int(fx), 0), gw - 2), j = std::min(std::max(int(fy), 0), gh - 2);
    float tx = std::min(std::max(fx - i, 0.0f), 1.0f), ty = std::min(std::max(fy - j, 0.0f), 1.0f);
    const float* r0 = &v[size_t(j) * gw + i];
    const float* r1 = r0 + gw;
    float a = r0[0] + (r0[1] - r0[0]) * tx, b = r1[0] + (r1[1] - r1[0]) * tx;
    return a + (b - a) * ty;
}

uint32_t Rng::Next() {
    s = s * 1664525u + 1013904223u;
    return Hash32(s);
}
float Rng::Uniform(float lo, float hi) {
    // 24 bits over 16777216 give a fraction in [0, 1), so hi itself is never returned.
    return lo + (hi - lo) * ((Next() >> 8) / 16777216.0f);
}
int Rng::Int(int lo, int hi) {
    // The range is inclusive: Int(1, 6) adds 1 to Next() % 6, giving 1 to 6.
    return lo + int(Next() % uint32_t(hi - lo + 1));
}

// --- files -------------------------------------------------------------------------------------

bool MakeDirs(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Success means the directory exists afterwards, so a directory that already exists also
    // counts.
    return std::filesystem::is_directory(path, ec);
}

std::string JoinPath(const std::string& dir, const std::string& rest) {
    std::string r = rest;
    std::replace(r.begin(), r.end(), '\\', '/');
    if (dir.empty())
        return r;
    // A slash is added only when dir lacks one: "out" and "a.png" give "out/a.png".
    return dir.back() == '/' ? dir + r : dir + "/" + r;
}
