#pragma once
// How far apart two screens of RGBA bytes are, channel by channel (alpha aside), for
// tests that hold one drawing path within a tolerance of another.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

struct ScreenDifference {
    int over = 0;     // pixels with some channel further apart than the tolerance
    int max = 0;      // the largest channel difference
    double mean = 0;  // per channel
};

inline ScreenDifference CompareScreens(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                                       int tolerance) {
    ScreenDifference d;
    size_t bytes = std::min(a.size(), b.size()) / 4 * 4;
    double sum = 0;
    for (size_t i = 0; i < bytes; i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            int diff = std::abs(int(a[i + c]) - int(b[i + c]));
            worst = std::max(worst, diff);
            sum += diff;
        }
        d.over += worst > tolerance;
        d.max = std::max(d.max, worst);
    }
    d.mean = bytes ? sum / double(bytes / 4 * 3) : 0.0;
    return d;
}
