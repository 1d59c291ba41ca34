// --runs auto on the tenth-size builds: a series that stops for the
// precision it reached, in JSON; one that never settles, its slowed runs set
// aside, to ten runs and the line that says so; Esc in its third run.

#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/program/terminal.h"

namespace {

TEST(AutoSeries, ItStopsWithItsReasonWhereItsSteadyRunsAgree)
{
    if (EMULATED)
        GTEST_SKIP() << "natively only: emulated times mean nothing";
    const Detached run = run_detached(300000, {"--runs", "auto", "--json"}, TENTH_RUN_BINARY);
    const nlohmann::json r = nlohmann::json::parse(run.output, nullptr, false);
    const auto& s = r["summary"];
    // Precise: three steady runs or more, their mean known to 1 %; else at the cap.
    EXPECT_TRUE(s["wanted"] == "auto" &&
                (s["stopped"] == "precise" ? r["runs"].size() >= 3 && s["steady"] >= 3 && s["interval_ms"][1] <= 1.0202 * s["interval_ms"][0].get<double>()
                                           : s["stopped"] == "unsettled" && r["runs"].size() == 10))
        << run.output;
}

TEST(AutoSeries, ItSetsSlowedRunsAsideAndSaysWhenTheRestNeverAgree)
{
    if (EMULATED)
        GTEST_SKIP() << "natively only: emulated times mean nothing";
    NEEDS_A_PSEUDO_TERMINAL();
    Terminal t({.program = UNSETTLED_RUN_BINARY, .shell_command = "exec $PRIMEBENCH --runs auto"});
    ASSERT_TRUE(t.wait_for("Any key exits...", 1, 300000));
    t.type("x");
    ASSERT_TRUE(t.wait_for_exit());
    // Each run's time, and the line of a slowed run after it: the mean is the others'.
    const std::regex run("Time taken: 0 Minutes, (\\d+) Seconds, (\\d+) Milliseconds\r\n(primebench: this run was slowed)?");
    int runs = 0, steady = 0;
    double steady_s = 0;
    for (std::sregex_iterator i(t.output().begin(), t.output().end(), run), end; i != end; ++i, ++runs)
        if (!(*i)[3].matched)
            ++steady, steady_s += std::stoi((*i)[1]) + std::stoi((*i)[2]) / 1000.0;
    EXPECT_TRUE(runs == 10 && steady <= 5) << "every second run slowed";
    const std::regex lines("\n10 runs: best [^\n]*; (\\d+) of 10 steady, their mean ([0-9.]+) s [+]/- [0-9.]+ % \\(95 %\\)\r\n"
                           "stopped after 10 runs: the steady runs are [0-9.]+ % apart; this machine's speed drifts, "
                           "compare with care\r\n");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(t.output(), m, lines)) << tail_of(t.output());
    EXPECT_EQ(std::stoi(m[1]), steady);
    EXPECT_NEAR(std::stod(m[2]), steady_s / steady, 0.0006);
}

TEST(AutoSeries, EscInTheThirdRunEndsItWithTheSummaryOfTwo)
{
    NEEDS_A_PSEUDO_TERMINAL();
    Terminal t({.program = TENTH_RUN_BINARY, .shell_command = "exec $PRIMEBENCH --runs auto"});
    ASSERT_TRUE(t.wait_for("Time taken: ", 2, 300000));
    ASSERT_TRUE(t.wait_for(".", 3 + 2 * 150 + 2, 60000)); // the banner's dots, two runs', two more
    t.type("\x1b");
    ASSERT_TRUE(t.wait_for_exit(60000));
    EXPECT_TRUE(t.exit_code() == 0 && same_settings(t.settings(), t.initial()));
    EXPECT_TRUE(std::regex_search(t.output(), std::regex("\\.\r\n2 runs: best [^\n]*steady[^\n]*\r\nExiting\\.\\.\\.$")))
        << tail_of(t.output());
}

} // namespace
