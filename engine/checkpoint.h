#pragma once
// What happens at a checkpoint and at the end of a run, for the single run
// and the rate run alike, decided here and shown by the console's reports
// (console/report.h); and the single run itself. Out of line: the timed
// loop holds nothing of it but the call, and no compiler can fold its
// branches into the loop's code.

#include <cstdint>
#include <vector>

#include "console/report.h"
#include "engine/check.h"
#include "engine/limits.h"
#include "engine/pace.h"
#include "engine/primes.h"
#include "engine/result.h"
#include "engine/shape.h"

// What a thread records at its checkpoints, for its part of the result.
struct ThreadRecord {
    int32_t reports = 0;                     // report lines it has passed
    int64_t report_primes[MAX_REPORTS] = {}; // the prime of each, in order
    uint32_t finished_ms = 0;                // the timer when it found its last prime
    ThreadPace pace;                         // the timer and its CPU time at its start and checkpoints
    int cpu = -1;                            // the CPU it is bound to; -1: unbound
};

// A checkpoint as the screen shows it: the keyboard poll first, then the
// dot and, at a report, its line, naming thread 0's prime, and the check of
// each thread's, prime_of(i, m) of `threads` against the shape's known
// primes (numbered in what it says where the run is a rate run), the wrong
// ones counted into `wrong`. True at an Esc, which sets quit_flag.
template <class PrimeOf>
bool show_checkpoint(const SearchLimits& limits, int64_t count, int threads, bool rate, PrimeOf prime_of,
                     const Shape& known, int& wrong)
{
    if (checkpoint_quits())
        return true;
    report_dot();
    if (count % limits.report_interval != 0)
        return false;
    const int64_t m = count / limits.report_interval;
    report_line(m, prime_of(0, m));
    for (int i = 0; i < threads; ++i)
        wrong += !check_report(known, m, prime_of(i, m), rate ? i + 1 : 0);
    return false;
}

// The end of a completed run, once its time (and a rate run's line) is
// reported: the load sampled, that its result is not valid where a prime was
// wrong, and the verdict on its steadiness, with the line that says where
// it was slowed. Each thread's pace fitted, for its part of the result.
std::vector<PaceFit> end_run(RunResult& result, const Shape& shape, const std::vector<const ThreadPace*>& paces,
                             int cpus, LoadAround& load);

// How a run that quit at a checkpoint ended: Esc, or a request to stop.
RunResult::End quit_end();

// On the console's thread of a run on threads: reads every key waiting; true
// at an Esc, which also sets quit_flag. Other keys are dropped, as at the
// single run's checkpoints.
bool keys_quit();

// A run's result as it starts, of `threads` threads (0: the single run):
// its date, the machine's setting and the load average read before it, and
// an end that the run itself then decides.
RunResult starting_result(const RunStart& start, int threads, RunResult::End end);

// A thread's part of a result, from what it recorded, its times from the
// run's start; with its fitted pace where its run completed (`fit`, else
// null): its steady pace's times and its clock's course.
ThreadResult thread_result(const ThreadRecord& record, uint32_t start_ms, const PaceFit* fit, const Shape& shape);

// The single run's checkpoint, when the count reached a multiple of the
// checkpoint interval: the checkpoint shown, and after the last report the
// time report and the end of the run. True when the run is over: by Esc
// (quit_flag set), or completed.
bool checkpoint_ends_run(const SearchLimits& limits, int64_t count, int64_t candidate);

// The single run's second phase, after the first: run_single() takes these
// steps in turn with the program's shape, and a test with a shape of its
// own: a fresh record whose times count from the start, its pace's start;
// search_primes() or its template; the run's result.
void begin_single_run(const Shape& shape, const RunStart& start);
RunResult single_run_result();
RunResult run_single(const RunStart& start);

// A run that Esc ended in the first phase, of `threads` threads (0: the
// single run).
RunResult ended_in_first_phase(const RunStart& start, int threads);

// After the last completed run, and its summary where there were several:
// the prompt, the wait for a key, and quit_flag set; only the last where
// wait_at_prompt is false (a result in JSON waits for no key).
void prompt_and_wait();
extern bool wait_at_prompt;
