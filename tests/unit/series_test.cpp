// A series' statistics on tables of runs: its figures, the interval of its
// steady runs' mean against values worked by hand, a cold start, and each
// reason a series stops.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/series.h"

namespace {

// A run of `ms`, steady unless said, completed unless Esc ended it; a rate
// run's rate from its time, as the program gives it.
RunResult run(int64_t ms, Steadiness steady = Steadiness::STEADY, RunResult::End end = RunResult::COMPLETED,
              int wrong = 0)
{
    RunResult r;
    r.end = end;
    r.elapsed_ms = ms;
    r.rate_hundredths = rate_hundredths(2, static_cast<uint32_t>(ms));
    r.verdict.steady = end == RunResult::COMPLETED ? steady : Steadiness::UNKNOWN;
    r.wrong = wrong;
    return r;
}

constexpr auto SLOWED = Steadiness::SLOWED, UNKNOWN = Steadiness::UNKNOWN;

TEST(Series, ItsFiguresAndTheIntervalOfItsSteadyRuns)
{
    // 1000, 1010 and 990 ms: a standard deviation of 10, t(2) = 4.303, so
    // 4.303 x 10 / sqrt(3) = 24.84 either side of 1000. The slowed run and
    // the one of unknown steadiness count among all runs, not the steady.
    const std::vector<RunResult> runs = {run(1000), run(1500, SLOWED), run(1010), run(990), run(1200, UNKNOWN)};
    const SeriesSummary s = summarize(runs, false, 5, series_end(runs, false, 5));
    EXPECT_EQ(s.end, SeriesEnd::COUNTED);
    EXPECT_EQ(s.runs, 5);
    EXPECT_EQ(s.steady, 3);
    EXPECT_EQ(s.unknown, 1);
    EXPECT_EQ(s.best_ms, 990);
    EXPECT_EQ(s.median_ms, 1010);
    EXPECT_EQ(s.worst_ms, 1500);
    EXPECT_NEAR(s.apart, 510.0 / 990, 1e-9);
    EXPECT_EQ(s.steady_best_ms, 990);
    ASSERT_TRUE(s.interval.known);
    EXPECT_NEAR(s.interval.mean, 1000, 1e-9);
    EXPECT_NEAR(s.interval.half, 24.84, 0.005);
    // Of rates, the best is the most: 120.00, 119.40 and 121.21 runs a
    // minute on two threads; an even count's median is the middle two's mean.
    const std::vector<RunResult> rates = {run(1000), run(1005), run(990), run(2000)};
    const SeriesSummary r = summarize(rates, true, 4, SeriesEnd::COUNTED);
    EXPECT_DOUBLE_EQ(r.best_rate, 121.21);
    EXPECT_DOUBLE_EQ(r.median_rate, (120.00 + 119.40) / 2);
    EXPECT_DOUBLE_EQ(r.steady_best_rate, 121.21);
    EXPECT_EQ(r.steady_best_ms, 990);
}

TEST(Series, AColdStartIsAFirstRunSlowerThanTheSteadyRunsAfterItBeyondTheirScatter)
{
    const struct {
        std::vector<int64_t> ms;
        double cold_start;
    } rows[] = {
        {{1100, 1000, 1001, 999}, 0.1},
        {{1008, 1000, 1010, 995}, 0},  // within the later runs' own scatter
        {{1005, 1000, 1001, 999}, 0},  // beyond it, but within the precision sought
        {{1100, 1000}, 0},             // one run after it: no scatter to judge by
    };
    for (const auto& row : rows) {
        std::vector<RunResult> runs;
        for (const int64_t ms : row.ms)
            runs.push_back(run(ms));
        EXPECT_NEAR(summarize(runs, false, AUTO_RUNS, SeriesEnd::PRECISE).cold_start, row.cold_start, 1e-9) << row.ms[0];
    }
}

TEST(Series, EachReasonItStops)
{
    const RunResult esc = run(500, UNKNOWN, RunResult::ESC);
    std::vector<RunResult> drifting;
    for (int i = 0; i < AUTO_MOST_RUNS; ++i)
        drifting.push_back(run(1000 + 30 * i));
    const struct {
        const char* name;
        std::vector<RunResult> runs;
        int wanted;
        SeriesEnd end;
    } rows[] = {
        {"none yet", {}, 3, SeriesEnd::GOES_ON},
        {"fewer than asked", {run(1000), run(1000)}, 3, SeriesEnd::GOES_ON},
        {"as many as asked", {run(1000), run(1000), run(1000)}, 3, SeriesEnd::COUNTED},
        {"a wrong prime in a counted series goes on", {run(1000, SLOWED, RunResult::COMPLETED, 1)}, 2, SeriesEnd::GOES_ON},
        {"Esc", {run(1000), esc}, 3, SeriesEnd::CUT_SHORT},
        {"Esc, automatic", {run(1000), esc}, AUTO_RUNS, SeriesEnd::CUT_SHORT},
        {"the candidate limit", {run(1000, UNKNOWN, RunResult::CANDIDATE_LIMIT)}, 3, SeriesEnd::CUT_SHORT},
        {"two steady runs that agree are too few", {run(1000), run(1000)}, AUTO_RUNS, SeriesEnd::GOES_ON},
        {"three that agree within 1 %", {run(1000), run(1001), run(1002)}, AUTO_RUNS, SeriesEnd::PRECISE},
        {"a slowed run set aside", {run(1000), run(1400, SLOWED), run(1001), run(1002)}, AUTO_RUNS, SeriesEnd::PRECISE},
        {"three that do not agree", {run(1000), run(1100), run(1050)}, AUTO_RUNS, SeriesEnd::GOES_ON},
        {"at its most runs, drifting", drifting, AUTO_RUNS, SeriesEnd::UNSETTLED},
        {"a wrong prime, automatic", {run(1000), run(1000, SLOWED, RunResult::COMPLETED, 1)}, AUTO_RUNS,
         SeriesEnd::WRONG},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(series_end(row.runs, false, row.wanted), row.end) << row.name;
        // Asked to stop from outside, whatever its runs say.
        EXPECT_EQ(series_end(row.runs, false, row.wanted, true), SeriesEnd::STOPPED) << row.name;
    }
}

TEST(Series, OneCutShortByEscSumsUpTheRunsBeforeIt)
{
    const std::vector<RunResult> runs = {run(1000), run(1020), run(300, UNKNOWN, RunResult::ESC)};
    const SeriesSummary s = summarize(runs, false, 3, series_end(runs, false, 3));
    EXPECT_EQ(s.end, SeriesEnd::CUT_SHORT);
    EXPECT_EQ(s.runs, 2);
    EXPECT_EQ(s.worst_ms, 1020);
    EXPECT_NEAR(s.interval.half, 12.706 * std::sqrt(200.0) / std::sqrt(2.0), 1e-6);
}

} // namespace
