// --runs auto on the tenth-size builds, natively: a series stops where the
// steady runs first agree to 1 %, and says so; runs that were taken from
// sets them aside and runs on; one whose speed drifts stops at 10 and says
// that; Esc ends it. What each checks is the program's decision against
// the runs it printed, which holds on a quiet machine and on a busy one.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "tests/program/terminal.h"

namespace {

#define SKIP_UNLESS_NATIVE()                                                                                           \
    if (EMULATED)                                                                                                      \
    GTEST_SKIP() << "natively only: emulated times mean nothing"

struct SeriesRun {
    double ms;
    bool steady;
};

// The 95 % interval's half of the runs' mean over the mean, Student's t
// from the tables; infinite for fewer than two.
double relative_half(const std::vector<double>& ms)
{
    static const double T[] = {0, 12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262};
    const size_t n = ms.size();
    if (n < 2)
        return INFINITY;
    const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(n);
    double squares = 0;
    for (const double v : ms)
        squares += (v - mean) * (v - mean);
    return T[n - 1] * std::sqrt(squares / static_cast<double>(n - 1) / static_cast<double>(n)) / mean;
}

std::vector<double> steady_ms(const std::vector<SeriesRun>& runs, size_t first_n)
{
    std::vector<double> ms;
    for (size_t i = 0; i < first_n; ++i)
        if (runs[i].steady)
            ms.push_back(runs[i].ms);
    return ms;
}

// The series ran until its steady runs, three at least, first agreed to
// 1 %, and no further; or to 10 where they never did. True where it
// stopped for the precision.
bool expect_it_stopped_where_it_should(const std::vector<SeriesRun>& runs)
{
    const size_t n = runs.size();
    EXPECT_TRUE(n >= 3 && n <= 10) << n;
    for (size_t k = 3; k < n; ++k) {
        const std::vector<double> ms = steady_ms(runs, k);
        EXPECT_FALSE(ms.size() >= 3 && relative_half(ms) <= 0.01) << "it could have stopped after " << k << " runs";
    }
    const std::vector<double> ms = steady_ms(runs, n);
    const bool precise = ms.size() >= 3 && relative_half(ms) <= 0.01;
    EXPECT_TRUE(precise || n == 10);
    return precise;
}

// The runs of a terminal's output: each time report, and whether the line
// of a slowed run follows it.
std::vector<SeriesRun> runs_of(const std::string& out)
{
    std::vector<SeriesRun> runs;
    int minutes, seconds, ms;
    for (size_t at = out.find("Time taken: "); at != std::string::npos;) {
        const size_t next = out.find("Time taken: ", at + 1);
        if (std::sscanf(out.c_str() + at, "Time taken: %d Minutes, %d Seconds, %d Milliseconds", &minutes, &seconds, &ms) == 3) {
            const bool slowed = out.substr(at, next == std::string::npos ? std::string::npos : next - at)
                                    .find("this run was slowed") != std::string::npos;
            runs.push_back({(minutes * 60.0 + seconds) * 1000 + ms, !slowed});
        }
        at = next;
    }
    return runs;
}

std::string without_returns(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// The series' line against the runs: its count, its steady runs and the
// interval of their mean, as printed.
void expect_series_line(const std::string& out, const std::vector<SeriesRun>& runs)
{
    const std::vector<double> ms = steady_ms(runs, runs.size());
    const std::regex line("\n(\\d+) runs: best [^;]*; (\\d+) of (\\d+) steady, their mean ([0-9.]+) s \\+/- ([0-9.]+) % "
                          "\\(95 %\\)\n");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, line)) << out;
    EXPECT_EQ(std::stoul(m[1]), runs.size());
    EXPECT_EQ(std::stoul(m[2]), ms.size());
    EXPECT_NEAR(std::stod(m[4]) * 1000, std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size()), 0.5);
    EXPECT_NEAR(std::stod(m[5]), relative_half(ms) * 100, 0.051);
}

// A run of `binary --runs auto` on a terminal to its end, a key typed at
// the prompt; its output without carriage returns.
std::string auto_series(const char* binary)
{
    Terminal t({.program = binary, .shell_command = "exec $PRIMEBENCH --runs auto"});
    EXPECT_TRUE(t.wait_for("Any key exits...", 1, 300000));
    t.type("x");
    EXPECT_TRUE(t.wait_for_exit());
    EXPECT_EQ(t.exit_code(), 0);
    EXPECT_TRUE(same_settings(t.settings(), t.initial()));
    return without_returns(t.output());
}

