#pragma once
// The second phase's fixed values, and the entries that run the search
// with a program's shape. The benchmark defines those in
// engine/limits_benchmark.cpp; a test build links a file of its own in that
// one's place (tests/program/limits_*.cpp), so that the real program runs a
// shorter or a faulty search with nothing indirect in the loop.

#include <cstdint>

struct SearchLimits {
    int64_t checkpoint_interval; // primes between keyboard polls and dots
    int64_t report_interval;     // primes between report lines
    int64_t final_report;        // the run ends at this report
    int64_t candidate_limit;     // candidates never reach this
};

inline constexpr SearchLimits BENCHMARK_LIMITS{100000, 1000000, 15, 4293001441};

// Room for the reports of a run: the benchmark has 15.
inline constexpr int MAX_REPORTS = 16;

struct Shape;
struct WorkerProgress;

// The single run's second phase. Needs a full base_primes table.
void search_primes();
// Each thread's whole second phase in a rate run, in a function of its own
// that tools/check-division reads.
void search_primes_for_worker(WorkerProgress& progress);
// The shape those run: its limits with their known primes and work
// (engine/shape.h).
const Shape& program_shape();
// How often a check writes its status line where standard error is no
// terminal: every 10 minutes in the benchmark, every few seconds in a test
// build, whose checks last seconds.
uint32_t check_status_interval_ms();
