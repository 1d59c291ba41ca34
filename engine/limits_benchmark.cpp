// The benchmark's instance of the second phase. A test build links its own
// limits_*.cpp instead of this file (engine/limits.h).

#include "engine/limits.h"
#include "engine/rate.h"
#include "engine/search.h"
#include "engine/shape.h"

void search_primes()
{
    search_primes_within<BENCHMARK_LIMITS>();
}

void search_primes_for_worker(WorkerProgress& progress)
{
    search_primes_for_worker_within<BENCHMARK_LIMITS>(progress);
}

const Shape& program_shape()
{
    return BENCHMARK_SHAPE;
}

uint32_t check_status_interval_ms()
{
    return 600000;
}
