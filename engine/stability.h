#pragma once
// The stability check (--check DURATION): each thread runs the benchmark's
// work again and again, back to back and on its own, bound as the rate
// run's threads are, until a deadline; and every checkpoint's prime is
// checked against the known one, not only the reports'. A wrong prime ends
// the check at once, or, kept going, is counted. The base table, built
// once, is checked by each thread before each of its runs: every later
// answer rests on it. It judges no run's steadiness.
//
// Or, with each_core, one thread moved from physical core to core in turn,
// bound to each core's first CPU, an equal share of the time each and a
// whole run at least: where a marginal core fails alone, at its highest
// clock, and how each core's time, clock and cycles a division stand beside
// its siblings'.
//
// The threads run the rate run's loop (search_primes_for_worker), whose
// checkpoint checks the prime where the thread runs a check: the loop's
// machine code is the rate run's.

#include <atomic>
#include <cstdint>
#include <ctime>
#include <optional>
#include <vector>

#include "engine/rate.h"
#include "engine/result.h"
#include "system/temperature.h"

struct CheckOptions {
    int64_t duration_ms = 0;
    bool keep_going = false;
    bool each_core = false; // one thread, each physical core in turn
};

// A core stands out from the others of its kind where its best run is this
// much slower than their best runs' median, or its clock this much lower
// than theirs; and where it had less than FULL_SHARE of its CPU, what it
// lost is told instead, as a run's verdict tells it.
inline constexpr double STANDS_OUT = 0.05;
inline constexpr double FULL_SHARE = 0.95;

// A wrong prime, as the thread that computed it saw it.
struct WrongPrime {
    int64_t at_ms = 0;      // into the check
    int32_t run = 0;        // the thread's run, from 1
    int32_t checkpoint = 0; // of the run, from 1
    int64_t count = 0;      // the ordinal of the prime it should have been
    int64_t expected = 0, computed = 0;
    int32_t cpu = -1; // the CPU it ran on then, -1 where unknown
};

// Each thread keeps the first of its wrong primes and counts the rest:
// memory that stays flat over days.
inline constexpr int KEPT_WRONG_PRIMES = 100;

// One thread of a check as it goes, on cache lines of its own: written by
// its thread; the console's thread reads the atomics while it runs, and the
// rest once the thread has ended.
struct alignas(CACHE_LINE) CheckThread {
    // For the thread's checkpoints: the shape's known primes and the
    // check's start.
    const Shape* shape = nullptr;
    uint32_t start_ms = 0;
    bool keep_going = false; // past a wrong prime
    int32_t run = 0; // the run under way, from 1
    std::atomic<int32_t> runs{0};           // completed
    std::atomic<int32_t> kept{0};           // wrong primes written into `wrong`
    std::atomic<int64_t> wrong_count{0};    // all of them
    std::atomic<bool> table_wrong{false};   // its look at the base table before a run found it changed
    int32_t table_run = 0;                  // before which run, written before table_wrong
    // Each core in turn: its turn, set going by the thread and ended by the
    // console's thread, which also reads its temperature meanwhile.
    enum Turn { WAITING, RUNNING, DONE, NOT_TESTED };
    std::atomic<int> turn{WAITING};
    std::atomic<uint32_t> turn_start_ms{0};
    std::atomic<bool> turn_over{false};
    double hottest_c = -1;
    TemperatureOf hottest_of = TemperatureOf::ZONE;
    std::atomic<int32_t> lowest_dmhz{0}, highest_dmhz{0}; // the clocks its probes read, tenths of MHz; 0: none
    WrongPrime wrong[KEPT_WRONG_PRIMES];
    // Its completed runs: each one's time, and over all of them its clock's
    // readings, cycles a division, CPU time and time.
    std::vector<uint32_t> run_ms;
    double mhz_sum = 0, cycles_sum = 0;
    int readings = 0, cycled_runs = 0;
    int64_t cpu_us = 0, wall_ms = 0;
    std::vector<int> ran_on; // the CPUs its checkpoints ran on

    // Its thread is to run no more: its table changed, or it computed
    // wrongly in a check that does not go on past that.
    bool ends_check() const
    {
        return table_wrong.load(std::memory_order_acquire) ||
               (!keep_going && wrong_count.load(std::memory_order_acquire) > 0);
    }
};

