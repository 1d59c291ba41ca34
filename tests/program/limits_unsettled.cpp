// The tenth-size program on a machine that never settles, linked in place
// of engine/limits_benchmark.cpp: each run is 2 % slower than the one
// before, evenly (it spins after each checkpoint for that share of the
// interval), so that each stays steady against its own pace; and every
// second run sleeps at its middle for 40 % of its time so far, as a
// neighbour that wakes every other minute would take it, so that those
// runs are slowed, on any machine, at any speed.

#include <chrono>
#include <thread>

#include "engine/limits.h"
#include "engine/rate.h"
#include "engine/search.h"
#include "tests/shapes.h"

void search_primes()
{
    using Clock = std::chrono::steady_clock;
    static int run = -1;
    ++run;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    NoTally tally;
    search_with<TENTH_LIMITS>([&](int64_t count, int64_t candidate) {
        const Clock::time_point now = Clock::now();
        while (Clock::now() < now + (now - last) * run / 50) {
        }
        last = Clock::now();
        if (run % 2 && count == TENTH_LIMITS.report_interval * TENTH_LIMITS.final_report / 2)
            std::this_thread::sleep_for((last - start) * 2 / 5);
        return checkpoint_ends_run(TENTH_LIMITS, count, candidate);
    }, tally);
}

void search_primes_for_worker(WorkerProgress& progress)
{
    search_primes_for_worker_within<TENTH_LIMITS>(progress);
}

const Shape& program_shape()
{
    return TENTH_SHAPE;
}

uint32_t check_status_interval_ms()
{
    return 2000;
}