TEST(AutoSeries, ItStopsWhereItsSteadyRunsFirstAgreeAndSaysWhy)
{
    SKIP_UNLESS_NATIVE();
    NEEDS_A_PSEUDO_TERMINAL();
    const std::string out = auto_series(TENTH_RUN_BINARY);
    EXPECT_TRUE(out.starts_with("Computing 15,000,000 Prime Numbers 3 to 10 times - Esc to quit...\n")) << out;
    const std::vector<SeriesRun> runs = runs_of(out);
    expect_series_line(out, runs);
    const std::vector<double> ms = steady_ms(runs, runs.size());
    char stop[160];
    if (expect_it_stopped_where_it_should(runs))
        std::snprintf(stop, sizeof stop, "\nstopped after %zu runs: %zu steady within %.1f %%\n", runs.size(), ms.size(),
                      relative_half(ms) * 100);
    else
        std::snprintf(stop, sizeof stop, "\nstopped after 10 runs: the steady runs are %.1f %% apart;",
                      (*std::max_element(ms.begin(), ms.end()) / *std::min_element(ms.begin(), ms.end()) - 1) * 100);
    EXPECT_NE(out.find(stop), std::string::npos) << stop << " in " << out;
    EXPECT_EQ(count_of(out, "Any key exits..."), 1);
}

// Every second run sleeps at its middle for 40 % of its time so far.
TEST(AutoSeries, RunsThatWereTakenFromAreSetAsideAndItRunsOn)
{
    SKIP_UNLESS_NATIVE();
    const Detached run = run_detached(300000, {"--runs", "auto", "--json"}, UNEVEN_RUN_BINARY);
    EXPECT_EQ(run.exit_code, 0);
    const nlohmann::json r = nlohmann::json::parse(run.output, nullptr, false);
    ASSERT_FALSE(r.is_discarded()) << run.output;
    std::vector<SeriesRun> runs;
    for (size_t i = 0; i < r["runs"].size(); ++i) {
        const auto& one = r["runs"][i];
        runs.push_back({one["elapsed_ms"].get<double>(), one["steady"] == true});
        if (i % 2) {
            EXPECT_EQ(one["steady"], false) << "run " << i + 1;
        }
    }
    ASSERT_GE(runs.size(), 5u) << "three steady runs at least";
    const bool precise = expect_it_stopped_where_it_should(runs);
    const auto& s = r["summary"];
    const std::vector<double> ms = steady_ms(runs, runs.size());
    EXPECT_EQ(s["wanted"], "auto");
    EXPECT_EQ(s["stopped"], precise ? "precise" : "unsettled");
    EXPECT_EQ(s["steady"], ms.size());
    EXPECT_EQ(s["steady_best_ms"].get<double>(), *std::min_element(ms.begin(), ms.end()));
    const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    ASSERT_EQ(s["interval_ms"].size(), 2u) << s;
    EXPECT_NEAR(s["interval_ms"][0].get<double>(), mean * (1 - relative_half(ms)), 0.1);
    EXPECT_NEAR(s["interval_ms"][1].get<double>(), mean * (1 + relative_half(ms)), 0.1);
}

// Each run 2 % slower than the one before, evenly, so each is steady.
TEST(AutoSeries, ASeriesWhoseSpeedDriftsStopsAtTenAndSaysSo)
{
    SKIP_UNLESS_NATIVE();
    NEEDS_A_PSEUDO_TERMINAL();
    const std::string out = auto_series(DRIFTING_RUN_BINARY);
    const std::vector<SeriesRun> runs = runs_of(out);
    ASSERT_EQ(runs.size(), 10u) << out;
    EXPECT_GT(runs.back().ms, runs.front().ms * 1.1) << "it drifted";
    EXPECT_FALSE(expect_it_stopped_where_it_should(runs));
    expect_series_line(out, runs);
    const std::vector<double> ms = steady_ms(runs, runs.size());
    const std::regex stop("\nstopped after 10 runs: the steady runs are ([0-9.]+) % apart; this machine's speed drifts, "
                          "compare with care\n");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, stop)) << out;
    EXPECT_NEAR(std::stod(m[1]), (*std::max_element(ms.begin(), ms.end()) / *std::min_element(ms.begin(), ms.end()) - 1) * 100,
                0.051);
}

TEST(AutoSeries, EscInTheThirdRunEndsItWithTheSummaryOfTwo)
{
    NEEDS_A_PSEUDO_TERMINAL();
    Terminal t({.program = TENTH_RUN_BINARY, .shell_command = "exec $PRIMEBENCH --runs auto"});
    ASSERT_TRUE(t.wait_for("Time taken: ", 2, 300000));
    ASSERT_TRUE(t.wait_for(".", 3 + 2 * 150 + 2, 60000)); // the banner's dots, two runs', two more
    t.type("\x1b");
    ASSERT_TRUE(t.wait_for_exit(60000));
    EXPECT_EQ(t.exit_code(), 0);
    EXPECT_TRUE(same_settings(t.settings(), t.initial()));
    const std::string out = without_returns(t.output());
    EXPECT_NE(out.find(".\n2 runs: best "), std::string::npos) << tail_of(out);
    EXPECT_TRUE(out.ends_with("\nExiting...")) << tail_of(out);
    EXPECT_EQ(out.find("stopped after"), std::string::npos);
    EXPECT_EQ(out.find("Any key exits"), std::string::npos);
}

} // namespace
