#pragma once
// The background loader shared by images and sounds. A job is "decode these bytes on
// a worker thread, then finish on the main thread": decode must not touch SDL or any
// handle table (it runs concurrently), finish creates the usable object (a texture,
// a sound) and runs on the main thread only.
//
// Completion: on the live clock, finished decodes are completed in queue order
// whenever the game polls (GetASyncLoadNum, ProcessMessage, ScreenFlip), for a few
// milliseconds per poll so frames keep coming while many files land. On the
// virtual clock (headless), only ScreenFlip completes jobs, exactly the next
// LOADER_JOBS_PER_FLIP in queue order, waiting for their decodes, so the frame a file
// becomes usable never depends on thread timing.
//
// A job that is still queued when the backend shuts down is dropped without its
// finish being called: its captures must own what they hold.

#include <functional>

constexpr int LOADER_JOBS_PER_FLIP = 8;
constexpr int LOADER_WORKERS = 2;

// Queues a job. Main thread only. Before LoaderStart the job runs at once (decode,
// then finish) on the calling thread.
void LoaderQueue(std::function<void()> decode, std::function<void()> finish);

// Number of queued jobs whose finish has not run yet (GetASyncLoadNum counts them).
int LoaderPendingCount();

// Completes jobs as described above; onFlip tells whether the caller is ScreenFlip.
void LoaderPoll(bool onFlip);

// Completes every queued job now, waiting for the decodes.
void LoaderFinishAll();

// Starts the worker threads; deterministic selects the headless completion rule.
void LoaderStart(bool deterministic);
// Stops the workers and drops every job not finished yet.
void LoaderStop();
