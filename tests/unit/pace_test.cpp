// A run's pace against its known work, on the benchmark's table with times
// made from a steady cost per division and per candidate: what the fit sees
// of a disturbance, and the verdict it leads to.

#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "console/json.h"
#include "console/report.h"
#include "engine/pace.h"
#include "tests/unit/scripted_console.h"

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
        const PaceFit fit = fit_pace(row.pace, BENCHMARK_SHAPE);
        const Verdict v = judge_run({&row.pace}, {fit}, 1, load);
        EXPECT_EQ(v.steady, row.verdict);
        if (row.slowdown == -1) {
            EXPECT_EQ(v.slowdown, -1);
            continue;
        }
        // The time it lost, against what the disturbance added.
        double added = row.pace.at_ms[149] - row.pace.start_ms - steady_ms;
        EXPECT_NEAR(v.slowdown * steady_ms, added, 0.01 * steady_ms);
        EXPECT_NEAR(fit.steady_ms[149], steady.at_ms[149], 0.01 * steady_ms);
        EXPECT_EQ(v.throttle_events, row.throttled);
    }
}

// A clock probed at a thread's start and end: a fall with the CPU held slows
// the run whatever its pace saw; within 5 %, within the probes' own spread
// or with the CPU lost, it is no cause. The cycles a division took are the
// mean clock's over the thread's CPU time: at 3,000 MHz 3 a nanosecond of
// it, with half a CPU as with one. Where the run went at half its pace for
// 25 checkpoints with its CPU held, its pace says the clock was half there,
// and the rest ran faster than the mean the probes read, by what it lost.
TEST(Pace, AClockThatFellWithItsCpuHeldSlowsTheRunAndThePaceGivesItsCourse)
{
    double divisions = 0, candidates = 0;
    for (int i = 0; i < BENCHMARK_SHAPE.intervals; ++i) {
        divisions += static_cast<double>(BENCHMARK_SHAPE.work[i].divisions);
        candidates += static_cast<double>(BENCHMARK_SHAPE.work[i].candidates);
    }
    const double ns_per_division = NS_PER_DIVISION + NS_PER_CANDIDATE * candidates / divisions;
    // From, to (-1: none), their spread, the share of a CPU, a stretch at half pace; a fall found.
    for (const auto& [from, to, spread, share, halved, fell] :
         {std::tuple{3000.0, 3000.0, 0.001, 1.0, false, false}, {4700.0, 3900.0, 0.001, 1.0, false, true},
          {3500.0, 3395.0, 0.001, 1.0, false, false}, {3500.0, 3290.0, 0.07, 1.0, false, false},
          {3000.0, 2400.0, 0.001, 0.5, false, false}, {3000.0, -1.0, -1.0, 1.0, false, false},
          {3000.0, 3000.0, 0.001, 1.0, true, false}}) {
        ThreadPace pace = paced([halved = halved, share = share](int i) { return halved && i >= 60 && i < 85 ? 1.0 : 1 / share - 1; },
                                share);
        pace.clock_start = CoreClock{from, spread, 0, 2};
        pace.clock_end = CoreClock{to, spread, 0, 2};
        const PaceFit fit = fit_pace(pace, BENCHMARK_SHAPE);
        const Verdict v = judge_run({&pace}, {fit}, 1, LoadAround{});
        EXPECT_EQ(v.steady, fell || share < 1 || halved ? Steadiness::SLOWED : Steadiness::STEADY) << to;
        EXPECT_EQ(v.clock_to_mhz, fell ? to : -1) << to;
        const double mean = to > 0 ? (from + to) / 2 : from;
        const ClockCourse course = clock_course(pace, fit, BENCHMARK_SHAPE);
        const std::vector<double>& mhz = course.checkpoint_mhz;
        // The probes, at its ends, missed the halved stretch's lower clock.
        EXPECT_NEAR(course.cycles_per_division, mean / 1000 * ns_per_division * (halved ? 1 + v.slowdown : 1), 0.01) << to;
        ASSERT_EQ(mhz.size(), share < 1 ? 0u : 150u);
        if (share < 1)
            continue;
        EXPECT_EQ(mhz[0], -1) << "too soon after the start to tell";
        EXPECT_NEAR(mhz[75] / mhz[140], halved ? 0.5 : 1, 0.02) << to;
        EXPECT_NEAR(mhz[140], mean * (1 + v.slowdown), 0.01 * mean) << to;
    }
}

