// The real program with its second phase cut short, linked in place of
// engine/limits_benchmark.cpp: 150,000 primes, a dot per 1,000 and a report
// line per 10,000, then the time report and the prompt, all in a fraction of
// a second; on threads too.

#include "engine/limits.h"
#include "engine/rate.h"
#include "engine/search.h"

void search_primes()
{
    search_primes_within<SHORT_LIMITS>();
}

void search_primes_for_worker(WorkerProgress& progress)
{
    search_primes_for_worker_within<SHORT_LIMITS>(progress);
}

bool run_on_threads(int threads, const Machine& machine, const std::vector<int>& cpus)
{
    return run_on_threads(threads, machine, cpus, SHORT_LIMITS, search_primes_for_worker);
}
