#include "support/alloc_counter.h"

#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> counting{false};
std::atomic<size_t> count{0};
std::atomic<size_t> cCount{0};  // malloc, calloc and realloc of the counting thread
pthread_t countingThread;
thread_local bool insideNew = false;  // operator new's own malloc, counted as a new

void* Allocate(size_t size) {
    if (counting.load(std::memory_order_relaxed))
        count.fetch_add(1, std::memory_order_relaxed);
    insideNew = true;
    void* p = std::malloc(size ? size : 1);
    insideNew = false;
    if (p)
        return p;
    throw std::bad_alloc();
}
}  // namespace

void AllocCounterStart() {
    count = 0;
    cCount = 0;
    countingThread = pthread_self();
    counting = true;
}

size_t AllocCounterStop() {
    counting = false;
    return count + cCount;
}

size_t AllocCounterCAllocations() {
    return cCount;
}

// The C allocator, interposed for the whole program (the libraries' own allocations
// too) where no sanitizer has put its own allocator there. Allocations made by
// operator new above go through malloc as well but are counted once, as news: only
// calls from outside this file are counted here.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QRND_COUNT_C_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define QRND_COUNT_C_ALLOCATOR 0
#endif
#endif
#ifndef QRND_COUNT_C_ALLOCATOR
#define QRND_COUNT_C_ALLOCATOR 1
#endif

#if QRND_COUNT_C_ALLOCATOR
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);

namespace {
void CountC() {
    if (counting.load(std::memory_order_relaxed) && !insideNew &&
        pthread_equal(pthread_self(), countingThread))
        cCount.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

void* malloc(size_t size) {
    CountC();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    CountC();
    return __libc_calloc(count, size);
}

void* realloc(void* p, size_t size) {
    CountC();
    return __libc_realloc(p, size);
}
}
#endif

bool AllocCounterSeesCAllocator() {
    return QRND_COUNT_C_ALLOCATOR != 0;
}

void* operator new(size_t size) {
    return Allocate(size);
}
void* operator new[](size_t size) {
    return Allocate(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
