// The program: the command line, then its runs, then their result; the
// wiring of the rooms and nothing more.

#include <algorithm>
#include <optional>
#include <vector>

#include "console/json.h"
#include "console/keyboard.h"
#include "console/options.h"
#include "console/output.h"
#include "console/report.h"
#include "console/stop.h"
#include "engine/checkpoint.h"
#include "engine/primes.h"
#include "engine/rate.h"
#include "engine/series.h"
#include "engine/stability.h"
#include "system/timer.h"
#include "system/core_clock.h"
#include "system/machine.h"
#include "system/setting.h"
#include "system/threads.h"
#include "system/topology.h"

namespace {

// The second phase after the first, where Esc did not end the run there:
// the single run's with no threads, the rate run's with some. None when the
// threads could not be started.
std::optional<RunResult> second_phase(int threads, const Machine& machine, const std::vector<int>& cpus,
                                      const RunStart& start)
{
    if (quit_flag)
        return ended_in_first_phase(start, threads);
    if (threads == 0)
        return run_single(start);
    std::optional<RunResult> result = run_on_threads(threads, machine, cpus, start);
    if (!result)
        report_threads_refused(threads, thread_failure());
    return result;
}

// 3 for a result with a wrong prime in any run, unless its output failed (1).
int exit_status(const std::vector<RunResult>& results)
{
    const int status = output_status();
    const bool wrong = std::any_of(results.begin(), results.end(), [](const RunResult& r) { return !r.valid(); });
    return status == 0 && wrong ? 3 : status;
}

// The check (--check): its threads over the one table of base primes, its
// table and verdict, or only its JSON; status 3 where the machine computed
// wrongly.
int check(const Options& options, int threads, const Machine& machine, std::vector<int> cpus)
{
    // Each core in turn binds its thread to each core's first CPU.
    if (options.each_core && !threads_can_be_bound()) {
        report_refused("option '--each-core' binds a thread to each core, which this system does not allow");
        return 2;
    }
    if (options.each_core)
        cpus = placement_cores(machine);
    if (options.each_core && cpus.empty()) {
        report_refused("option '--each-core' needs this machine's cores, which this system does not tell");
        return 2;
    }
    catch_stop_requests();
    RunStart start = begin_run(machine, false);
    start.ms = start_ms = timer_ms();
    build_base_primes(base_primes, BASE_PRIME_COUNT);
    const std::optional<CheckResult> result =
        run_check(threads, machine, cpus, {options.check_ms, options.keep_going, options.each_core}, start);
    if (!result) {
        report_threads_refused(threads, thread_failure());
        output_status();
        return 1;
    }
    report_check_end(*result, machine);
    if (options.json) {
        silence_messages(false);
        message("%s\n", check_json(about_this_program(machine), *result).c_str());
    }
    end_stop_requests();
    const int status = output_status();
    return status == 0 && !result->valid() ? 3 : status;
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
    case Options::MACHINE: {
        const Machine machine = read_machine();
        const Setting setting = read_setting(machine);
        const CoreClock clock = measure_core_clock();
        if (options.json)
            message("%s\n", machine_json(about_this_program(machine), setting, clock).c_str());
        else
            report_machine(machine, cpu_name(), setting, clock);
        return output_status();
    }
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
    if (options.check_ms > 0)
        return check(options, threads, machine, cpus);
    report_banner(threads, options.runs);
    // A series ended from outside still writes what it completed; the single
    // run keeps the signals' default effect, as the benchmark has it.
    if (options.runs != 1)
        catch_stop_requests();
    std::vector<RunResult> results;
    SeriesEnd end;
    while ((end = series_end(results, threads > 0, options.runs, stop_requested())) == SeriesEnd::GOES_ON) {
        RunStart start = begin_run(machine, threads == 0);
        start.ms = start_ms = timer_ms();
        build_base_primes(base_primes, BASE_PRIME_COUNT);
        std::optional<RunResult> result = second_phase(threads, machine, cpus, start);
        if (!result) {
            output_status();
            return 1;
        }
        results.push_back(std::move(*result));
    }
    // Esc, or the candidate limit, which ends it silently, as it ends a run;
    // or a request to stop.
    const SeriesSummary summary = summarize(results, threads > 0, options.runs, end);
    const bool stopped = end == SeriesEnd::STOPPED;
    const bool cut_short = end == SeriesEnd::CUT_SHORT || stopped;
    if (options.runs != 1 && summary.runs > 0 && (!cut_short || quit_flag || stopped))
        report_summary(summary);
    if (options.json) {
        const About about = about_this_program(machine);
        const std::string json =
            options.runs == 1 ? result_json(about, results.front()) : series_json(about, results, summary);
        silence_messages(false);
        message("%s\n", json.c_str());
    }
    // All is written: a request to stop ends the program here, as it would
    // have; else the signals act as before, at the prompt too.
    end_stop_requests();
    if (!cut_short)
        prompt_and_wait();
    if (!options.json && quit_flag) {
        // Not after the candidate limit: nothing more to say then.
        report_exiting();
        pause_ms(500);
    }
    return exit_status(results);
}
