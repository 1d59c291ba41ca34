#pragma once
// What happens at a checkpoint, decided here and shown by the console's
// reports (console/report.h). Out of line: the timed loop holds nothing of
// it but the call, and no compiler can fold its branches into the loop's
// code.

#include <cstdint>

#include "engine/limits.h"

inline constexpr int ESC = 27;

// One keyboard poll, reading at most one code: true when it was Esc, which
// also sets quit_flag. The first phase's checkpoint, and the first step of
// every other.
bool checkpoint_quits();

// The single run's checkpoint, when the count reached a multiple of the
// checkpoint interval: the poll, the dot, the report line and, after the
// last one, the end of the run. True when the run is over (Esc, or the
// final key).
bool checkpoint_ends_run(const SearchLimits& limits, int64_t count, int64_t candidate);

// The end of a completed run, after the time report: the prompt, the wait
// for a key, and quit_flag set; only the last where wait_at_prompt is false
// (a result in JSON waits for no key).
void prompt_and_wait();
extern bool wait_at_prompt;
