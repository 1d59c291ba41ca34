// A run's pace against its known work, on the benchmark's table with times
// made from a steady cost per division and per candidate: what the fit sees
// of a disturbance, and the verdict it leads to.

#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/pace.h"

namespace {

// 2 ns a division and 25 ns a candidate: a complete run of about a minute.
constexpr double NS_PER_DIVISION = 2.0, NS_PER_CANDIDATE = 25.0;

// A thread's record of the benchmark, each interval's steady time stretched
// by `extra` (a fraction, from the interval's index), and its CPU time that
// of a thread with `share` of a CPU.
ThreadPace paced(const std::function<double(int)>& extra, double share = 1.0)
{
    const Shape& shape = BENCHMARK_SHAPE;
    ThreadPace p;
    p.start_ms = 1000;
    p.cpu_start_us = 0;
    double at = p.start_ms;
    for (int i = 0; i < shape.intervals; ++i) {
        const double steady = (NS_PER_DIVISION * static_cast<double>(shape.work[i].divisions) +
                               NS_PER_CANDIDATE * static_cast<double>(shape.work[i].candidates)) / 1e6;
        at += steady * (1 + extra(i));
        p.at_ms[p.checkpoints++] = static_cast<uint32_t>(std::lround(at));
    }
    p.cpu_last_us = static_cast<int64_t>((at - p.start_ms) * 1000 * share);
    return p;
}

TEST(Pace, TheFitFollowsTheLowerEdgeAndTheVerdictNamesWhatSlowedIt)
{
    const ThreadPace steady = paced([](int) { return 0.0; });
    const double steady_ms = steady.at_ms[149] - steady.start_ms;
    const struct {
        const char* name;
        ThreadPace pace;
        double slowdown; // -1: no pace
        Steadiness verdict;
        int64_t throttled = 0;
    } rows[] = {
        {"steady", steady, 0.0, Steadiness::STEADY},
        {"a millisecond's jitter", paced([](int i) { return i % 3 == 0 ? 0.004 : 0.0; }), 0.0, Steadiness::STEADY},
        // A busy neighbour for a sixth of the run, taking half the CPU: the
        // run took as long again as those checkpoints' steady time.
        {"half the CPU for 25 checkpoints", paced([](int i) { return i >= 60 && i < 85 ? 1.0 : 0.0; }), -2,
         Steadiness::SLOWED},
        {"half of it slowed by 20 %, every other checkpoint", paced([](int i) { return i % 2 ? 0.2 : 0.0; }), -2,
         Steadiness::SLOWED},
        {"the first 25 checkpoints at half speed", paced([](int i) { return i < 25 ? 1.0 : 0.0; }), -2,
         Steadiness::SLOWED},
        {"an even pace on half a CPU", paced([](int) { return 0.0; }, 0.5), 0.0, Steadiness::SLOWED},
        {"throttled", steady, 0.0, Steadiness::SLOWED, 2},
        {"no checkpoint but the first", [] { ThreadPace p = paced([](int) { return 0.0; }); p.checkpoints = 1; return p; }(),
         -1, Steadiness::UNKNOWN},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LoadAround load;
        load.start.throttle_events = 5;
        load.end.throttle_events = 5 + row.throttled;
        load.end_ms = 60000;
        const Verdict v = judge_run({&row.pace}, 1, BENCHMARK_SHAPE, load);
        EXPECT_EQ(v.steady, row.verdict);
        if (row.slowdown == -1) {
            EXPECT_EQ(v.slowdown, -1);
            continue;
        }
        // The time it lost, against what the disturbance added.
        double added = row.pace.at_ms[149] - row.pace.start_ms - steady_ms;
        EXPECT_NEAR(v.slowdown * steady_ms, added, 0.01 * steady_ms);
        ASSERT_EQ(v.fits.size(), 1u);
        EXPECT_NEAR(v.fits[0].steady_ms[149], steady.at_ms[149], 0.01 * steady_ms);
        EXPECT_EQ(v.throttle_events, row.throttled);
    }
}

// A clock probed at a thread's start and end, and what it makes of the run:
// a fall with the CPU held is a slowed run that the pace need not see; with
// the CPU lost, or within the probes' own spread, it is no cause.
TEST(Pace, AClockThatFellWithItsCpuHeldSlowsTheRun)
{
    const auto reading = [](double mhz, double spread = 0.001) { return ClockReading{mhz, spread, 0, 2}; };
    const struct {
        const char* name;
        ClockReading from, to;
        double share;
        bool by_clock;
        Steadiness verdict;
    } rows[] = {
        {"the same clock", reading(3470), reading(3468), 1.0, false, Steadiness::STEADY},
        {"from 4,700 to 3,900 MHz", reading(4700), reading(3900), 1.0, true, Steadiness::SLOWED},
        {"3 % lower", reading(3500), reading(3395), 1.0, false, Steadiness::STEADY},
        {"6 % lower, within the probe's spread", reading(3500, 0.07), reading(3290), 1.0, false, Steadiness::STEADY},
        {"20 % lower on half a CPU", reading(3500), reading(2800), 0.5, false, Steadiness::SLOWED},
        {"no reading at the end", reading(3500), ClockReading{}, 1.0, false, Steadiness::STEADY},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ThreadPace pace = paced([](int) { return 0.0; }, row.share);
        pace.clock_start = row.from;
        pace.clock_end = row.to;
        const Verdict v = judge_run({&pace}, 1, BENCHMARK_SHAPE, LoadAround{});
        EXPECT_EQ(v.steady, row.verdict);
        EXPECT_EQ(v.by_clock, row.by_clock);
        EXPECT_EQ(v.by_share, row.share < 1);
        EXPECT_EQ(v.clock_to_mhz, row.by_clock ? row.to.mhz : -1);
    }
}

// At 3,000 MHz a division costs 3 cycles a nanosecond; where the run went at
// half its pace for 25 checkpoints with its CPU held, the pace says the
// clock was half there.
TEST(Pace, TheClockGivesCyclesPerDivisionAndThePaceItsCourse)
{
    const Shape& shape = BENCHMARK_SHAPE;
    double divisions = 0, candidates = 0;
    for (int i = 0; i < shape.intervals; ++i) {
        divisions += static_cast<double>(shape.work[i].divisions);
        candidates += static_cast<double>(shape.work[i].candidates);
    }
    const double cycles = 3 * (NS_PER_DIVISION + NS_PER_CANDIDATE * candidates / divisions);
    ThreadPace even = paced([](int) { return 0.0; }), halved = paced([](int i) { return i >= 60 && i < 85 ? 1.0 : 0.0; });
    for (ThreadPace* p : {&even, &halved})
        p->clock_start = p->clock_end = ClockReading{3000, 0.001, 0, 2};
    const ClockCourse course = clock_course(even, fit_pace(even, shape), shape);
    EXPECT_NEAR(course.cycles_per_division, cycles, 0.001 * cycles);
    ASSERT_EQ(course.checkpoint_mhz.size(), 150u);
    EXPECT_EQ(course.checkpoint_mhz[0], -1) << "too soon after the start to tell";
    for (size_t i = 10; i < 150; ++i)
        EXPECT_NEAR(course.checkpoint_mhz[i], 3000, 30) << i;
    // The halved stretch's cycles are the run's mean clock's: the rest ran
    // faster than the probes read, the stretch at half that.
    const ClockCourse slowed = clock_course(halved, fit_pace(halved, shape), shape);
    EXPECT_NEAR(slowed.checkpoint_mhz[75] / slowed.checkpoint_mhz[140], 0.5, 0.02);
    EXPECT_GT(slowed.checkpoint_mhz[140], 3000);
    // Without a reading, no cycles; with half a CPU, its cycles but no course.
    EXPECT_EQ(clock_course(paced([](int) { return 0.0; }), fit_pace(even, shape), shape).cycles_per_division, -1);
    ThreadPace shared = paced([](int) { return 1.0; }, 0.5); // twice as long on half a CPU
    shared.clock_start = ClockReading{3000, 0.001, 0, 2};
    const ClockCourse half = clock_course(shared, fit_pace(shared, shape), shape);
    EXPECT_NEAR(half.cycles_per_division, cycles, 0.001 * cycles) << "its CPU time, not the time it waited";
    EXPECT_TRUE(half.checkpoint_mhz.empty());
}

} // namespace
