// The game's maths functions against the C library's, over the arguments the game gives
// them: angles within a few turns and offsets across the field.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "maths/maths.h"

namespace {

// Each timed iteration calls the function once per argument, so the items counted below are single
// calls: iterations times 4096.
constexpr int COUNT = 4096;

struct Arguments {
    std::vector<double> angles, xs, ys;
    Arguments() {
        uint64_t s = 12345;
        // A fixed seed makes every run and every benchmark see the same arguments. Each step is
        // one 64-bit multiply-add that wraps modulo 2^64; the top 53 bits, scaled by 2^-53, give a
        // double in [0, 1).
        auto next = [&s] {
            s = s * 6364136223846793005ULL + 1442695040888963407ULL;
            return double(s >> 11) * 0x1p-53;
        };
        for (int i = 0; i < COUNT; ++i) {
            // Maps [0, 1) onto [-2π, 2π): a draw of 0.75 becomes 0.5 × 2π = π. Offsets map the
            // same way onto ±1280 and ±720.
            angles.push_back((next() * 2 - 1) * 2 * 3.141592653589793);
            xs.push_back((next() * 2 - 1) * 1280);
            ys.push_back((next() * 2 - 1) * 720);
        }
    }
};

// Built once, on the first call, before any timed loop, and then shared by every benchmark.
const Arguments& Args() {
    static const Arguments a;
    return a;
}

// The function is a template argument, so each instantiation calls a fixed function. Summing the
// results and passing the sum to DoNotOptimize keeps the calls from being removed.
template <double (*F)(double)>
void OneArgument(benchmark::State& state) {
    const std::vector<double>& v = Args().angles;
    for (auto _ : state) {
        double sum = 0;
        for (double x : v)
            sum += F(x);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * COUNT);
}

template <double (*F)(double, double)>
void TwoArguments(benchmark::State& state) {
    const Arguments& a = Args();
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < COUNT; ++i)
            sum += F(a.ys[i], a.xs[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * COUNT);
}

// These are plain functions with exactly the signatures the templates take; std::sin alone is
// overloaded and would not pick one.
double LibSin(double x) {
    return std::sin(x);
}
double LibCos(double x) {
    return std::cos(x);
}
double LibAtan2(double y, double x) {
    return std::atan2(y, x);
}
double LibHypot(double x, double y) {
    return std::hypot(x, y);
}

BENCHMARK(OneArgument<maths::Sin>)->Name("sin/game");
BENCHMARK(OneArgument<LibSin>)->Name("sin/libc");
BENCHMARK(OneArgument<maths::Cos>)->Name("cos/game");
BENCHMARK(OneArgument<LibCos>)->Name("cos/libc");
BENCHMARK(TwoArguments<maths::Atan2>)->Name("atan2/game");
BENCHMARK(TwoArguments<LibAtan2>)->Name("atan2/libc");
BENCHMARK(TwoArguments<maths::Hypot>)->Name("hypot/game");
BENCHMARK(TwoArguments<LibHypot>)->Name("hypot/libc");

}  // namespace

BENCHMARK_MAIN();
