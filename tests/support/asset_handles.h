#pragma once
// Gives every slot of the asset catalogue its own valid image handle on the recording
// backend, so a test can tell every picture apart by its handle.

#include <cstddef>

#include "app/assets.h"
#include "platform/recording/recording.h"

inline void FillAssetsWithDistinctImages() {
    static_assert(sizeof(Assets) % sizeof(int) == 0, "the catalogue holds only handles");
    int* slots = reinterpret_cast<int*>(&assets);
    for (size_t i = 0; i < sizeof(Assets) / sizeof(int); ++i)
        slots[i] = LoadGraph("asset.png");
}
