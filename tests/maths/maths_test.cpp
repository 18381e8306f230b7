// The game's maths functions: within 1 ulp of a more precise reference over the argument
// sets the systems are compared on, the special values C's Annex F gives, symmetry, and
// the rounding rules of the exact helpers.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>

#include "maths/maths.h"
#include "maths_inputs.h"

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double DENORM_MIN = std::numeric_limits<double>::denorm_min();
constexpr double LARGEST = std::numeric_limits<double>::max();
// The nearest doubles to pi, pi/2, pi/4 and 3pi/4.
constexpr double PI = 3.141592653589793;
constexpr double PI_2 = 1.5707963267948966;
constexpr double PI_4 = 0.7853981633974483;
constexpr double PI_3_4 = 2.356194490192345;

// Equal bit for bit, the sign of zero included; any NaN matches any NaN.
::testing::AssertionResult SameBits(double expected, double actual) {
    if ((expected != expected && actual != actual) ||
        std::bit_cast<uint64_t>(expected) == std::bit_cast<uint64_t>(actual))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << std::hexfloat << expected << ", got "
                                         << actual << std::defaultfloat << " (" << actual << ")";
}

// The platform's long double version: 64 bits of precision against the double's 53.
long double Reference(MathsFunction f, MathsArgs a) {
    switch (f) {
        case MathsFunction::SIN:
            return sinl(a.a);
        case MathsFunction::COS:
            return cosl(a.a);
        case MathsFunction::ATAN2:
            return atan2l(a.a, a.b);
        case MathsFunction::HYPOT:
            return hypotl(a.a, a.b);
    }
    return 0;
}

// The spacing of doubles in the binade of |v| (subnormals: the smallest step).
long double DoubleUlp(long double v) {
    int e = 0;
    frexpl(fabsl(v), &e);  // |v| = m * 2^e, m in [1/2, 1)
    return ldexpl(1.0L, std::max(e - 53, -1074));
}

static_assert(std::numeric_limits<long double>::digits >= 64,
              "the accuracy reference needs a long double wider than double");

// The largest error allowed, in ulps of the result. Within 1 ulp a result is one of the
// two doubles around the true value. atan2 takes the arctangent of the rounded quotient
// y/x, whose rounding adds up to half an ulp to the arctangent's own error.
double ErrorBound(MathsFunction f) {
    return f == MathsFunction::ATAN2 ? 1.5 : 1.0;
}

// Every result lies within its bound of the reference. Prints the largest error and the
// share of correctly rounded results.
TEST(MathsAccuracy, WithinBoundOfLongDoubleReference) {
    for (const MathsFunctionInfo& info : MATHS_FUNCTIONS) {
        SCOPED_TRACE(info.name);
        const double bound = ErrorBound(info.function);
        double worst = 0.0;
        MathsArgs worstArgs{0, 0};
        long rounded = 0, failures = 0;
        const std::vector<MathsArgs> inputs = MathsInputs(info.function);
        for (const MathsArgs& args : inputs) {
            const double r = MathsCall(info.function, args);
            const long double ref = Reference(info.function, args);
            if (ref != ref || fabsl(ref) > LARGEST) {
                // NaN or beyond the doubles: only the rounded value will do.
                const double expected = ref != ref ? NOT_A_NUMBER : ref > 0 ? INF : -INF;
                if (!SameBits(expected, r) && ++failures <= 5)
                    ADD_FAILURE() << info.name << std::hexfloat << "(" << args.a << ", " << args.b
                                  << ") = " << r;
                ++rounded;
                continue;
            }
            const double err = double(fabsl((long double)r - ref) / DoubleUlp(ref));
            if (r == double(ref))
                ++rounded;
            if (err > worst) {
                worst = err;
                worstArgs = args;
            }
            if (!(err < bound) && ++failures <= 5)
                ADD_FAILURE() << info.name << std::hexfloat << "(" << args.a << ", " << args.b
                              << ") = " << r << std::defaultfloat << ", " << err
                              << " ulp from the reference";
        }
        EXPECT_EQ(failures, 0);
        std::printf(
            "%-5s %zu arguments: largest error %.3f ulp (at %a, %a), %.4f%% correctly "
            "rounded\n",
            info.name, inputs.size(), worst, worstArgs.a, worstArgs.b,
            100.0 * double(rounded) / double(inputs.size()));
    }
}

