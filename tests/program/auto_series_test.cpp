// --runs auto on the tenth-size builds: a series that stops for the
// precision it reached, in JSON; one that never settles, its slowed runs set
// aside, to ten runs and the line that says so; Esc in its third run.

#include <cmath>
#include <cstdio>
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
    const bool precise = s["stopped"] == "precise" && r["runs"].size() >= 3 && s["steady"] >= 3 &&
                         s["interval_ms"][1] <= 1.0202 * s["interval_ms"][0].get<double>();
    EXPECT_TRUE(s["wanted"] == "auto" && (precise || (s["stopped"] == "unsettled" && r["runs"].size() == 10))) << run.output;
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
    const std::string& out = t.output();
    int runs = 0, steady = 0, s = 0, ms = 0, said = -1;
    double steady_s = 0, mean = -1;
    for (size_t at = out.find("Time taken: "); at != std::string::npos; at = out.find("Time taken: ", at + 1), ++runs)
        if (std::sscanf(out.c_str() + at, "Time taken: 0 Minutes, %d Seconds, %d Milliseconds", &s, &ms) == 2 &&
            out.compare(out.find('\n', at) + 1, 31, "primebench: this run was slowed") != 0)
            ++steady, steady_s += s + ms / 1000.0;
    const size_t line = out.find("\n10 runs: best ");
    ASSERT_TRUE(runs == 10 && steady <= 5 && line != std::string::npos) << tail_of(out);
    std::sscanf(out.c_str() + out.find("apart); ", line), "apart); %d of 10 steady, their mean %lf s", &said, &mean);
    EXPECT_TRUE(said == steady && std::abs(mean - steady_s / steady) < 0.0006) << said << " " << mean;
    EXPECT_TRUE(out.find("\nstopped after 10 runs: the steady runs are ", line) != std::string::npos &&
                out.find(" % apart; this machine's speed drifts, compare with care\r\n", line) != std::string::npos)
        << tail_of(out);
}

TEST(AutoSeries, EscInTheThirdRunEndsItWithTheSummaryOfTwo)
{
    NEEDS_A_PSEUDO_TERMINAL();
    Terminal t({.program = TENTH_RUN_BINARY, .shell_command = "exec $PRIMEBENCH --runs auto"});
    ASSERT_TRUE(t.wait_for("Time taken: ", 2, 300000));
    ASSERT_TRUE(t.wait_for(".", 3 + 2 * 150 + 2, 60000)); // the banner's dots, two runs', two more
    t.type("\x1b");
    ASSERT_TRUE(t.wait_for_exit(60000));
    // The summary of two runs follows the dots, and "Exiting..." it.
    const std::string& out = t.output();
    const size_t summary = out.find(".\r\n2 runs: best ");
    EXPECT_TRUE(t.exit_code() == 0 && same_settings(t.settings(), t.initial()) && summary != std::string::npos &&
                out.find('\n', summary + 3) == out.rfind('\n') && out.find(" steady", summary) < out.rfind('\n') &&
                out.ends_with("\r\nExiting..."))
        << tail_of(out);
}

} // namespace
