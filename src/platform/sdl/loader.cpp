#include "platform/sdl/loader.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr std::chrono::milliseconds LIVE_POLL_BUDGET{6};
// Workers decode only this many jobs from the front of the queue: a decoded picture
// waits in memory until its finish turns it into a texture, so decoding far ahead of
// the finishes would hold the whole picture set twice during loading.
constexpr int DECODE_AHEAD = 2 * LOADER_JOBS_PER_FLIP;

struct Job {
    std::function<void()> decode;
    std::function<void()> finish;
    bool taken = false;    // a worker has started decoding it
    bool decoded = false;  // decode has returned
};

struct Loader {
    std::mutex mutex;
    std::condition_variable workAvailable;
    std::condition_variable jobDecoded;
    // Jobs in queue order; the front is the next to finish.
    std::deque<std::shared_ptr<Job>> jobs;
    std::vector<std::thread> workers;
    bool running = false;
    bool stopping = false;
    bool deterministic = false;
};

Loader loader;

void WorkerLoop() {
    std::unique_lock<std::mutex> lock(loader.mutex);
    for (;;) {
        std::shared_ptr<Job> job;
        int ahead = 0;
        for (auto& j : loader.jobs) {
            if (++ahead > DECODE_AHEAD)
                break;
            if (!j->taken) {
                job = j;
                break;
            }
        }
        if (loader.stopping)
            return;
        if (!job) {
            loader.workAvailable.wait(lock);
            continue;
        }
        job->taken = true;
        lock.unlock();
        if (job->decode)
            job->decode();
        lock.lock();
        job->decoded = true;
        loader.jobDecoded.notify_all();
    }
}

// Takes the front job once it is decoded (waiting when wait is set); null otherwise.
std::shared_ptr<Job> TakeFront(bool wait) {
    std::unique_lock<std::mutex> lock(loader.mutex);
    if (loader.jobs.empty())
        return nullptr;
    std::shared_ptr<Job> job = loader.jobs.front();
    if (!job->decoded) {
        if (!wait)
            return nullptr;
        loader.jobDecoded.wait(lock, [&] { return job->decoded; });
    }
    loader.jobs.pop_front();
    lock.unlock();
    loader.workAvailable.notify_all();  // one more job is within reach of the workers
    return job;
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
    auto job = std::make_shared<Job>();
    job->decode = std::move(decode);
    job->finish = std::move(finish);
    {
        std::lock_guard<std::mutex> lock(loader.mutex);
        loader.jobs.push_back(std::move(job));
    }
    loader.workAvailable.notify_one();
}

int LoaderPendingCount() {
    std::lock_guard<std::mutex> lock(loader.mutex);
    return int(loader.jobs.size());
}

void LoaderPoll(bool onFlip) {
    if (!loader.running)
        return;
    if (loader.deterministic) {
        if (!onFlip)
            return;
        for (int i = 0; i < LOADER_JOBS_PER_FLIP; ++i) {
            std::shared_ptr<Job> job = TakeFront(true);
            if (!job)
                break;
            if (job->finish)
                job->finish();
        }
        return;
    }
    // Live: finished decodes are completed for a few milliseconds at most, so the
    // loading screen keeps moving while hundreds of files land.
    auto start = std::chrono::steady_clock::now();
    while (std::shared_ptr<Job> job = TakeFront(false)) {
        if (job->finish)
            job->finish();
        if (std::chrono::steady_clock::now() - start >= LIVE_POLL_BUDGET)
            break;
    }
}

void LoaderFinishAll() {
    while (std::shared_ptr<Job> job = TakeFront(true)) {
        if (job->finish)
            job->finish();
    }
}

void LoaderStart(bool deterministic) {
    if (loader.running)
        return;
    loader.deterministic = deterministic;
    loader.stopping = false;
    loader.running = true;
    for (int i = 0; i < LOADER_WORKERS; ++i)
        loader.workers.emplace_back(WorkerLoop);
}

void LoaderStop() {
    if (!loader.running)
        return;
    {
        std::lock_guard<std::mutex> lock(loader.mutex);
        loader.stopping = true;
    }
    loader.workAvailable.notify_all();
    for (auto& t : loader.workers)
        t.join();
    loader.workers.clear();
    loader.jobs.clear();
    loader.running = false;
}
