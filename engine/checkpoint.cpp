#include "engine/checkpoint.h"

#include "console/keyboard.h"
#include "console/report.h"
#include "engine/check.h"
#include "engine/primes.h"
#include "engine/record.h"
#include "system/clock.h"
#include "system/load.h"

bool wait_at_prompt = true;

void note_run_start()
{
    run_record.load_average = load_average();
    run_record.load_at_start = sample_load();
    run_record.phase_start_ms = clock_ms();
}

void note_run_end()
{
    run_record.load_at_end = sample_load();
    run_record.end_sample_ms = clock_ms();
}

void run_single_search()
{
    pace_start(run_record.pace);
    search_primes();
}

void conclude_run(const std::vector<const ThreadPace*>& paces, int cpus, const SearchLimits& limits)
{
    run_record.verdict = judge_run(paces, cpus, limits, run_record.load_at_start, run_record.load_at_end,
                                   run_record.end_sample_ms - run_record.phase_start_ms, run_record.load_average);
    if (run_record.verdict.steady == Steadiness::SLOWED)
        report_slowed(run_record.verdict);
}

bool checkpoint_ends_run(const SearchLimits& limits, int64_t count, int64_t candidate)
{
    // The time first: what follows is the checkpoint's, not the interval's.
    pace_checkpoint(run_record.pace);
    if (checkpoint_quits())
        return true;
    report_dot();
    if (count % limits.report_interval != 0)
        return false;
    const int64_t m = count / limits.report_interval;
    report_line(m, candidate);
    check_report(limits, m, candidate, 0);
    if (m <= MAX_REPORTS) {
        run_record.report_primes[m - 1] = candidate;
        run_record.reports = static_cast<int>(m);
    }
    if (m != limits.final_report)
        return false;
    run_record.finished_ms = start_ms + report_elapsed();
    run_record.completed = true;
    // After the time report, which it must not delay.
    note_run_end();
    check_validity();
    conclude_run({&run_record.pace}, 1, limits);
    return true;
}

void prompt_and_wait()
{
    quit_flag = true;
    if (!wait_at_prompt)
        return;
    report_prompt();
    // Asleep until the key comes: a finished benchmark must not load the
    // machine it measured. A dead or absent console ends the wait.
    wait_for_key();
    read_key();
}
