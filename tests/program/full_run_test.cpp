// Complete runs of the real program, checked byte for byte against the
// transcript of its shape: the benchmark's, about a minute each, or the
// tenth-size build's, seconds (RUN_BINARY, PRIMEBENCH_COMPLETE_RUN).

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/program/terminal.h"
#include "tests/program/transcript.h"

namespace {

TEST(CompleteRun, WithoutATerminalItEndsByItselfAfterThePrompt)
{
    const Detached run = run_detached(10 * 60 * 1000, {}, RUN_BINARY);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(with_time_masked(run.output), complete_run());
    EXPECT_TRUE(nothing_or_slowed_line(run.errors));
    std::printf("standard error: %s\n", run.errors.c_str());
}

// The rate line's numbers, checked against the run's time, then masked:
// the slowest thread's time is the run's, the fastest is no faster than 0,
// and the rate is the threads' runs over that time.
std::string with_rate_masked(const std::string& out, int threads)
{
    const std::string head = std::to_string(threads) + " threads on ";
    const size_t at = out.find("\n" + head);
    EXPECT_NE(at, std::string::npos) << out;
    if (at == std::string::npos)
        return out;
    const size_t start = at + 1;
    const size_t end = out.find('\n', start);
    int n = 0, cpus = 0, length = 0, cores = 0;
    unsigned s1 = 0, ms1 = 0, s2 = 0, ms2 = 0, rate = 0, hundredths = 0;
    // The cores, where the system tells them, after the CPUs.
    const size_t each = out.find(": each thread ", start);
    std::sscanf(out.c_str() + start, "%d threads on %d CPUs", &n, &cpus);
    if (out.compare(out.find(" CPUs", start) + 5, 2, " (") == 0) {
        EXPECT_EQ(std::sscanf(out.c_str() + out.find(" (", start), " (%d cores)", &cores), 1) << out;
    }
    std::sscanf(out.c_str() + each, ": each thread %u.%3u to %u.%3u seconds; %u.%2u runs a minute%n", &s1, &ms1, &s2, &ms2,
                &rate, &hundredths, &length);
    EXPECT_EQ(each + static_cast<size_t>(length), end) << out;
    EXPECT_EQ(n, threads);
    EXPECT_GE(cpus, 1);
    const long long slowest = s2 * 1000LL + ms2;
    EXPECT_LE(s1 * 1000LL + ms1, slowest);
    EXPECT_EQ(slowest, reported_ms(out)) << "the run ends with its slowest thread";
    if (slowest > 0) {
        EXPECT_NEAR(rate + hundredths / 100.0, threads * 60000.0 / static_cast<double>(slowest), 0.006) << out;
    }
    return out.substr(0, start) + "RATE" + out.substr(end);
}

TEST(CompleteRun, OnTwoThreadsWithoutATerminalEveryLineIsTheSingleRunsAndTheRateFollows)
{
    if (EMULATED && WHOLE_BENCHMARK)
        GTEST_SKIP() << "two complete runs at once take many minutes emulated";
    const Detached run = run_detached(10 * 60 * 1000, {"--threads", "2"}, RUN_BINARY);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_TRUE(nothing_or_slowed_line(run.errors));
    std::string expected = complete_run();
    expected.replace(0, expected.find('\n'), "Computing 15,000,000 Prime Numbers on 2 threads - Esc to quit...");
    expected.insert(expected.find('\n', expected.find("Time taken: T")) + 1, "RATE\n");
    EXPECT_EQ(with_time_masked(with_rate_masked(run.output, 2)), expected);
}

// Looks every few milliseconds. `written`, where asked for, brackets the
// moment the text reached the file: from the last look that missed it (its
// opening, if none did) to the first that saw it, so that a look that a
// loaded machine makes late widens the bracket, not the error.
struct Bracket {
    std::chrono::steady_clock::time_point after, by;
};
testing::AssertionResult wait_for_in_file(const std::string& path, const std::string& text, int timeout_ms = 20000,
                                          Bracket* written = nullptr)
{
    Bracket unasked;
    Bracket& bracket = written ? *written : unasked;
    const bool seen = wait_until(
        [&] {
            const auto look = std::chrono::steady_clock::now();
            const bool found = file_text(path).find(text) != std::string::npos;
            if (!found)
                bracket.after = look;
            return found;
        },
        timeout_ms);
    bracket.by = std::chrono::steady_clock::now();
    if (seen)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(text) << " not in " << path
                                       << "; it holds, at the end: " << tail_of(file_text(path));
}

// `primebench > file` on a terminal: each message is in the file as soon as
// it is printed, so Ctrl+C at the prompt loses nothing. The reported time is
// checked against this test's own monotonic clock, which brackets the
// moments the banner and the time report reached the file.
TEST(CompleteRun, OnATerminalWithOutputToAFileCtrlCAtThePromptLosesNothing)
{
    NEEDS_A_PSEUDO_TERMINAL();
    using namespace std::chrono;
    const std::string file = testing::TempDir() + "primebench_complete_run." + std::to_string(getpid()) + ".out";
    std::remove(file.c_str());
    Launch launch;
    launch.program = RUN_BINARY;
    launch.shell_command = "exec $PRIMEBENCH >'" + file + "'";
    Bracket banner{steady_clock::now(), {}};
    Terminal t(launch);
    ASSERT_TRUE(wait_for_in_file(file, "Esc to quit...\n", 20000, &banner));
    // Its first report line, " 1,000,000th Prime: 15485863" in the benchmark's.
    const std::string transcript = complete_run();
    const size_t first = transcript.find(" 1,000,000th Prime: ");
    ASSERT_TRUE(wait_for_in_file(file, transcript.substr(first, transcript.find('\n', first) + 1 - first)));
    Bracket report{steady_clock::now(), {}};
    EXPECT_EQ(file_text(file).find("Time taken"), std::string::npos) << "not while the run goes on";
    ASSERT_TRUE(wait_for_in_file(file, " Milliseconds\n", 10 * 60 * 1000, &report));
    ASSERT_TRUE(wait_for_in_file(file, "Any key exits..."));
    // Waiting for the key, it sleeps.
    if (proc_readings("CPU at the prompt")) {
        const long waiting = t.cpu_ticks_during(1000);
        std::printf("CPU at the prompt: %ld ticks in 1 s\n", waiting);
        EXPECT_LE(waiting, SLEEPING_TICKS);
    }
    const std::string at_prompt = file_text(file);
    t.type("\x03");
    ASSERT_TRUE(t.wait_for_exit());
    EXPECT_EQ(t.exit_code(), 128 + SIGINT);
    EXPECT_EQ(file_text(file), at_prompt);
    EXPECT_EQ(with_time_masked(at_prompt) + "\nExiting...", complete_run());
    // Standard error alone is the terminal's.
    EXPECT_TRUE(nothing_or_slowed_line(t.output())) << "the terminal shows nothing of the output";
    EXPECT_TRUE(same_settings(t.settings(), t.initial()));
    std::remove(file.c_str());

    const long long least = duration_cast<milliseconds>(report.after - banner.by).count();
    const long long most = duration_cast<milliseconds>(report.by - banner.after).count();
    const long long reported = reported_ms(at_prompt);
    std::printf("time report %lld ms, this test's clock %lld to %lld ms\n", reported, least, most);
    // Between the banner and its start the program reads its setting and
    // probes its core's clock, work the time leaves out: a few milliseconds
    // natively; emulated, 8 to 19 alone and 55 to 83 beside the other stages.
    EXPECT_GE(reported, least - (EMULATED ? 500 : 50));
    EXPECT_LE(reported, most + 50);
}

} // namespace
