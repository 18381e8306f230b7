#pragma once
// The arguments on which the game's maths functions are checked: the game's own ranges,
// every exponent, the hard cases of each method and the special values. Made with integer
// arithmetic and exact operations only, so every system makes the same sequence.

#include <cstdint>
#include <vector>

enum class MathsFunction { SIN, COS, ATAN2, HYPOT };

struct MathsFunctionInfo {
    MathsFunction function;
    const char* name;
    int arguments;  // 1 or 2
};
extern const MathsFunctionInfo MATHS_FUNCTIONS[4];

struct MathsArgs {
    double a, b;  // b is 0 for a function of one argument
};

// Every argument (pair) the function is checked on, in a fixed order.
std::vector<MathsArgs> MathsInputs(MathsFunction function);

// The game's implementation of the function.
double MathsCall(MathsFunction function, MathsArgs args);