// sin is odd, cos even, atan2 odd in y; hypot ignores signs and order. Bit for bit, over
// the game's ranges and every exponent.
TEST(MathsAccuracy, Symmetries) {
    for (MathsArgs a : MathsInputs(MathsFunction::SIN)) {
        ASSERT_TRUE(SameBits(-maths::Sin(a.a), maths::Sin(-a.a))) << a.a;
        ASSERT_TRUE(SameBits(maths::Cos(a.a), maths::Cos(-a.a))) << a.a;
    }
    for (MathsArgs a : MathsInputs(MathsFunction::ATAN2)) {
        ASSERT_TRUE(SameBits(-maths::Atan2(a.a, a.b), maths::Atan2(-a.a, a.b)))
            << a.a << ", " << a.b;
        const double h = maths::Hypot(a.a, a.b);
        ASSERT_TRUE(SameBits(h, maths::Hypot(-a.a, a.b))) << a.a << ", " << a.b;
        ASSERT_TRUE(SameBits(h, maths::Hypot(a.b, -a.a))) << a.a << ", " << a.b;
    }
}

// Exact values, rounded to the nearest double from a 400-bit evaluation, at the points
// where argument reduction is hardest, and C's rules for zeros, infinities and NaN.
TEST(MathsSpecialCases, SineAndCosine) {
    const struct {
        double x, sin, cos;
    } cases[] = {
        {0.0, 0.0, 1.0},
        {-0.0, -0.0, 1.0},
        {DENORM_MIN, DENORM_MIN, 1.0},
        {-1e-300, -1e-300, 1.0},
        {0x1p-27, 0x1p-27, 1.0},
        {0.5, 0.479425538604203, 0.8775825618903728},
        {1.0, 0.8414709848078965, 0.5403023058681398},
        {PI_2, 1.0, 6.123233995736766e-17},
        {PI, 1.2246467991473532e-16, -1.0},
        {2 * PI, -2.4492935982947064e-16, 1.0},
        {100.0, -0.5063656411097588, 0.8623188722876839},
        {1e22, -0.8522008497671888, 0.523214785395139},
        {6381956970095103.0 * 0x1p797, 1.0, -4.687165924254628e-19},
        {0x1p1023, 0.563127779850884, -0.826369834614148},
        {LARGEST, 0.004961954789184062, -0.9999876894265599},
        {INF, NOT_A_NUMBER, NOT_A_NUMBER},
        {-INF, NOT_A_NUMBER, NOT_A_NUMBER},
        {NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(SameBits(c.sin, maths::Sin(c.x))) << "sin " << std::hexfloat << c.x;
        EXPECT_TRUE(SameBits(c.cos, maths::Cos(c.x))) << "cos " << std::hexfloat << c.x;
    }
}

TEST(MathsSpecialCases, Atan2Quadrants) {
    const struct {
        double y, x, expected;
    } cases[] = {
        // The four quadrants and the axes between them.
        {1, 1, PI_4},
        {1, -1, PI_3_4},
        {-1, -1, -PI_3_4},
        {-1, 1, -PI_4},
        {1, 2, 0.4636476090008061},
        {-1, -2, -2.677945044588987},
        {1, 0, PI_2},
        {-1, 0, -PI_2},
        {1, -0.0, PI_2},
        {0, 1, 0.0},
        {-0.0, 1, -0.0},
        {0, -1, PI},
        {-0.0, -1, -PI},
        // Zeros against zeros keep their signs.
        {0, 0, 0.0},
        {-0.0, 0, -0.0},
        {0, -0.0, PI},
        {-0.0, -0.0, -PI},
        // Infinities.
        {INF, 1, PI_2},
        {-INF, -1, -PI_2},
        {1, INF, 0.0},
        {-1, INF, -0.0},
        {1, -INF, PI},
        {-1, -INF, -PI},
        {INF, INF, PI_4},
        {-INF, INF, -PI_4},
        {INF, -INF, PI_3_4},
        {-INF, -INF, -PI_3_4},
        // Ratios beyond the doubles either way.
        {3e-310, 1, 3e-310},
        {1e-300, 1e300, 0.0},
        {-1e-300, -1e300, -PI},
        {1e300, 1e-300, PI_2},
        // NaN in either place.
        {NOT_A_NUMBER, 1, NOT_A_NUMBER},
        {1, NOT_A_NUMBER, NOT_A_NUMBER},
        {INF, NOT_A_NUMBER, NOT_A_NUMBER},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(SameBits(c.expected, maths::Atan2(c.y, c.x))) << c.y << ", " << c.x;
}

TEST(MathsSpecialCases, Hypot) {
    const struct {
        double x, y, expected;
    } cases[] = {
        // Pythagorean triples are exact, at any scale.
        {3, 4, 5},
        {-3, 4, 5},
        {5, -12, 13},
        {8 * 0x1p600, 15 * 0x1p600, 17 * 0x1p600},
        {8 * 0x1p-600, 15 * 0x1p-600, 17 * 0x1p-600},
        {3 * DENORM_MIN, 4 * DENORM_MIN, 5 * DENORM_MIN},
        {1, 1, 1.4142135623730951},
        // No overflow or underflow on the way; only a true overflow gives infinity.
        {1e308, 1e308, 1.4142135623730951e308},
        {1e200, 1e200, 1.414213562373095e200},
        {1e-300, 1e-300, 1.414213562373095e-300},
        {LARGEST, 1, LARGEST},
        {LARGEST, LARGEST, INF},
        // A second side below the last bit of the first changes nothing.
        {1, 0x1p-60, 1},
        // Zeros and the rules for infinity and NaN.
        {-2.5, 0, 2.5},
        {-2.5, -0.0, 2.5},
        {-0.0, -0.0, 0.0},
        {INF, NOT_A_NUMBER, INF},
        {NOT_A_NUMBER, -INF, INF},
        {NOT_A_NUMBER, 1, NOT_A_NUMBER},
        {1, NOT_A_NUMBER, NOT_A_NUMBER},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(SameBits(c.expected, maths::Hypot(c.x, c.y))) << c.x << ", " << c.y;
}

// The exact helpers' rules, fixed here where C leaves them to each system: fmin and fmax
// return the first of two equal values (so -0 and +0 are told apart alike everywhere);
// lrint rounds ties to even and lround away from zero, into 64 bits on every system.
TEST(MathsSpecialCases, ExactHelpers) {
    EXPECT_TRUE(SameBits(-0.0, maths::Fmin(-0.0f, 0.0f)));
    EXPECT_TRUE(SameBits(0.0, maths::Fmin(0.0f, -0.0f)));
    EXPECT_TRUE(SameBits(-0.0, maths::Fmax(-0.0f, 0.0f)));
    EXPECT_EQ(maths::Fmin(1.0f, NOT_A_NUMBER), 1.0f);
    EXPECT_EQ(maths::Fmin(float(NOT_A_NUMBER), 1.0f), 1.0f);
    EXPECT_EQ(maths::Fmax(float(NOT_A_NUMBER), 1.0f), 1.0f);
    EXPECT_EQ(maths::Fmin(2.0f, -3.0f), -3.0f);
    EXPECT_EQ(maths::Fmax(2.0f, -3.0f), 2.0f);

    const struct {
        double x;
        long long rint, round;
    } cases[] = {
        {2.5, 2, 3},  {3.5, 4, 4}, {-2.5, -2, -3},
        {-0.4, 0, 0}, {1.6, 2, 2}, {3e9, 3000000000, 3000000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(maths::Lrint(c.x), c.rint) << c.x;
        EXPECT_EQ(maths::Lround(c.x), c.round) << c.x;
    }
    EXPECT_EQ(maths::Lrint(2.5f), 2);
}

}  // namespace
