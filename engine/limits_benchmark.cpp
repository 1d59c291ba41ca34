// The benchmark's instance of the second phase. A test build links its own
// limits_*.cpp instead of this file (engine/limits.h).

#include "engine/limits.h"
#include "engine/rate.h"
#include "engine/search.h"

void search_primes()
{
    search_primes_within<BENCHMARK_LIMITS>();
}

void search_primes_for_worker(WorkerProgress& progress)
{
    search_primes_for_worker_within<BENCHMARK_LIMITS>(progress);
}

bool run_on_threads(int threads, const Machine& machine, const std::vector<int>& cpus)
{
    return run_on_threads(threads, machine, cpus, BENCHMARK_LIMITS, search_primes_for_worker);
}
