#pragma once
// Several runs in one command: each from a fresh start, and what compares
// them, as the trusted benchmark tools give it: the best, the median and
// the worst, how far apart, and how many were steady; of the steady runs,
// their best and the 95 % interval of their mean. An automatic series runs
// until that interval is narrow enough, or gives up and says why.

#include <vector>

#include "engine/result.h"

inline constexpr int MAX_RUNS = 100;

// --runs auto: from AUTO_LEAST_RUNS to AUTO_MOST_RUNS runs, until as many
// steady runs at least pin their mean down to AUTO_PRECISION, the half of
// its 95 % interval over it (docs/PERFORMANCE.md, "How many runs").
inline constexpr int AUTO_RUNS = -1;
inline constexpr int AUTO_LEAST_RUNS = 3;
inline constexpr int AUTO_MOST_RUNS = 10;
inline constexpr double AUTO_PRECISION = 0.01;

// Everything a run starts from, afresh: the base table and quit_flag; and
// the run's start, the machine's setting read, the single run's clock
// probed (a rate run's threads probe their own) and the system's load
// sampled, before the run's clock starts (its `ms` is the caller's to set).
struct Machine;
RunStart begin_run(const Machine& machine, bool single);

// Why a series ended, or that it goes on.
enum class SeriesEnd {
    GOES_ON,
    COUNTED,   // the runs asked for
    PRECISE,   // an automatic series: its steady runs agree
    UNSETTLED, // an automatic series: at its most runs, and they do not
    CUT_SHORT, // Esc, or the candidate limit
    WRONG,     // an automatic series: a wrong prime leaves nothing to refine
    STOPPED,   // asked to stop from outside (console/stop.h)
};

// The 95 % interval of the steady runs' mean, by Student's t: of their
// times, or of a rate run's runs a minute. Known from two steady runs.
struct Interval {
    bool known = false;
    double mean = 0, half = 0;
    double relative() const { return mean > 0 ? half / mean : 0; }
};

struct SeriesSummary {
    int runs = 0;      // completed
    int wanted = 1;    // or AUTO_RUNS
    bool rate = false; // compared by runs a minute, where the best is the most
    // Milliseconds, and for a rate run runs a minute too: the best, the
    // median (of an even count the mean of the middle two) and the worst,
    // of every completed run.
    double best_ms = 0, median_ms = 0, worst_ms = 0;
    double best_rate = 0, median_rate = 0, worst_rate = 0;
    double apart = 0;      // (worst - best) / best, of the times
    double apart_rate = 0; // the same of the rates
    int steady = 0, unknown = 0;
    // Of the steady runs alone; -1 where there are none.
    double steady_best_ms = -1, steady_best_rate = -1;
    double steady_apart = 0; // as `apart`, by the figure compared
    Interval interval;
    // The first run slower than the steady runs after it by more than
    // their scatter, and by more than the precision sought: by this much.
    double cold_start = 0;
    SeriesEnd end = SeriesEnd::GOES_ON;
    bool cut_in_a_run = false; // its last run did not complete
};

// Whether a series of `wanted` runs (or AUTO_RUNS) ends after these, and why;
// `stop_requested` where it was asked to stop from outside.
SeriesEnd series_end(const std::vector<RunResult>& runs, bool rate, int wanted, bool stop_requested = false);

// The summary of a series' runs, which ended as series_end() decided.
SeriesSummary summarize(const std::vector<RunResult>& runs, bool rate, int wanted, SeriesEnd end);
