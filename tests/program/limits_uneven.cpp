// The tenth-size program on a machine that is taken away from it in every
// second run, linked in place of engine/limits_benchmark.cpp: at the run's
// middle checkpoint it sleeps for 40 % of the time it has run so far, as a
// neighbour that wakes every other minute would take it, so that those
// runs are slowed against their own pace, on any machine, at any speed.

#include <chrono>
#include <thread>

#include "engine/limits.h"
#include "engine/rate.h"
#include "engine/search.h"
#include "tests/shapes.h"

namespace {

using Clock = std::chrono::steady_clock;

struct TakenAwayCheckpoint {
    Clock::time_point start;
    bool taken;
    bool operator()(int64_t count, int64_t candidate) const
    {
        if (taken && count == TENTH_LIMITS.report_interval * TENTH_LIMITS.final_report / 2)
            std::this_thread::sleep_for((Clock::now() - start) * 2 / 5);
        return checkpoint_ends_run(TENTH_LIMITS, count, candidate);
    }
};

} // namespace

void search_primes()
{
    static int runs = 0;
    NoTally tally;
    search_with<TENTH_LIMITS>(TakenAwayCheckpoint{Clock::now(), ++runs % 2 == 0}, tally);
}

void search_primes_for_worker(WorkerProgress& progress)
{
    search_primes_for_worker_within<TENTH_LIMITS>(progress);
}

const Shape& program_shape()
{
    return TENTH_SHAPE;
}
