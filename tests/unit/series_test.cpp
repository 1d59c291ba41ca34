// A series' summary: the best, the median and the worst, by time or by runs a
// minute, how far apart, and how many runs were steady.

#include <vector>

#include <gtest/gtest.h>

#include "engine/series.h"

namespace {

TEST(Summary, TheBestTheMedianAndTheWorstOfTheRuns)
{
    constexpr Steadiness S = Steadiness::STEADY, X = Steadiness::SLOWED, U = Steadiness::UNKNOWN;
    const struct {
        const char* name;
        std::vector<RunFigures> runs;
        bool rate;
        double best, median, worst, apart; // ms, or runs a minute
        int steady, unknown;
    } rows[] = {
        {"three single runs, in any order", {{56870, 0, S}, {54321, 0, X}, {55012, 0, S}}, false, 54321, 55012, 56870,
         (56870.0 - 54321) / 54321, 2, 0},
        {"an even count's median is the mean of the middle two", {{1000, 0, U}, {4000, 0, S}, {2000, 0, S}, {3000, 0, S}},
         false, 1000, 2500, 4000, 3.0, 3, 1},
        {"one run", {{60000, 0, S}}, false, 60000, 60000, 60000, 0, 1, 0},
        // The most runs a minute is the best, whatever the times say.
        {"rate runs", {{30000, 200, S}, {60000, 100, X}, {40000, 150, S}}, true, 2.00, 1.50, 1.00, 0.5, 2, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const SeriesSummary s = summarize(row.runs, row.rate);
        EXPECT_EQ(s.runs, static_cast<int>(row.runs.size()));
        EXPECT_DOUBLE_EQ(row.rate ? s.best_rate : s.best_ms, row.best);
        EXPECT_DOUBLE_EQ(row.rate ? s.median_rate : s.median_ms, row.median);
        EXPECT_DOUBLE_EQ(row.rate ? s.worst_rate : s.worst_ms, row.worst);
        EXPECT_DOUBLE_EQ(row.rate ? s.apart_rate : s.apart, row.apart);
        EXPECT_EQ(s.steady, row.steady);
        EXPECT_EQ(s.unknown, row.unknown);
    }
    EXPECT_EQ(summarize({}, false).runs, 0);
}

} // namespace
