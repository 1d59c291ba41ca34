#pragma once
// What a run returns: how it ended, its time, each thread's time, primes,
// pace and CPU, the load beside it and the verdict on it. The report of its
// time and rate, a series' summary and the result in JSON are each made
// from this one value. Times are milliseconds from the run's start.

#include <cstdint>
#include <ctime>
#include <vector>

#include "engine/pace.h"
#include "system/core_clock.h"
#include "system/setting.h"

// What a run starts from: the wall clock, for its date; the timer from which
// its times count; the system's load, the machine's setting and the single
// run's clock, read before its timer started.
struct RunStart {
    std::time_t started = 0;
    uint32_t ms = 0;
    LoadAround load;
    Setting setting;
    CoreClock clock{};
};

struct ThreadResult {
    int64_t elapsed_ms = -1;             // -1 where it did not find its last prime
    std::vector<int64_t> primes{};       // of the reports it passed
    double cpu_share = -1;               // -1: unknown
    std::vector<int64_t> checkpoint_ms{}; // each checkpoint's time
    std::vector<int64_t> steady_ms{};    // its steady pace's, where it has one
    std::vector<int64_t> checkpoint_cpu{}; // the CPU it ran on at each, -1 where unknown
    int cpu = -1;                        // the CPU it was bound to; -1: none
    CoreClock clock_start{}, clock_end{}; // its clock before its start and after its last checkpoint
    ClockCourse course{}; // the cycles a division took, the clock at each checkpoint
};

struct RunResult {
    // SIGNAL: asked to stop from outside while it ran (console/stop.h).
    enum End { COMPLETED, ESC, CANDIDATE_LIMIT, SIGNAL };
    End end = COMPLETED;
    std::time_t started = 0;
    int threads = 0;              // 0: the single run
    int64_t elapsed_ms = 0;       // a rate run's: its slowest thread's
    uint64_t rate_hundredths = 0; // a completed rate run's runs a minute
    bool bound = false;           // a rate run's threads, each to its CPU
    int wrong = 0;                // of its primes
    Verdict verdict;              // a completed run's; unknown else
    double load_average = -1;     // at its start
    Setting setting;              // the machine's, read at its start
    double probe_ms = 0;          // what the clock's probes took inside its time
    std::vector<ThreadResult> per_thread; // one for the single run

    bool completed() const { return end == COMPLETED; }
    bool valid() const { return wrong == 0; }
};

// Runs a minute, in hundredths, rounded: `threads` runs in run_ms (a run of
// 0 ms counts as 1 ms).
uint64_t rate_hundredths(int threads, uint32_t run_ms);
