#pragma once
// How the last run went, beyond what it printed, for its result in JSON:
// whether it completed, and the clock when it found its last prime (a rate
// run's: its slowest thread's); the single run's reports too (a rate run's
// threads keep their own, in their progress).

#include <cstdint>

#include "engine/limits.h"

struct RunRecord {
    bool completed = false;
    uint32_t finished_ms = 0;
    int reports = 0;
    int64_t report_primes[MAX_REPORTS] = {};
};
inline RunRecord run_record;
