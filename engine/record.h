#pragma once
// How the last run went, beyond what it printed, for its result in JSON:
// whether it completed, and the clock when it found its last prime (a rate
// run's: its slowest thread's); the single run's reports and pace too (a
// rate run's threads keep their own, in their progress); the load the
// system saw at its second phase's start and end, and the verdict on it.

#include <cstdint>

#include "engine/limits.h"
#include "engine/pace.h"
#include "system/load.h"

struct RunRecord {
    bool completed = false;
    uint32_t finished_ms = 0;
    int reports = 0;
    int64_t report_primes[MAX_REPORTS] = {};
    int wrong = 0; // of its primes; wrong_reports counts every run's
    ThreadPace pace;
    LoadSample load_at_start, load_at_end;
    double load_average = -1; // at the start
    uint32_t phase_start_ms = 0, end_sample_ms = 0; // the clock when the load was sampled
    bool bound = false; // a rate run's threads, each to its CPU
    Verdict verdict; // once it completed
};
inline RunRecord run_record;
