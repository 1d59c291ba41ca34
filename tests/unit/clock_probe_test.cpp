// The clock from a probe's two groups of samples: the fastest sample of each
// is the clock, and the two must agree and be a clock at all.

#include <vector>

#include <gtest/gtest.h>

#include "system/clock_probe.h"

namespace {

TEST(ClockProbe, TheFastestSamplesMustAgreeAndBeAClock)
{
    // 131,072 links: 37,449 ns at 3,500 MHz.
    const double links = 131072, at_3500 = 37449;
    const struct {
        const char* name;
        std::vector<double> first, second;
        double mhz, spread; // -1: unknown
    } rows[] = {
        {"agreeing", {at_3500, at_3500 * 1.01}, {at_3500 * 1.002}, 3500, 0.002},
        {"a preempted sample in each", {at_3500 * 30, at_3500}, {at_3500, at_3500 * 4}, 3500, 0},
        {"the second group 3 % slower", {at_3500}, {at_3500 * 1.03}, -1, 0.029},
        {"the first group 3 % slower", {at_3500 * 1.03}, {at_3500}, -1, 0.029},
        {"an eliminated chain, 19 GHz", {6900}, {6900}, -1, 0},
        {"a broken timer, 50 MHz", {2621440}, {2621440}, -1, 0},
        {"no samples", {}, {at_3500}, -1, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ClockReading r = clock_from_samples(row.first, row.second, links);
        EXPECT_NEAR(r.mhz, row.mhz, 1);
        EXPECT_NEAR(r.spread, row.spread, 0.001);
    }
}

} // namespace
