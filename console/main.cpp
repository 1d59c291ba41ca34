// The program: the command line, then one run, then its result; the wiring
// of the rooms and nothing more.

#include <algorithm>
#include <ctime>

#include "console/json.h"
#include "console/keyboard.h"
#include "console/options.h"
#include "console/output.h"
#include "console/report.h"
#include "engine/check.h"
#include "engine/checkpoint.h"
#include "engine/limits.h"
#include "engine/primes.h"
#include "system/clock.h"
#include "system/machine.h"
#include "system/threads.h"

namespace {

// The second phase: the single run's with no threads, the rate run's with
// some. False when the threads could not be started.
bool second_phase(int threads)
{
    if (threads == 0) {
        run_single_search();
        return true;
    }
    if (run_on_threads(threads, available_cpus()))
        return true;
    report_threads_refused(threads, thread_failure());
    return false;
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
    case Options::RUN:
        break;
    }
    const int threads = options.threads == ALL_CPUS ? std::min(available_cpus(), MAX_THREADS) : options.threads;
    // A result in JSON is all that is printed, and it waits for no key.
    silence_messages(options.json);
    wait_at_prompt = !options.json;
    const std::time_t started = std::time(nullptr);

    // A key pressed before the start must not count, not even Esc; of a
    // two-code key only the first code goes.
    if (key_available())
        read_key();
    report_banner(threads);
    start_ms = clock_ms();
    build_base_primes(base_primes, BASE_PRIME_COUNT);
    if (!quit_flag && !second_phase(threads)) {
        output_status();
        return 1;
    }
    if (options.json) {
        const std::string json = result_json(gather_result(threads, started, clock_ms()));
        silence_messages(false);
        message("%s\n", json.c_str());
    } else if (quit_flag) {
        // Not after the candidate limit: nothing more to say then.
        report_exiting();
        pause_ms(500);
    }
    return exit_status();
}
