#pragma once
// What happens at a checkpoint, decided here and shown by the console's
// reports (console/report.h). Out of line: the timed loop holds nothing of
// it but the call, and no compiler can fold its branches into the loop's
// code.

#include <cstdint>
#include <vector>

#include "engine/limits.h"
#include "engine/pace.h"
#include "engine/primes.h"

// The single run's checkpoint, when the count reached a multiple of the
// checkpoint interval: the poll, the dot, the report line and, after the
// last one, the end of the run: the time report, the check of its primes
// and its verdict. True when the run is over: by Esc (quit_flag set), or
// completed (run_record.completed).
bool checkpoint_ends_run(const SearchLimits& limits, int64_t count, int64_t candidate);

// The single run's second phase: its pace's start, then the search.
void run_single_search();

// Before a run's clock starts, and after its time is reported: the system's
// load, into the run's record, kept out of the time a run reports.
void note_run_start();
void note_run_end();

// After the time report and the check of the primes of a completed run of
// these threads' paces: the verdict on its steadiness, into the run's
// record, and where it was slowed the line that says so.
void conclude_run(const std::vector<const ThreadPace*>& paces, int cpus, const SearchLimits& limits);

// After the last completed run, and its summary where there were several:
// the prompt, the wait for a key, and quit_flag set; only the last where
// wait_at_prompt is false (a result in JSON waits for no key).
void prompt_and_wait();
extern bool wait_at_prompt;
