// The tenth-size program on a machine whose speed drifts, linked in place
// of engine/limits_benchmark.cpp: each run after the first is 2 % slower
// than the one before, evenly through the run, so that every run is
// steady against its own pace and the series never settles. After each
// interval between checkpoints it spins for that share of the interval.

#include <chrono>

#include "engine/limits.h"
#include "engine/rate.h"
#include "engine/search.h"
#include "tests/shapes.h"

namespace {

using Clock = std::chrono::steady_clock;

struct DriftingCheckpoint {
    double slower;
    Clock::time_point* last;
    bool operator()(int64_t count, int64_t candidate) const
    {
        const Clock::time_point now = Clock::now();
        const Clock::time_point until = now + std::chrono::duration_cast<Clock::duration>((now - *last) * slower);
        while (Clock::now() < until) {
        }
        *last = Clock::now();
        return checkpoint_ends_run(TENTH_LIMITS, count, candidate);
    }
};

} // namespace

void search_primes()
{
    static int runs = 0;
    Clock::time_point last = Clock::now();
    NoTally tally;
    search_with<TENTH_LIMITS>(DriftingCheckpoint{0.02 * runs++, &last}, tally);
}

void search_primes_for_worker(WorkerProgress& progress)
{
    search_primes_for_worker_within<TENTH_LIMITS>(progress);
}

const Shape& program_shape()
{
    return TENTH_SHAPE;
}
