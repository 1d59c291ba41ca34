#pragma once
// The rate run: the second phase run whole by several threads at once, each
// on its own candidate and count, all reading the one table, while the
// console's thread shows their common progress and reads the keyboard. Its
// number grows with a machine's cores, so machines of different core counts
// compare by it.

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/checkpoint.h"
#include "engine/result.h"
#include "engine/search.h"
#include "system/threads.h"
#include "system/machine.h"

// Apple silicon's cache lines are 128 bytes, twice most others'.
inline constexpr size_t CACHE_LINE = 128;

struct CheckThread;

// One thread's progress, written by that thread at its checkpoints only and
// on cache lines of its own, so that no thread writes a line another reads
// while it works.
struct alignas(CACHE_LINE) WorkerProgress {
    // Checkpoints passed; what the worker writes below is written before it
    // publishes the count.
    std::atomic<int32_t> checkpoints{0};
    // Set once its search has returned.
    std::atomic<bool> ended{false};
    ThreadRecord record;
    bool stopped = false; // it ended at the stop; read once it is joined
    const std::atomic<bool>* stop = nullptr; // set by the console's thread for all
    CheckThread* check = nullptr; // where the thread runs a check (engine/stability.h): its record
};

// Written once, by the console's thread; read by every worker at its checkpoints.
struct alignas(CACHE_LINE) StopFlag {
    std::atomic<bool> set{false};
};

// A worker's checkpoint: publishes its progress and wakes the console's
// thread. True when the worker is to end: its final report is done, or the
// console asked every thread to stop. Out of line (engine/rate.cpp), like the
// single run's.
bool worker_checkpoint_ends(WorkerProgress& progress, const SearchLimits& limits, int64_t count, int64_t candidate);

template <SearchLimits L>
struct WorkerCheckpoint {
    WorkerProgress* progress;
    bool operator()(int64_t count, int64_t candidate) const
    {
        return worker_checkpoint_ends(*progress, L, count, candidate);
    }
};

// One thread's whole second phase: the single run's loop, with the worker's
// checkpoint.
template <SearchLimits L>
void search_primes_for_worker_within(WorkerProgress& progress)
{
    static_assert(L.final_report <= MAX_REPORTS);
    NoTally tally;
    search_with<L>(WorkerCheckpoint<L>{&progress}, tally);
}

using WorkerSearch = void (*)(WorkerProgress&);

// The rate run's second phase on `threads` threads (1 to MAX_THREADS), after
// the first, with the same dots and report lines as the single run, and a
// line of the threads' times and rate after the time report; its result.
// Ends as search_primes() does: quit_flag set by Esc. None, with nothing
// more printed and the cause on standard error, when the system would not
// start the threads. The i-th thread is bound to cpus[i] (system/topology.h's
// placement); with none, all run unbound.
std::optional<RunResult> run_on_threads(int threads, const Machine& machine, const std::vector<int>& cpus,
                                        const Shape& shape, WorkerSearch search, const RunStart& start);
// The same with the program's shape and threads' search (engine/limits.h).
std::optional<RunResult> run_on_threads(int threads, const Machine& machine, const std::vector<int>& cpus,
                                        const RunStart& start);

// Each thread's progress in the rate run or the check under way, i below its
// thread count: a test build's seam. Static, so that a run allocates nothing:
// the pages of threads that a run does not have are never touched.
const WorkerProgress& worker_progress(int i);
WorkerProgress& worker_progress_to_run(int i);
