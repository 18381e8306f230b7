#pragma once
// Counts heap allocations made through operator new, and through malloc, calloc and
// realloc on the thread that started counting (the libraries' own too), while
// counting is on, so a test can show that a frame allocates nothing.

#include <cstddef>

void AllocCounterStart();
// Stops counting and returns the number of allocations since AllocCounterStart (both
// kinds).
size_t AllocCounterStop();
// Of the last count, the allocations made at the C allocator outside operator new.
size_t AllocCounterCAllocations();
// False in sanitizer builds, whose own allocator stays in place: only operator new is
// counted there.
bool AllocCounterSeesCAllocator();
