// A series' end and summary from runs made up to the case: when an
// automatic series stops and why, what it sets aside, its interval and a
// cold start.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/series.h"

namespace {

// Runs of these times; a negative time is a slowed run of that time, 0 a
// run that Esc ended, and `wrong` has a wrong prime in its last run.
std::vector<RunResult> runs_of(const std::vector<int64_t>& ms, bool wrong = false)
{
    std::vector<RunResult> runs;
    for (const int64_t t : ms) {
        RunResult r;
        r.end = t == 0 ? RunResult::ESC : RunResult::COMPLETED;
        r.elapsed_ms = t < 0 ? -t : t;
        r.verdict.steady = t < 0 ? Steadiness::SLOWED : Steadiness::STEADY;
        runs.push_back(r);
    }
    runs.back().wrong = wrong;
    return runs;
}

TEST(Series, AnAutomaticSeriesStopsWhenItsSteadyRunsAgreeAndNoSooner)
{
    const struct {
        const char* name;
        std::vector<int64_t> ms;
        int wanted;
        SeriesEnd end;
        bool wrong = false;
    } rows[] = {
        {"two agree, but three are the least", {1000, 1001}, AUTO_RUNS, SeriesEnd::GOES_ON},
        {"three agree", {1000, 1004, 1002}, AUTO_RUNS, SeriesEnd::PRECISE},
        // 4.303 * 2 / sqrt(3) / 102 = 4.9 %
        {"three 2 % apart do not", {100, 102, 104}, AUTO_RUNS, SeriesEnd::GOES_ON},
        {"a slowed run is set aside, not averaged", {1000, -1300, 1002, 1001}, AUTO_RUNS, SeriesEnd::PRECISE},
        {"two steady of three are too few", {1000, -1300, 1001}, AUTO_RUNS, SeriesEnd::GOES_ON},
        {"the tenth run ends it", {100, 102, 104, 106, 108, 110, 112, 114, 116, 118}, AUTO_RUNS, SeriesEnd::UNSETTLED},
        {"all slowed", {-1, -2, -3, -4, -5, -6, -7, -8, -9, -10}, AUTO_RUNS, SeriesEnd::UNSETTLED},
        {"a wrong prime ends it at once", {1000}, AUTO_RUNS, SeriesEnd::WRONG, true},
        {"Esc ends it", {1000, 0}, AUTO_RUNS, SeriesEnd::CUT_SHORT},
        {"a count runs on where its runs agree", {1000, 1000, 1000}, 4, SeriesEnd::GOES_ON},
        {"and on after a wrong prime", {1000}, 2, SeriesEnd::GOES_ON, true},
        {"and ends at its count", {100, 150, 200, 250}, 4, SeriesEnd::COUNTED},
        {"Esc ends a count", {0}, 4, SeriesEnd::CUT_SHORT},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<RunResult> runs = runs_of(row.ms, row.wrong);
        EXPECT_EQ(series_end(runs, false, row.wanted), row.end);
        EXPECT_EQ(summarize(runs, false, row.wanted).end, row.end);
    }
    EXPECT_EQ(series_end({}, false, AUTO_RUNS), SeriesEnd::GOES_ON);
}

TEST(Series, TheSteadyRunsHaveTheirBestAndTheIntervalOfTheirMean)
{
    const SeriesSummary s = summarize(runs_of({104, -90, 100, 102}), false, AUTO_RUNS);
    EXPECT_EQ(s.best_ms, 90) << "of every completed run";
    EXPECT_EQ(s.steady_best_ms, 100);
    ASSERT_TRUE(s.interval.known);
    EXPECT_DOUBLE_EQ(s.interval.mean, 102);
    EXPECT_NEAR(s.interval.half, 4.303 * 2 / std::sqrt(3.0), 1e-9);
    EXPECT_NEAR(s.steady_apart, 0.04, 1e-12);
    EXPECT_FALSE(summarize(runs_of({100, -90}), false, 2).interval.known);
    EXPECT_EQ(summarize(runs_of({-100, -90}), false, 2).steady_best_ms, -1);

    // A rate run by its rate: the most is the best.
    std::vector<RunResult> rates = runs_of({1000, 1000, -1000});
    rates[0].rate_hundredths = 200, rates[1].rate_hundredths = 210, rates[2].rate_hundredths = 300;
    const SeriesSummary r = summarize(rates, true, 3);
    EXPECT_DOUBLE_EQ(r.steady_best_rate, 2.10);
    EXPECT_DOUBLE_EQ(r.interval.mean, 2.05);
    EXPECT_NEAR(r.steady_apart, 0.1 / 2.1, 1e-12);
}

TEST(Series, AColdStartIsAFirstRunSlowerThanTheRestByMoreThanTheirScatter)
{
    const struct {
        std::vector<int64_t> ms;
        double cold;
    } rows[] = {
        {{1050, 1000, 1002, 1001}, 1050.0 / 1001 - 1},
        {{1005, 1000, 1002}, 0},         // less than the precision sought
        {{1050, 1000, 1100}, 0},         // within the rest's scatter
        {{1050, 1000}, 0},               // one run after it says nothing
        {{1050, -900, 1000, 1002}, 0.049}, // a slowed run is no measure
        {{-1050, 1000, 1002}, 1050.0 / 1001 - 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.ms));
        EXPECT_NEAR(summarize(runs_of(row.ms), false, AUTO_RUNS).cold_start, row.cold, 0.001);
    }
}

} // namespace