// Every combination a verdict can hold: a stretch of 25 checkpoints at half
// its pace, half a CPU, a clock that fell from 3,000 to 2,250 MHz, 3
// thermal throttling events. The cause is decided once, in the verdict; the
// JSON's cause and the line on standard error each say it. Where the thread
// lost its CPU its clock is not judged: the cause is the share.
TEST(Pace, EachCombinationHasItsCauseInTheJsonAndItsLine)
{
    const char* const pace = "17 % longer than its own steady pace", *even = "0 % longer than its own steady pace";
    const std::string fell = "the clock fell from 3,000 to 2,250 MHz", throttled = ", 3 thermal throttling events";
    const struct {
        bool halved, half_a_cpu, fell, throttled;
        const char* cause; // the JSON's value, as written
        std::string line;  // what slowed it, "" where it was steady
    } rows[] = {
        {false, false, false, false, "null", ""},
        {true, false, false, false, "null", pace + std::string(", with 100 % of a CPU")},
        {false, true, false, false, "\"share\"", even + std::string(", with 50 % of a CPU")},
        {true, true, false, false, "\"share\"", pace + std::string(", with 50 % of a CPU")},
        {false, false, true, false, "\"clock\"", fell + ", with 100 % of a CPU"},
        {true, false, true, false, "\"clock\"", fell + ", " + pace + ", with 100 % of a CPU"},
        {false, true, true, false, "\"share\"", even + std::string(", with 50 % of a CPU")},
        {true, true, true, false, "\"share\"", pace + std::string(", with 50 % of a CPU")},
        {false, false, false, true, "\"clock\"", even + std::string(", with 100 % of a CPU") + throttled},
        {true, false, false, true, "\"clock\"", pace + std::string(", with 100 % of a CPU") + throttled},
        {false, true, false, true, "\"both\"", even + std::string(", with 50 % of a CPU") + throttled},
        {true, true, false, true, "\"both\"", pace + std::string(", with 50 % of a CPU") + throttled},
        {false, false, true, true, "\"clock\"", fell + ", with 100 % of a CPU" + throttled},
        {true, false, true, true, "\"clock\"", fell + ", " + pace + ", with 100 % of a CPU" + throttled},
        {false, true, true, true, "\"both\"", even + std::string(", with 50 % of a CPU") + throttled},
        {true, true, true, true, "\"both\"", pace + std::string(", with 50 % of a CPU") + throttled},
    };
    for (const auto& row : rows) {
        const double share = row.half_a_cpu ? 0.5 : 1.0;
        ThreadPace p = paced([&](int i) { return (row.halved && i >= 60 && i < 85 ? 2 : 1) / share - 1; }, share);
        p.clock_start = CoreClock{3000, 0.001, 0, 2};
        p.clock_end = CoreClock{row.fell ? 2250.0 : 3000.0, 0.001, 0, 2};
        LoadAround load;
        load.start.throttle_events = 5;
        load.end.throttle_events = row.throttled ? 8 : 5;
        RunResult r;
        r.verdict = judge_run({&p}, {fit_pace(p, BENCHMARK_SHAPE)}, 1, load);
        r.per_thread.resize(1);
        scripted::reset();
        if (r.verdict.steady == Steadiness::SLOWED)
            report_slowed(r.verdict);
        const std::string json = result_json(About{}, r);
        const size_t at = json.find("\"cause\": ") + 9;
        EXPECT_EQ(json.substr(at, json.find(',', at) - at), row.cause) << row.line;
        EXPECT_EQ(scripted::warnings(), row.line.empty() ? "" : "primebench: this run was slowed while it ran: " +
                                                                    row.line + "; quote a steady run\n");
    }
}

} // namespace
