#pragma once
// Counts heap allocations made through operator new while counting is on, so a test
// can show that a frame allocates nothing.

#include <cstddef>

void AllocCounterStart();
// Stops counting and returns the number of allocations since AllocCounterStart.
size_t AllocCounterStop();
