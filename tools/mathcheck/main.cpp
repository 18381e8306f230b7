// qrnd-mathcheck: fingerprints of the game's maths functions, to compare between systems.
//
// For each function, the number of arguments it was given and a 64-bit FNV-1a hash of every
// argument and result, bit for bit (every NaN counted as one: systems differ in the sign
// and payload of the NaNs they make, and the game never keeps one). Two systems agree
// when they print the same lines. Plain C++: it builds for any target.
//
//   qrnd-mathcheck                 one line per function
//   qrnd-mathcheck --values NAME   every argument and result of one function, in hex
//   qrnd-mathcheck --libc          also the C library's functions over the same arguments,
//                                  which need not agree between systems

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "maths_inputs.h"

namespace {

uint64_t Canonical(double x) {
    return x != x ? 0x7ff8000000000000ULL : __builtin_bit_cast(uint64_t, x);
}

struct Digest {
    uint64_t hash = 0xcbf29ce484222325ULL;
    void Add(uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash ^= (v >> (8 * i)) & 0xff;
            hash *= 0x100000001b3ULL;
        }
    }
};

double LibraryCall(MathsFunction function, MathsArgs args) {
    switch (function) {
        case MathsFunction::SIN:
            return std::sin(args.a);
        case MathsFunction::COS:
            return std::cos(args.a);
        case MathsFunction::ATAN2:
            return std::atan2(args.a, args.b);
        case MathsFunction::HYPOT:
            return std::hypot(args.a, args.b);
    }
    return 0.0;
}

void PrintDigest(const char* prefix, const MathsFunctionInfo& f,
                 double (*call)(MathsFunction, MathsArgs)) {
    Digest d;
    const std::vector<MathsArgs> inputs = MathsInputs(f.function);
    for (const MathsArgs& args : inputs) {
        d.Add(Canonical(args.a));
        d.Add(Canonical(args.b));
        d.Add(Canonical(call(f.function, args)));
    }
    std::printf("%s%s %llu %016llx\n", prefix, f.name,
                static_cast<unsigned long long>(inputs.size()),
                static_cast<unsigned long long>(d.hash));
}

int Usage() {
    std::fprintf(stderr, "usage: qrnd-mathcheck [--libc] [--values sin|cos|atan2|hypot]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool library = false;
    const char* values = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--libc") == 0)
            library = true;
        else if (std::strcmp(argv[i], "--values") == 0 && i + 1 < argc)
            values = argv[++i];
        else
            return Usage();
    }
    if (values) {
        for (const MathsFunctionInfo& f : MATHS_FUNCTIONS) {
            if (std::strcmp(f.name, values) != 0)
                continue;
            for (const MathsArgs& args : MathsInputs(f.function)) {
                std::printf(
                    "%016llx %016llx %016llx\n", static_cast<unsigned long long>(Canonical(args.a)),
                    static_cast<unsigned long long>(Canonical(args.b)),
                    static_cast<unsigned long long>(Canonical(MathsCall(f.function, args))));
            }
            return 0;
        }
        return Usage();
    }
    for (const MathsFunctionInfo& f : MATHS_FUNCTIONS)
        PrintDigest("", f, MathsCall);
    if (library) {
        for (const MathsFunctionInfo& f : MATHS_FUNCTIONS)
            PrintDigest("libc-", f, LibraryCall);
    }
    return 0;
}
