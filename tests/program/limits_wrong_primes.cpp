// The short run on a machine that computes wrongly, from outside the engine,
// linked in place of engine/limits_benchmark.cpp.
// The single run: after the first phase the table's entry for 5 holds 7, as a
// fault in memory would leave it, so that multiples of 5 pass for primes; in
// the first run only, so that a series shows a wrong run followed by a
// right one. The rate run: the table is sound, but the second thread sees
// its candidate two too high at its checkpoints, as a flipped bit in one
// core would leave it.

#include "engine/limits.h"
#include "engine/rate.h"
#include "engine/search.h"
#include "tests/shapes.h"

namespace {

struct SkewedCheckpoint {
    WorkerProgress* progress;
    bool operator()(int64_t count, int64_t candidate) const
    {
        return worker_checkpoint_ends(*progress, SHORT_LIMITS, count, candidate + 2);
    }
};

} // namespace

void search_primes()
{
    static bool faulted = false;
    if (!faulted)
        base_primes[2] = 7;
    faulted = true;
    search_primes_within<SHORT_LIMITS>();
}

void search_primes_for_worker(WorkerProgress& progress)
{
    if (&progress != &worker_progress(1))
        return search_primes_for_worker_within<SHORT_LIMITS>(progress);
    NoTally tally;
    search_with<SHORT_LIMITS>(SkewedCheckpoint{&progress}, tally);
}

const Shape& program_shape()
{
    return SHORT_SHAPE;
}

uint32_t check_status_interval_ms()
{
    return 1000;
}
