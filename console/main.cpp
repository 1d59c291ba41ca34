// The program: the command line, then its runs, then their result; the
// wiring of the rooms and nothing more.

#include <algorithm>
#include <ctime>
#include <vector>

#include "console/json.h"
#include "console/keyboard.h"
#include "console/options.h"
#include "console/output.h"
#include "console/report.h"
#include "engine/check.h"
#include "engine/checkpoint.h"
#include "engine/limits.h"
#include "engine/primes.h"
#include "engine/rate.h"
#include "engine/record.h"
#include "engine/series.h"
#include "system/clock.h"
#include "system/machine.h"
#include "system/threads.h"
#include "system/topology.h"

namespace {

// The second phase: the single run's with no threads, the rate run's with
// some. False when the threads could not be started.
bool second_phase(int threads, const Machine& machine, const std::vector<int>& cpus)
{
    if (threads == 0) {
        run_single_search();
        return true;
    }
    if (run_on_threads(threads, machine, cpus))
        return true;
    report_threads_refused(threads, thread_failure());
    return false;
}

// What a series' summary takes of the run that just completed.
RunFigures figures_of(int threads)
{
    const uint32_t elapsed = run_record.finished_ms - start_ms;
    return {elapsed, threads > 0 ? rate_hundredths(threads, elapsed) : 0, run_record.verdict.steady};
}

// 3 for a result with a wrong prime in it, unless its output failed (1).
int exit_status()
{
    const int status = output_status();
    return status == 0 && wrong_reports > 0 ? 3 : status;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parse_options(argc, argv);
    switch (options.action) {
    case Options::REFUSED:
        report_refused(options.refusal);
        return 2;
    case Options::HELP:
        message("%s", usage());
        return output_status();
    case Options::VERSION:
        report_version();
        return output_status();
    case Options::MACHINE:
        if (options.json)
            message("%s\n", machine_json(machine_result(read_machine())).c_str());
        else
            report_machine(read_machine(), cpu_name());
        return output_status();
    case Options::RUN:
        break;
    }
    const Machine machine = read_machine();
    // One thread a core, each on its core's first CPU; else each thread on
    // the next CPU of the placement, distinct cores first.
    const bool one_a_core = options.threads == ONE_A_CORE;
    const std::vector<int> cpus = one_a_core ? placement_cores(machine) : placement_all(machine);
    if (one_a_core && cpus.empty()) {
        report_cores_unknown();
        return 1;
    }
    const int threads = options.threads == ALL_CPUS ? std::min(machine.cpus, MAX_THREADS)
                        : one_a_core                ? std::min(static_cast<int>(cpus.size()), MAX_THREADS)
                                                    : options.threads;
    // A result in JSON is all that is printed, and it waits for no key.
    silence_messages(options.json);
    wait_at_prompt = !options.json;

    // A key pressed before the start must not count, not even Esc; of a
    // two-code key only the first code goes.
    if (key_available())
        read_key();
    report_banner(threads, options.runs);
    std::vector<RunResult> results;
    std::vector<RunFigures> figures;
    for (int run = 0; run < options.runs; ++run) {
        begin_run();
        const std::time_t run_started = std::time(nullptr);
        start_ms = clock_ms();
        build_base_primes(base_primes, BASE_PRIME_COUNT);
        if (!quit_flag && !second_phase(threads, machine, cpus)) {
            output_status();
            return 1;
        }
        if (options.json)
            results.push_back(gather_result(threads, machine, run_started, clock_ms()));
        if (!run_record.completed)
            break;
        figures.push_back(figures_of(threads));
    }
    // Esc, or the candidate limit, which ends it silently, as it ends a run.
    const bool cut_short = !run_record.completed;
    if (options.runs > 1 && !figures.empty() && (!cut_short || quit_flag))
        report_summary(summarize(figures, threads > 0), cut_short);
    if (!cut_short)
        prompt_and_wait();
    if (options.json) {
        const std::string json = options.runs == 1 ? result_json(results.front())
                                                   : series_json(results, summarize(figures, threads > 0));
        silence_messages(false);
        message("%s\n", json.c_str());
    } else if (quit_flag) {
        // Not after the candidate limit: nothing more to say then.
        report_exiting();
        pause_ms(500);
    }
    return exit_status();
}
