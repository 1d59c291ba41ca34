// The tenth-size program on a machine that goes wrong in the middle of a
// check, from outside the engine, linked in place of
// engine/limits_benchmark.cpp. By PRIMEBENCH_FAULT, in the first thread:
// "checkpoint", its second run finds one wrong prime, at its 37th
// checkpoint, which is no report's; "table", its first run done, the table of
// base primes loses 5, as a fault in memory would lose it. And "cpu:N": every
// checkpoint that runs on CPU N finds its prime two too high, as one faulty
// core would, whichever thread runs there.

#include <cstdlib>
#include <cstring>

#include "engine/limits.h"
#include "engine/rate.h"
#include "engine/search.h"
#include "system/threads.h"
#include "tests/shapes.h"

namespace {

struct WrongAt {
    WorkerProgress* progress;
    int64_t wrong_count;
    int wrong_cpu;
    bool operator()(int64_t count, int64_t candidate) const
    {
        const bool wrong = count == wrong_count || (wrong_cpu >= 0 && current_cpu() == wrong_cpu);
        return worker_checkpoint_ends(*progress, TENTH_LIMITS, count, wrong ? candidate + 2 : candidate);
    }
};

bool fault_is(const char* name)
{
    const char* fault = std::getenv("PRIMEBENCH_FAULT");
    return fault != nullptr && std::strcmp(fault, name) == 0;
}

// The CPU of "cpu:N"; -1 for none.
int faulty_cpu()
{
    const char* fault = std::getenv("PRIMEBENCH_FAULT");
    return fault != nullptr && std::strncmp(fault, "cpu:", 4) == 0 ? std::atoi(fault + 4) : -1;
}

} // namespace

void search_primes()
{
    search_primes_within<TENTH_LIMITS>();
}

void search_primes_for_worker(WorkerProgress& progress)
{
    static int first_threads_runs = 0;
    const bool first_thread = &progress == &worker_progress(0);
    const int run = first_thread ? ++first_threads_runs : 0;
    NoTally tally;
    search_with<TENTH_LIMITS>(
        WrongAt{&progress, run == 2 && fault_is("checkpoint") ? 37 * TENTH_LIMITS.checkpoint_interval : 0, faulty_cpu()},
        tally);
    if (run == 1 && fault_is("table"))
        base_primes[2] = 7;
}

const Shape& program_shape()
{
    return TENTH_SHAPE;
}

uint32_t check_status_interval_ms()
{
    return 2000;
}
