// The real program with its second phase at a tenth of the benchmark's
// counts, linked in place of engine/limits_benchmark.cpp: 1,500,000 primes, a
// dot per 10,000 and a report line per 100,000, in a few seconds, with the
// benchmark's 150 checkpoints and a pace to measure; on threads too.

#include "engine/limits.h"
#include "engine/rate.h"
#include "engine/search.h"
#include "tests/shapes.h"

void search_primes()
{
    search_primes_within<TENTH_LIMITS>();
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
