#include "engine/checkpoint.h"

#include "console/keyboard.h"
#include "console/report.h"
#include "engine/check.h"
#include "engine/primes.h"
#include "engine/record.h"

bool wait_at_prompt = true;

bool checkpoint_quits()
{
    if (key_available() && read_key() == ESC) {
        quit_flag = true;
        return true;
    }
    return false;
}

bool checkpoint_ends_run(const SearchLimits& limits, int64_t count, int64_t candidate)
{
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
    check_validity();
    prompt_and_wait();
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