// What the status line says of a check as it goes.
struct CheckStatus {
    int threads = 0;
    // Each core in turn: the core under way (from 0; -1: none, before,
    // between or after the turns), of how many, how many have had their
    // turn, its first CPU, how long its turn has run and its share.
    int core = -1, cores = 0, cores_done = 0, core_cpu = -1;
    int64_t turn_ms = 0, share_ms = 0;
    int64_t done_ms = 0, asked_ms = 0;
    int runs = 0;     // completed, by all threads
    int64_t wrong = 0; // wrong primes so far, and tables found changed
    double lowest_mhz = -1, highest_mhz = -1; // of every clock its threads' probes read; -1: none yet
};

// Called at each of the thread's checkpoints, out of line
// (worker_checkpoint_ends): the prime it found there against the shape's;
// true where it was wrong and the thread is to stop there, at once, not
// when the console's thread next looks (later checkpoints would be wrong
// too, and told as more faults).
bool check_checkpoint(CheckThread& check, const ThreadPace& pace, int64_t count, int64_t candidate);

// A thread's part of a check's result.
struct CheckThreadResult {
    int cpu = -1; // bound to; -1: unbound
    int runs = 0;
    std::vector<uint32_t> run_ms;
    int64_t best_ms = -1;
    double median_ms = -1;
    double mhz = -1, lowest_mhz = -1, highest_mhz = -1; // its clock over its runs; -1 where not measured
    double cycles_per_division = -1;
    double cpu_share = -1; // over its completed runs
    int64_t wrong = 0;
    std::vector<WrongPrime> wrong_primes; // the first KEPT_WRONG_PRIMES
    bool table_wrong = false;
    std::vector<int> ran_on; // the CPUs its checkpoints ran on
    // Each core in turn: whether the core could be bound and was tested; the
    // highest temperature its CPUs stated during its turn, and of what;
    // how far its best run is slower and its clock lower than the median of
    // the other cores of its kind (negative: faster, higher), where both are
    // known, and whether that makes it stand out, or it had less than
    // FULL_SHARE of its CPU.
    bool tested = true;
    double temperature_c = -1;
    TemperatureOf temperature_of = TemperatureOf::ZONE;
    bool compared = false, clock_compared = false;
    double slower_by = 0, clock_lower_by = 0;
    bool stands_out = false, lost_cpu = false;
};

// What a check returns, from which its table, its verdict and its JSON are
// each made.
struct CheckResult {
    enum End { DEADLINE, ESC, SIGNAL, WRONG };
    End end = DEADLINE;
    std::time_t started = 0;
    int64_t asked_ms = 0, done_ms = 0;
    bool keep_going = false;
    bool each_core = false;
    bool extended = false; // each core in turn: a core's share ran out before its first whole run
    bool bound = false;
    int64_t throttle_events = -1; // over the whole check; -1: unknown
    Setting setting;
    std::vector<CheckThreadResult> per_thread;

    int runs() const
    {
        int n = 0;
        for (const CheckThreadResult& t : per_thread)
            n += t.runs;
        return n;
    }
    // Its wrong primes, and each changed table.
    int64_t wrong() const
    {
        int64_t n = 0;
        for (const CheckThreadResult& t : per_thread)
            n += t.wrong + (t.table_wrong ? 1 : 0);
        return n;
    }
    bool valid() const { return wrong() == 0; }
};

// Runs a check on `threads` threads (the i-th bound to cpus[i], as the rate
// run binds them; none where `cpus` is empty), after the first phase,
// reporting its status and each wrong prime as it goes (console/report.h).
// None, with nothing more printed and the cause on standard error, when the
// system would not start the threads.
std::optional<CheckResult> run_check(int threads, const Machine& machine, const std::vector<int>& cpus,
                                     const CheckOptions& options, const Shape& shape, WorkerSearch search,
                                     const RunStart& start);
// The same with the program's shape and threads' search (engine/limits.h).
std::optional<CheckResult> run_check(int threads, const Machine& machine, const std::vector<int>& cpus,
                                     const CheckOptions& options, const RunStart& start);
