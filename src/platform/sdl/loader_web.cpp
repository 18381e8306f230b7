// The loader in the browser, where the game has one thread: a job's decode and finish
// both run on it, when the game polls. The order and the headless completion rule are
// those of the threaded loader (loader.h); on the live clock each poll works through
// the queue for a few milliseconds, so the loading screen keeps moving.
#include <chrono>
#include <deque>

#include "platform/sdl/loader.h"

namespace {

constexpr std::chrono::milliseconds LIVE_POLL_BUDGET{8};

struct Job {
    std::function<void()> decode;
    std::function<void()> finish;
};

struct Loader {
    std::deque<Job> jobs;
    bool running = false;
    bool deterministic = false;
};

Loader loader;

// Decodes and finishes the front job; false when there is none.
bool RunFront() {
    if (loader.jobs.empty())
        return false;
    Job job = std::move(loader.jobs.front());
    loader.jobs.pop_front();
    if (job.decode)
        job.decode();
    if (job.finish)
        job.finish();
    return true;
}

}  // namespace

void LoaderQueue(std::function<void()> decode, std::function<void()> finish) {
    if (!loader.running) {
        if (decode)
            decode();
        if (finish)
            finish();
        return;
    }
    loader.jobs.push_back(Job{std::move(decode), std::move(finish)});
}

int LoaderPendingCount() {
    return int(loader.jobs.size());
}

void LoaderPoll(bool onFlip) {
    if (!loader.running)
        return;
    if (loader.deterministic) {
        for (int i = 0; onFlip && i < LOADER_JOBS_PER_FLIP && RunFront(); ++i) {
        }
        return;
    }
    auto start = std::chrono::steady_clock::now();
    while (RunFront()) {
        if (std::chrono::steady_clock::now() - start >= LIVE_POLL_BUDGET)
            break;
    }
}

void LoaderFinishAll() {
    while (RunFront()) {
    }
}

void LoaderStart(bool deterministic) {
    loader.deterministic = deterministic;
    loader.running = true;
}

void LoaderStop() {
    loader.jobs.clear();
    loader.running = false;
}
