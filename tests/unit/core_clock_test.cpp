// The clock from a probe's two groups of samples: the fastest sample of each
// is the clock, and the two must agree and be a clock at all.

#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "system/core_clock.h"

namespace {

TEST(CoreClock, TheFastestSamplesMustAgreeAndBeAClock)
{
    const double at_3500 = 37449; // ns for 131,072 links
    // Each group's samples; the clock and the spread read (-1: unknown).
    for (const auto& [first, second, mhz, spread] : {
             std::tuple{std::vector{at_3500, at_3500 * 1.01}, std::vector{at_3500 * 1.002}, 3500, 0.002},
             {{at_3500 * 30, at_3500}, {at_3500, at_3500 * 4}, 3500, 0}, // preempted samples
             {{at_3500}, {at_3500 * 1.03}, -1, 0.029},
             {{6900}, {6900}, -1, 0},       // an eliminated chain: 19 GHz
             {{2621440}, {2621440}, -1, 0}, // a broken timer: 50 MHz
             {{}, {at_3500}, -1, -1}}) {
        const CoreClock r = core_clock_from_samples(first, second, 131072);
        EXPECT_NEAR(r.mhz, mhz, 1) << first.size();
        EXPECT_NEAR(r.spread, spread, 0.001) << first.size();
    }
}

} // namespace
