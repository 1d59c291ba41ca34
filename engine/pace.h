#pragma once
// A run's own pace, and whether it was steady. Each thread records the timer
// and its own CPU time at the second phase's start and at each of its
// checkpoints, out of line and never per candidate. With the known work of
// each interval (engine/shape.h) that gives the time the run's own steady
// pace would have taken, and so how much longer it took: a run can tell
// that it was slowed with nothing measured elsewhere. The method and its
// thresholds are in docs/PERFORMANCE.md.

#include <cstdint>
#include <vector>

#include "engine/shape.h"
#include "system/core_clock.h"
#include "system/load.h"

// Room for a run's checkpoints: the benchmark has 150.
inline constexpr int MAX_CHECKPOINTS = 160;

struct ThreadPace {
    uint32_t start_ms = 0;     // the timer at the second phase's start
    int64_t cpu_start_us = -1; // this thread's CPU time then
    int64_t cpu_last_us = -1;  // and at its last checkpoint
    int checkpoints = 0;
    uint32_t at_ms[MAX_CHECKPOINTS] = {}; // the timer at each checkpoint
    int32_t at_cpu[MAX_CHECKPOINTS] = {}; // and the CPU it ran on then, -1 where unknown
    CoreClock clock_start, clock_end;  // probed before its start and after its last checkpoint
};

// By the thread itself: at the second phase's start, and at each checkpoint.
void pace_start(ThreadPace& pace);
void pace_checkpoint(ThreadPace& pace);

// The share of a CPU the thread had from the start to its last checkpoint;
// -1 where its CPU time or the time passed is unknown.
double cpu_share(const ThreadPace& pace);

struct PaceFit {
    bool known = false;  // too short a run, or unknown work, has no pace
    double slowdown = 0; // how much longer than its steady pace, as a fraction
    uint32_t steady_ms[MAX_CHECKPOINTS] = {}; // the clock that pace gives at each checkpoint
};
PaceFit fit_pace(const ThreadPace& pace, const Shape& shape);

enum class Steadiness { UNKNOWN, STEADY, SLOWED };

// What slowed a run that was not steady, where the run shows it: a thread
// short of its CPU, a clock that fell or was throttled, or both. None for a
// steady run, and for one that only its pace found slowed (a host that took
// the CPU without the guest's knowing).
enum class Cause { NONE, SHARE, CLOCK, BOTH };

// What a completed run's threads and the system say of it. Every figure
// is -1 where it is not known.
struct Verdict {
    Steadiness steady = Steadiness::UNKNOWN;
    double slowdown = -1;         // the slowest thread's
    double least_share = -1;      // the lowest share of a CPU a thread had
    double fair_share = 1;        // what each thread could have had: CPUs over threads, at most 1
    int64_t throttle_events = -1; // thermal throttling during the run
    double other_load = -1;       // the CPUs' worth of time everything else took, over the run
    int64_t steal_ms = -1;        // time the hypervisor gave to others
    int64_t swapped_pages = -1;
    // What found it slowed: its pace, a thread's share of a CPU, a thread's
    // clock, lower at its end than at its start, with its CPU to itself (the
    // fall from clock_from_mhz to clock_to_mhz, the largest of the threads').
    bool by_pace = false, by_share = false, by_clock = false;
    double clock_from_mhz = -1, clock_to_mhz = -1;
    Cause cause = Cause::NONE; // thermal throttling counts as the clock's
};

// What the system says of the load around a run, sampled before its clock
// starts and after its time is reported, never inside the time it reports.
struct LoadAround {
    LoadSample start, end;
    uint32_t start_ms = 0, end_ms = 0; // the timer at each sample
    double load_average = -1;          // the system's, at the start
};
void sample_load_before(LoadAround& load);
void sample_load_after(LoadAround& load);

// What a thread's clock says of its work: the cycles a division took, from
// its clock (the mean of its two readings, or the one it has) over its CPU
// time; and, where it had its CPU to itself and a pace, the clock over the
// quarter second before each checkpoint that its pace gives, since a
// division's cycles do not change within a run (-1 before a quarter
// second has passed).
struct ClockCourse {
    double cycles_per_division = -1;
    std::vector<double> checkpoint_mhz;
};
ClockCourse clock_course(const ThreadPace& pace, const PaceFit& fit, const Shape& shape);

// The verdict on a completed run of `paces.size()` threads (1 for the single
// run) whose CPUs were `cpus`, from each thread's pace fitted (fit_pace())
// and the load around it.
Verdict judge_run(const std::vector<const ThreadPace*>& paces, const std::vector<PaceFit>& fits, int cpus,
                  const LoadAround& load);
