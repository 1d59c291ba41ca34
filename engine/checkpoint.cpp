/*
 * Runs the single run's checkpoints and its end, and builds the results that single and rate runs
 * share. begin_single_run resets the file's SingleRun; the search then calls checkpoint_ends_run
 * at each checkpoint, which stores each report's prime and, at the final report, times the run and
 * fits its pace through end_run. single_run_result turns that record into a RunResult. Esc or a
 * stop request ends a run early, with quit_end telling which.
 */
#include "engine/checkpoint.h"

#include "console/keyboard.h"
#include "console/stop.h"
#include "system/timer.h"

bool wait_at_prompt = true;

namespace {

// The single run as it goes: its shape, its start, what it recorded, its
// result as far as it is known, and its pace once fitted.
struct SingleRun {
    const Shape* shape = &BENCHMARK_SHAPE;
    RunStart start;
    ThreadRecord record;
    RunResult result;
    std::vector<PaceFit> fits;
};
// The one single run's state; each begin_single_run overwrites all of it.
SingleRun single;

} // namespace

std::vector<PaceFit> end_run(RunResult& result, const Shape& shape, const std::vector<const ThreadPace*>& paces,
                             int cpus, LoadAround& load)
{
    // Set before the verdict, so a completed run keeps this end whatever the fit shows.
    result.end = RunResult::COMPLETED;
    sample_load_after(load);
    if (result.wrong > 0)
        report_not_valid(result.wrong);
    std::vector<PaceFit> fits;
    // One fit per pace, in the same order, so fits[i] belongs to paces[i].
    for (const ThreadPace* pace : paces)
        fits.push_back(fit_pace(*pace, shape));
    result.verdict = judge_run(paces, fits, cpus, load);
    if (result.verdict.steady == Steadiness::SLOWED)
        report_slowed(result.verdict);
    return fits;
}

ThreadResult thread_result(const ThreadRecord& record, uint32_t start_ms, const PaceFit* fit, const Shape& shape)
{
    ThreadResult t;
    // Only a completed run has a fit; otherwise elapsed_ms keeps its default.
    if (fit)
        t.elapsed_ms = static_cast<uint32_t>(record.finished_ms - start_ms);
    t.primes.assign(record.report_primes, record.report_primes + record.reports);
    t.cpu_share = cpu_share(record.pace);
    for (int i = 0; i < record.pace.checkpoints; ++i) {
        t.checkpoint_ms.push_back(static_cast<uint32_t>(record.pace.at_ms[i] - start_ms));
        t.checkpoint_cpu.push_back(record.pace.at_cpu[i]);
    }
    // Steady times are only given where the fit is known.
    if (fit && fit->known)
        for (int i = 0; i < record.pace.checkpoints; ++i)
            t.steady_ms.push_back(static_cast<uint32_t>(fit->steady_ms[i] - start_ms));
    t.cpu = record.cpu;
    t.clock_start = record.pace.clock_start;
    t.clock_end = record.pace.clock_end;
    if (fit)
        t.course = clock_course(record.pace, *fit, shape);
    return t;
}

bool checkpoint_ends_run(const SearchLimits& limits, int64_t count, int64_t candidate)
{
    // The time first: what follows is the checkpoint's, not the interval's.
    ThreadRecord& record = single.record;
    pace_checkpoint(record.pace);
    if (show_checkpoint(
            limits, count, 1, false, [&](int, int64_t) { return candidate; }, *single.shape, single.result.wrong)) {
        single.result.end = quit_end();
        return true;
    }
    if (count % limits.report_interval != 0)
        return false;
    // With report_interval 4, a count of 12 gives m = 3, stored at index 2 with reports = 3.
    const int64_t m = count / limits.report_interval;
    // Reports beyond MAX_REPORTS are not stored, but m is still compared with final_report.
    if (m <= MAX_REPORTS) {
        record.report_primes[m - 1] = candidate;
        record.reports = static_cast<int32_t>(m);
    }
    if (m != limits.final_report)
        return false;
    single.result.elapsed_ms = report_elapsed();
    // The finish time is counted from the run's start on the same timer.
    record.finished_ms = single.start.ms + static_cast<uint32_t>(single.result.elapsed_ms);
    // After the time report, which it must not delay.
    record.pace.clock_end = measure_core_clock();
    // Its single fit is what single_run_result later passes to thread_result.
    single.fits = end_run(single.result, *single.shape, {&record.pace}, 1, single.start.load);
    return true;
}

void begin_single_run(const Shape& shape, const RunStart& start)
{
    // Ended by the candidate limit unless Esc or the last report ends it.
    single = SingleRun{&shape, start, {}, starting_result(start, 0, RunResult::CANDIDATE_LIMIT), {}};
    single.record.pace.clock_start = start.clock;
    pace_start(single.record.pace);
}

RunResult single_run_result()
{
    RunResult& r = single.result;
    // A run that quit or hit the candidate limit is timed up to now.
    if (!r.completed())
        r.elapsed_ms = static_cast<uint32_t>(timer_ms() - single.start.ms);
    // With no fit, thread_result leaves out the elapsed time, steady times and clock course.
    r.per_thread = {thread_result(single.record, single.start.ms, single.fits.empty() ? nullptr : &single.fits[0],
                                  *single.shape)};
    return r;
}

RunResult run_single(const RunStart& start)
{
    begin_single_run(program_shape(), start);
    search_primes();
    return single_run_result();
}

RunResult starting_result(const RunStart& start, int threads, RunResult::End end)
{
    RunResult r;
    r.end = end;
    r.started = start.started;
    r.setting = start.setting;
    r.threads = threads;
    r.load_average = start.load.load_average;
    return r;
}

RunResult::End quit_end()
{
    // A stop request takes precedence, even when an Esc came too.
    return stop_requested() ? RunResult::SIGNAL : RunResult::ESC;
}

bool keys_quit()
{
    while (key_available()) {
        // Keys other than Esc are read and dropped; keys after the first Esc stay queued.
        if (read_key() == ESC) {
            quit_flag = true;
            return true;
        }
    }
    return false;
}

RunResult ended_in_first_phase(const RunStart& start, int threads)
{
    RunResult r = starting_result(start, threads, quit_end());
    r.elapsed_ms = static_cast<uint32_t>(timer_ms() - start.ms);
    // The single run (0 threads) still gets one per-thread entry.
    r.per_thread.resize(threads > 0 ? static_cast<size_t>(threads) : 1);
    return r;
}

void prompt_and_wait()
{
    // Set even when no key is awaited, so the program ends either way.
    quit_flag = true;
    if (!wait_at_prompt)
        return;
    report_prompt();
    // Asleep until the key comes: a finished benchmark must not load the
    // machine it measured. A dead or absent console ends the wait.
    wait_for_key();
    // Consumes the key that ended the wait.
    read_key();
}
