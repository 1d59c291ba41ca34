// The real program with its second phase cut short, linked in place of
// engine/limits_benchmark.cpp: 150,000 primes, a dot per 1,000 and a report
// line per 10,000, then the time report and the prompt, all in a fraction of
// a second; on threads too.

#include "engine/limits.h"
#include "engine/rate.h"
#include "engine/search.h"
#include "tests/shapes.h"

void search_primes()
{
    search_primes_within<SHORT_LIMITS>();
}

void search_primes_for_worker(WorkerProgress& progress)
{
    search_primes_for_worker_within<SHORT_LIMITS>(progress);
}

const Shape& program_shape()
{
    return SHORT_SHAPE;
}

uint32_t check_status_interval_ms()
{
    return 1000;
}
