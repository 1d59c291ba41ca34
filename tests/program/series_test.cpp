// --runs with the short and the tenth test builds: each run's lines, the
// summary against the runs' own times, in JSON, cut short by Esc or from
// outside by a signal, and a wrong prime in a run that is not the last.

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/program/terminal.h"

namespace {

// Each run's time report, in seconds, or in runs a minute of `threads`.
std::vector<double> figures_of(const std::string& out, int threads = 0)
{
    std::vector<double> figures;
    int minutes, seconds, ms;
    for (size_t at = out.find("Time taken: "); at != std::string::npos; at = out.find("Time taken: ", at + 1))
        if (std::sscanf(out.c_str() + at, "Time taken: %d Minutes, %d Seconds, %d Milliseconds", &minutes, &seconds, &ms) == 3)
            figures.push_back(threads ? threads * 60000.0 / ((minutes * 60 + seconds) * 1000 + ms)
                                      : minutes * 60 + seconds + ms / 1000.0);
    return figures;
}

// "N runs: best B s, median M s, worst W s (A % apart); S of N steady", a
// rate run's "best B, ... runs a minute": its figures against the runs'.
void expect_summary_of(const std::string& out, size_t runs, int threads = 0)
{
    std::vector<double> f = figures_of(out, threads);
    ASSERT_EQ(f.size(), runs) << out;
    std::sort(f.begin(), f.end());
    if (threads)
        std::reverse(f.begin(), f.end());
    const double median = runs % 2 ? f[runs / 2] : (f[runs / 2 - 1] + f[runs / 2]) / 2;
    double best = -1, mid = -1, worst = -1, apart = -1;
    int n = 0, of = 0;
    const size_t colon = out.rfind(": best ");
    ASSERT_NE(colon, std::string::npos) << out;
    std::sscanf(out.c_str() + out.rfind('\n', colon) + 1, "%d", &n);
    std::sscanf(out.c_str() + colon, threads ? ": best %lf, median %lf, worst %lf runs a minute (%lf %% apart); %*d of %d"
                                             : ": best %lf s, median %lf s, worst %lf s (%lf %% apart); %*d of %d",
                &best, &mid, &worst, &apart, &of);
    const double step = threads ? 0.5 : 0.0015; // the rate's rounding, or the printed decimals'
    EXPECT_EQ(n, static_cast<int>(runs)) << out;
    EXPECT_EQ(of, static_cast<int>(runs)) << out;
    EXPECT_NEAR(best, f.front(), step);
    EXPECT_NEAR(mid, median, step);
    EXPECT_NEAR(worst, f.back(), step);
    EXPECT_NEAR(apart, std::abs(f.back() - f.front()) / f.front() * 100, threads ? 1.0 : 0.1);
}

TEST(Series, RunsPrintTheirLinesThenTheSummaryAndThePromptOnce)
{
    const struct {
        std::vector<std::string> arguments;
        size_t runs;
        int threads;
        std::string banner;
    } rows[] = {
        {{"--runs", "3"}, 3, 0, "Computing 15,000,000 Prime Numbers 3 times - Esc to quit...\n"},
        {{"--runs", "2", "--threads", "2"}, 2, 2, "Computing 15,000,000 Prime Numbers on 2 threads 2 times - Esc to quit...\n"},
    };
    for (const auto& row : rows) {
        const Detached run = run_detached(60000, row.arguments, SHORT_RUN_BINARY);
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_TRUE(run.output.starts_with(row.banner)) << run.output;
        EXPECT_EQ(count_of(run.output, "Computing"), 1);
        EXPECT_EQ(count_of(run.output, "15,000,000th Prime: 2015177\n\nTime taken: "), static_cast<int>(row.runs));
        EXPECT_EQ(count_of(run.output, " runs a minute\n"), row.threads ? static_cast<int>(row.runs) : 0);
        // The steady runs, and the interval of their mean where there are two.
        EXPECT_TRUE(run.output.ends_with(", too few for an interval\nAny key exits...\nExiting...") ||
                    run.output.ends_with(" (95 %)\nAny key exits...\nExiting..."))
            << run.output;
        expect_summary_of(run.output, row.runs, row.threads);
    }
}

TEST(Series, InJsonItIsSchemaTwoWithEachRunAndTheSummary)
{
    const Detached run = run_detached(60000, {"--runs", "2", "--json"}, SHORT_RUN_BINARY);
    EXPECT_EQ(run.exit_code, 0);
    const nlohmann::json r = nlohmann::json::parse(run.output, nullptr, false);
    ASSERT_FALSE(r.is_discarded()) << run.output;
    EXPECT_EQ(r["schema"], 2);
    EXPECT_TRUE(r["program"].is_object() && r["cpu"].is_string() && r["host"].is_string() && r["cpus"].is_number());
    ASSERT_EQ(r["runs"].size(), 2u);
    const int64_t a = r["runs"][0]["elapsed_ms"], b = r["runs"][1]["elapsed_ms"];
    for (const auto& one : r["runs"])
        EXPECT_TRUE(one["ended"] == "completed" && one.contains("steady") && one["per_thread"][0]["millionth_primes"].size() == 15);
    const auto& s = r["summary"];
    EXPECT_EQ(s["runs"], 2);
    EXPECT_EQ(s["best_ms"], std::min(a, b));
    EXPECT_EQ(s["worst_ms"], std::max(a, b));
    EXPECT_DOUBLE_EQ(s["median_ms"].get<double>(), (a + b) / 2.0);
    EXPECT_NEAR(s["apart"].get<double>(), static_cast<double>(std::max(a, b) - std::min(a, b)) / std::min(a, b), 1e-4);
    int steady = 0, unknown = 0;
    for (const auto& one : r["runs"]) {
        unknown += one["steady"].is_null();
        steady += one["steady"] == true;
    }
    EXPECT_EQ(s["steady"], steady);
    EXPECT_EQ(s["unknown"], unknown);
    EXPECT_TRUE(s["wanted"] == 2 && s["stopped"] == "counted" && s["interval_ms"].is_null() == (steady < 2)) << s;
}

// The tenth build's runs take seconds: an Esc typed after two dots of the
// second run is read in it.
TEST(Series, EscInTheSecondRunSumsUpTheFirst)
{
    NEEDS_A_PSEUDO_TERMINAL();
    Terminal t({.program = TENTH_RUN_BINARY, .shell_command = "exec $PRIMEBENCH --runs 3"});
    ASSERT_TRUE(t.wait_for("Time taken: ", 1, 120000));
    ASSERT_TRUE(t.wait_for(".", 3 + 150 + 2, 60000)); // the banner's dots, the first run's, two more
    t.type("\x1b");
    ASSERT_TRUE(t.wait_for_exit(60000));
    EXPECT_EQ(t.exit_code(), 0);
    EXPECT_TRUE(same_settings(t.settings(), t.initial()));
    EXPECT_NE(t.output().find(".\r\n1 run: best "), std::string::npos) << tail_of(t.output());
    EXPECT_TRUE(t.output().ends_with(" steady\r\nExiting...")) << tail_of(t.output());
    EXPECT_EQ(t.output().find("Any key exits"), std::string::npos);
    std::string out = t.output();
    out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
    expect_summary_of(out, 1);
}

// Each signal once the first run is done, known by the process's CPU time,
// which its work fixes whatever the load: the first run and its summary are
// written, and the caller sees the signal end it. Sent at 1.4 runs' worth,
// a run's own CPU time (its share of its time) the margin of 0.4 and 0.6
// runs either way. Ignored at its start, as under nohup, SIGHUP is no
// request: the series runs to its end.
TEST(Series, ASignalAfterItsFirstRunWritesItAndTheSummaryThenEndsByTheSignal)
{
    if (!proc_readings("a series ended by a signal"))
        return;
    const nlohmann::json one = nlohmann::json::parse(run_detached(60000, {"--json"}, TENTH_RUN_BINARY).output);
    const double run_s = one["per_thread"][0]["cpu_share"].get<double>() * one["elapsed_ms"].get<double>() / 1000;
    const auto after_one_run = [&](int sig) {
        return [&, sig, sent = false](pid_t pid) mutable {
            if (!sent && cpu_seconds_of(pid) > 1.4 * run_s)
                sent = kill(pid, sig) == 0;
        };
    };
    // Emulated, where a run takes half a minute, one signal stands for all:
    // the path is the same on every architecture.
    const std::vector<int> signals = EMULATED ? std::vector<int>{SIGTERM} : std::vector<int>{SIGTERM, SIGINT, SIGHUP, 0};
    for (const int sig : signals) {
        const Detached run = sig ? run_detached(120000, {"--runs", "4", "--json"}, TENTH_RUN_BINARY, after_one_run(sig))
                                 : run_detached(120000, {"--runs", "2", "--json"}, TENTH_RUN_BINARY,
                                                after_one_run(SIGHUP), SIGHUP);
        const nlohmann::json r = nlohmann::json::parse(run.output, nullptr, false);
        ASSERT_TRUE(!r.is_discarded() && r["runs"].size() == 2) << sig << ": " << run.output << run.errors;
        EXPECT_EQ(run.exit_code, sig ? 128 + sig : 0) << sig;
        EXPECT_TRUE(r["runs"][0]["ended"] == "completed" && r["runs"][1]["ended"] == (sig ? "signal" : "completed") &&
                    r["summary"]["runs"] == (sig ? 1 : 2) && r["summary"]["stopped"] == (sig ? "signal" : "counted"))
            << sig << ": " << r["summary"];
    }
}

TEST(Series, ASignalOnATerminalWritesTheLinesAndTheSummaryAndPutsTheTerminalBack)
{
    NEEDS_A_PSEUDO_TERMINAL();
    Terminal t({.program = TENTH_RUN_BINARY, .shell_command = "exec $PRIMEBENCH --runs 3"});
    ASSERT_TRUE(t.wait_for("Time taken: ", 1, 120000));
    ASSERT_TRUE(t.wait_for(".", 3 + 150 + 2, 60000)); // into the second run
    kill(t.program(), SIGTERM);
    ASSERT_TRUE(t.wait_for_exit(60000));
    EXPECT_EQ(t.exit_code(), 128 + SIGTERM);
    EXPECT_TRUE(same_settings(t.settings(), t.initial()));
    EXPECT_NE(t.output().find(".\r\n1 run: best "), std::string::npos) << tail_of(t.output());
    EXPECT_TRUE(t.output().ends_with(" steady\r\nstopped after 1 run: SIGTERM asked it to stop\r\n"))
        << tail_of(t.output());
}

TEST(Series, AWrongPrimeInARunThatIsNotTheLastStillEndsWithStatusThree)
{
    // The faulty build's single run computes wrongly in its first run only.
    const Detached run = run_detached(60000, {"--runs", "2"}, FAULTY_RUN_BINARY);
    EXPECT_EQ(run.exit_code, 3);
    EXPECT_EQ(count_of(run.output, "Wrong: "), 15);
    EXPECT_EQ(run.output.find("Wrong", run.output.find("Time taken: ")), std::string::npos) << "the second run is right";
    EXPECT_EQ(count_of(run.output, "Not a valid result: 15 of the primes reported were wrong.\n"), 1) << run.output;
}

} // namespace
