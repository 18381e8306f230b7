// The argument sets of the maths checks.

#include "maths_inputs.h"

#include <limits>

#include "maths/maths.h"

const MathsFunctionInfo MATHS_FUNCTIONS[4] = {
    {MathsFunction::SIN, "sin", 1},
    {MathsFunction::COS, "cos", 1},
    {MathsFunction::ATAN2, "atan2", 2},
    {MathsFunction::HYPOT, "hypot", 2},
};

namespace {

constexpr int RANDOM_COUNT = 1 << 18;

// SplitMix64: a fixed sequence of 64-bit numbers from a seed.
struct Sequence {
    uint64_t state;
    uint64_t Next() {
        uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi): 53 random bits scaled, every step exact but the last.
    double Uniform(double lo, double hi) { return lo + double(Next() >> 11) * 0x1p-53 * (hi - lo); }
    // Any finite double: a random sign, exponent (subnormals included) and fraction.
    double AnyFinite() {
        const uint64_t r = Next();
        const uint64_t exponent = (r >> 11) % 2047;
        return __builtin_bit_cast(
            double, (r & 0x8000000000000000ULL) | exponent << 52 | (Next() & 0xfffffffffffffULL));
    }
    // A double with the given exponent (biased, 1..2046) and a random fraction.
    double WithExponent(int exponent) {
        return __builtin_bit_cast(double, uint64_t(exponent) << 52 | (Next() & 0xfffffffffffffULL));
    }
};

double Neighbour(double x, int64_t steps) {
    return __builtin_bit_cast(double, __builtin_bit_cast(uint64_t, x) + uint64_t(steps));
}

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double PI = 3.141592653589793;

// Values every function must handle, each with both signs.
const double SPECIALS[] = {
    0.0,
    std::numeric_limits<double>::denorm_min(),
    0x1p-1030,  // subnormal
    std::numeric_limits<double>::min(),
    0x1p-60,
    0x1p-27,
    0.4375,
    0.6875,
    1.0,
    1.1875,
    2.4375,
    PI / 4,
    PI / 2,
    PI,
    3 * PI / 2,
    2 * PI,
    1e22,
    0x1p64,
    0x1p66,
    6381956970095103.0 * 0x1p797,  // the hardest double to reduce modulo pi/2
    0x1p1023,
    std::numeric_limits<double>::max(),
    INF,
    NOT_A_NUMBER,
};

void OneArgument(std::vector<MathsArgs>& out, uint64_t seed) {
    Sequence s{seed};
    // The angles the game turns through (facing, headings, the pop-up arc).
    for (int i = 0; i < RANDOM_COUNT; ++i)
        out.push_back({s.Uniform(-10 * PI, 10 * PI), 0.0});
    // Every exponent, up to the largest double.
    for (int i = 0; i < RANDOM_COUNT; ++i)
        out.push_back({s.AnyFinite(), 0.0});
    // Near multiples of pi/2, where the reduction cancels most: n*pi/2 and its neighbours,
    // for small n and for n spread over every exponent up to 2^1000.
    for (int n = 1; n <= 4096; ++n) {
        for (int64_t d = -2; d <= 2; ++d)
            out.push_back({Neighbour(n * (PI / 2), d), 0.0});
    }
    for (int e = 12; e <= 1000; e += 3) {
        const double x = double(s.Next() >> 11) * 0x1p-53 *
                         __builtin_bit_cast(double, uint64_t(0x3ff + e) << 52) * (PI / 2);
        for (int64_t d = -1; d <= 1; ++d)
            out.push_back({Neighbour(x, d), 0.0});
    }
    for (double v : SPECIALS) {
        out.push_back({v, 0.0});
        out.push_back({-v, 0.0});
    }
}

void TwoArguments(std::vector<MathsArgs>& out, uint64_t seed) {
    Sequence s{seed};
    // Offsets between things on the 1280 x 720 field, now and then exactly on an axis.
    for (int i = 0; i < RANDOM_COUNT; ++i) {
        double a = s.Uniform(-1500, 1500), b = s.Uniform(-1500, 1500);
        if (i % 64 == 0)
            a = 0.0;
        else if (i % 64 == 1)
            b = 0.0;
        out.push_back({a, b});
    }
    for (int i = 0; i < RANDOM_COUNT; ++i) {
        const double a = s.AnyFinite();
        out.push_back({a, s.AnyFinite()});
    }
    // Exponents 0 to 70 apart, past the points where one argument stops counting, at
    // every scale from subnormal squares to overflowing ones.
    for (int i = 0; i < RANDOM_COUNT / 4; ++i) {
        const int gap = int(s.Next() % 71);
        const int e = 1 + gap + int(s.Next() % uint64_t(2046 - gap));
        const double big = s.WithExponent(e), small = s.WithExponent(e - gap);
        const uint64_t signs = s.Next();
        const double a = signs & 1 ? -big : big, b = signs & 2 ? -small : small;
        if (signs & 4)
            out.push_back({a, b});
        else
            out.push_back({b, a});
    }
    for (double u : SPECIALS) {
        for (double v : SPECIALS) {
            out.push_back({u, v});
            out.push_back({-u, v});
            out.push_back({u, -v});
            out.push_back({-u, -v});
        }
    }
}

}  // namespace

std::vector<MathsArgs> MathsInputs(MathsFunction function) {
    std::vector<MathsArgs> out;
    switch (function) {
        case MathsFunction::SIN:
            OneArgument(out, 1);
            break;
        case MathsFunction::COS:
            OneArgument(out, 2);
            break;
        case MathsFunction::ATAN2:
            TwoArguments(out, 3);
            break;
        case MathsFunction::HYPOT:
            TwoArguments(out, 4);
            break;
    }
    return out;
}

double MathsCall(MathsFunction function, MathsArgs args) {
    switch (function) {
        case MathsFunction::SIN:
            return maths::Sin(args.a);
        case MathsFunction::COS:
            return maths::Cos(args.a);
        case MathsFunction::ATAN2:
            return maths::Atan2(args.a, args.b);
        case MathsFunction::HYPOT:
            return maths::Hypot(args.a, args.b);
    }
    return 0.0;
}
