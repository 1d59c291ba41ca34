#include "engine/pace.h"

#include <algorithm>
#include <cmath>

#include "system/timer.h"
#include "system/threads.h"

namespace {

// Checkpoints merged until they span this long: a millisecond's step is
// then under 0.4 % of a segment, and a machine ten times faster than ours
// still has dozens.
constexpr uint32_t SEGMENT_MS = 250;
// Fewer segments than this give no pace.
constexpr size_t MIN_SEGMENTS = 4;
// The line the fit follows has this share of the segments below it: a
// disturbance only ever adds time, so with up to half of them disturbed
// it still lies among the undisturbed ones.
constexpr double QUANTILE = 0.25;
// The verdict's thresholds, from the runs measured in docs/PERFORMANCE.md.
constexpr double SLOWDOWN_LIMIT = 0.05;
constexpr double SHARE_LIMIT = 0.95;
// A clock that fell by this much, and by more than its probes' spread.
constexpr double CLOCK_FALL_LIMIT = 0.05;

// A segment's time per division against its candidates per division: the
// run's cost is b per division plus a per candidate (its root and its loop's
// overhead), so y = b + a x.
struct Point {
    double x, y;
};

// The run's checkpoints merged into segments of SEGMENT_MS or more, what
// would be left at the end, too short for one of its own, joining the last.
std::vector<Point> segments(const ThreadPace& pace, const Shape& shape)
{
    std::vector<Point> points;
    const uint32_t end = pace.at_ms[pace.checkpoints - 1];
    uint32_t from = pace.start_ms;
    double divisions = 0, candidates = 0;
    for (int i = 0; i < pace.checkpoints; ++i) {
        divisions += static_cast<double>(shape.work[i].divisions);
        candidates += static_cast<double>(shape.work[i].candidates);
        const uint32_t at = pace.at_ms[i];
        if (i + 1 == pace.checkpoints || (at - from >= SEGMENT_MS && end - at >= SEGMENT_MS)) {
            points.push_back({candidates / divisions, static_cast<double>(at - from) / divisions});
            from = at;
            divisions = candidates = 0;
        }
    }
    return points;
}

// The quantile loss of the line of slope a through the QUANTILE of the
// residuals, which is that loss's least for this slope; b is set to it.
double loss(const std::vector<Point>& points, double a, double& b)
{
    std::vector<double> residuals;
    residuals.reserve(points.size());
    for (const Point& p : points)
        residuals.push_back(p.y - a * p.x);
    std::vector<double> sorted = residuals;
    const auto k = static_cast<size_t>(QUANTILE * static_cast<double>(sorted.size()));
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(k), sorted.end());
    b = sorted[k];
    double sum = 0;
    for (const double r : residuals)
        sum += r >= b ? QUANTILE * (r - b) : (1 - QUANTILE) * (b - r);
    return sum;
}

// The quantile regression of y on x: its loss is convex in the slope and
// least at the slope between two of the points, so a binary search over
// those slopes finds it. False where the points do not span two x values.
bool lower_line(const std::vector<Point>& points, double& a, double& b)
{
    std::vector<double> slopes;
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j)
            if (points[i].x != points[j].x)
                slopes.push_back((points[j].y - points[i].y) / (points[j].x - points[i].x));
    if (slopes.empty())
        return false;
    std::sort(slopes.begin(), slopes.end());
    size_t low = 0, high = slopes.size() - 1;
    while (low < high) {
        const size_t mid = low + (high - low) / 2;
        double unused;
        if (loss(points, slopes[mid], unused) <= loss(points, slopes[mid + 1], unused))
            high = mid;
        else
            low = mid + 1;
    }
    a = slopes[low];
    loss(points, a, b);
    return true;
}

} // namespace

void pace_start(ThreadPace& pace)
{
    pace.checkpoints = 0;
    pace.cpu_start_us = thread_cpu_us();
    pace.cpu_last_us = pace.cpu_start_us;
    pace.start_ms = timer_ms();
}

void pace_checkpoint(ThreadPace& pace)
{
    const uint32_t now = timer_ms();
    pace.cpu_last_us = thread_cpu_us();
    if (pace.checkpoints < MAX_CHECKPOINTS) {
        pace.at_cpu[pace.checkpoints] = current_cpu();
        pace.at_ms[pace.checkpoints++] = now;
    }
}

double cpu_share(const ThreadPace& pace)
{
    if (pace.checkpoints == 0 || pace.cpu_start_us < 0 || pace.cpu_last_us < pace.cpu_start_us)
        return -1;
    const uint32_t wall_ms = pace.at_ms[pace.checkpoints - 1] - pace.start_ms;
    if (wall_ms == 0)
        return -1;
    return static_cast<double>(pace.cpu_last_us - pace.cpu_start_us) / 1000.0 / wall_ms;
}

PaceFit fit_pace(const ThreadPace& pace, const Shape& shape)
{
    PaceFit fit;
    if (shape.work == nullptr || pace.checkpoints != shape.intervals)
        return fit;
    const std::vector<Point> points = segments(pace, shape);
    double a = 0, b = 0;
    if (points.size() < MIN_SEGMENTS || !lower_line(points, a, b))
        return fit;
    double steady = 0;
    for (int i = 0; i < shape.intervals; ++i) {
        steady += b * static_cast<double>(shape.work[i].divisions) + a * static_cast<double>(shape.work[i].candidates);
        fit.steady_ms[i] = pace.start_ms + static_cast<uint32_t>(std::lround(std::max(steady, 0.0)));
    }
    if (steady <= 0)
        return fit;
    const double measured = pace.at_ms[shape.intervals - 1] - pace.start_ms;
    fit.known = true;
    fit.slowdown = std::max(measured / steady - 1, 0.0);
    return fit;
}

