#pragma once
// The second phase's fixed values, and the three entries that run the search
// with them. The benchmark defines those in engine/limits_benchmark.cpp; a
// test build links a file of its own in that one's place
// (tests/program/limits_*.cpp), so that the real program runs a shorter or
// a faulty search with nothing indirect in the loop.

#include <cstdint>
#include <vector>

struct SearchLimits {
    int64_t checkpoint_interval; // primes between keyboard polls and dots
    int64_t report_interval;     // primes between report lines
    int64_t final_report;        // the run ends at this report
    int64_t candidate_limit;     // candidates never reach this
};

inline constexpr SearchLimits BENCHMARK_LIMITS{100000, 1000000, 15, 4293001441};
// The shapes of the runs the tests build, whose primes and work the program
// knows too: the benchmark's at a tenth of its counts, in seconds, and the
// short run, in a fraction of one.
inline constexpr SearchLimits TENTH_LIMITS{10000, 100000, 15, BENCHMARK_LIMITS.candidate_limit};
inline constexpr SearchLimits SHORT_LIMITS{1000, 10000, 15, BENCHMARK_LIMITS.candidate_limit};

// Room for the reports of a run: the benchmark has 15.
inline constexpr int MAX_REPORTS = 16;

struct Machine;
struct WorkerProgress;

// The single run's second phase. Needs a full base_primes table.
void search_primes();
// Each thread's whole second phase in a rate run, in a function of its own
// that tools/check-division reads.
void search_primes_for_worker(WorkerProgress& progress);
// The rate run with these limits (engine/rate.h), its threads bound to cpus.
bool run_on_threads(int threads, const Machine& machine, const std::vector<int>& cpus);