ClockCourse clock_course(const ThreadPace& pace, const PaceFit& fit, const Shape& shape)
{
    ClockCourse course;
    const CoreClock &from = pace.clock_start, &to = pace.clock_end;
    if ((!from.known() && !to.known()) || shape.work == nullptr || pace.checkpoints != shape.intervals)
        return course;
    const double mhz = from.known() && to.known() ? (from.mhz + to.mhz) / 2 : from.known() ? from.mhz : to.mhz;
    double divisions = 0;
    for (int i = 0; i < shape.intervals; ++i)
        divisions += static_cast<double>(shape.work[i].divisions);
    // Its CPU time where it is known: a thread that waited for its CPU ran
    // no cycles meanwhile.
    const double taken_ms = pace.at_ms[shape.intervals - 1] - pace.start_ms;
    const double share = cpu_share(pace);
    course.cycles_per_division = mhz * 1000 * taken_ms * (share > 0 ? std::min(share, 1.0) : 1) / divisions;
    const double steady_ms = fit.steady_ms[shape.intervals - 1] - pace.start_ms;
    if (!fit.known || share < SHARE_LIMIT || steady_ms <= 0)
        return course;
    // Its cycles over its time are the mean clock; the steady pace ran at
    // that clock times its time over the steady time. Each checkpoint's
    // clock is that of the SEGMENT_MS before it, where a millisecond is a
    // small share.
    const double steady_mhz = mhz * taken_ms / steady_ms;
    const auto at = [&](int j) { return j < 0 ? pace.start_ms : pace.at_ms[j]; };
    const auto steady = [&](int j) { return j < 0 ? pace.start_ms : fit.steady_ms[j]; };
    for (int i = 0, since = -1; i < shape.intervals; ++i) {
        while (since + 1 < i && at(i) - at(since + 1) >= SEGMENT_MS)
            ++since;
        const double taken = at(i) - at(since), should = steady(i) - steady(since);
        course.checkpoint_mhz.push_back(taken >= SEGMENT_MS && should > 0 ? steady_mhz * should / taken : -1);
    }
    return course;
}

void sample_load_before(LoadAround& load)
{
    load.load_average = load_average();
    load.start = sample_load();
    load.start_ms = timer_ms();
}

void sample_load_after(LoadAround& load)
{
    load.end = sample_load();
    load.end_ms = timer_ms();
}

Verdict judge_run(const std::vector<const ThreadPace*>& paces, const std::vector<PaceFit>& fits, int cpus,
                  const LoadAround& load)
{
    Verdict v;
    const int threads = static_cast<int>(paces.size());
    v.fair_share = std::min(1.0, static_cast<double>(cpus) / threads);
    bool pace_known = true, shares_known = true;
    double largest_fall = 0;
    for (size_t i = 0; i < paces.size(); ++i) {
        const ThreadPace* pace = paces[i];
        pace_known = pace_known && fits[i].known;
        if (fits[i].known)
            v.slowdown = std::max(v.slowdown, fits[i].slowdown);
        const double share = cpu_share(*pace);
        shares_known = shares_known && share >= 0;
        if (share >= 0)
            v.least_share = v.least_share < 0 ? share : std::min(v.least_share, share);
        // Where the thread lost its CPU, a probe's reading says nothing of
        // what the clock did in between.
        const CoreClock &from = pace->clock_start, &to = pace->clock_end;
        if (!from.known() || !to.known() || share < SHARE_LIMIT * v.fair_share)
            continue;
        const double fall = 1 - to.mhz / from.mhz;
        if (fall >= CLOCK_FALL_LIMIT && fall > std::max(from.spread, to.spread) && fall > largest_fall) {
            largest_fall = fall;
            v.clock_from_mhz = from.mhz;
            v.clock_to_mhz = to.mhz;
        }
    }
    if (!pace_known)
        v.slowdown = -1;
    if (!shares_known)
        v.least_share = -1;
    const auto difference = [](int64_t from, int64_t to) { return from >= 0 && to >= from ? to - from : -1; };
    const LoadSample &start = load.start, &end = load.end;
    v.throttle_events = difference(start.throttle_events, end.throttle_events);
    v.steal_ms = difference(start.steal_ms, end.steal_ms);
    v.swapped_pages = difference(start.swapped_pages, end.swapped_pages);
    const int64_t busy = difference(start.busy_ms, end.busy_ms), own = difference(start.own_ms, end.own_ms);
    const uint32_t wall_ms = load.end_ms - load.start_ms;
    if (busy >= 0 && own >= 0 && wall_ms > 0)
        v.other_load = std::max(0.0, static_cast<double>(busy - own) / wall_ms);

    // A run too short for a pace (the tests' short builds) is not judged.
    if (v.slowdown < 0)
        return v;
    v.by_pace = v.slowdown > SLOWDOWN_LIMIT;
    v.by_share = v.least_share >= 0 && v.least_share < SHARE_LIMIT * v.fair_share;
    // A clock that falls evenly over a run does not show in its pace.
    v.by_clock = v.clock_from_mhz > 0;
    const bool by_clock_or_throttling = v.by_clock || v.throttle_events > 0;
    v.steady = v.by_pace || v.by_share || by_clock_or_throttling ? Steadiness::SLOWED : Steadiness::STEADY;
    v.cause = v.by_share && by_clock_or_throttling ? Cause::BOTH
              : v.by_share                         ? Cause::SHARE
              : by_clock_or_throttling             ? Cause::CLOCK
                                                   : Cause::NONE;
    return v;
}
