#pragma once
// Several runs in one command: each from a fresh start, and what compares
// them, as the trusted benchmark tools give it: the best, the median and
// the worst, how far apart, and how many were steady.

#include <vector>

#include "engine/result.h"

inline constexpr int MAX_RUNS = 100;

// Everything a run starts from, afresh: the base table and quit_flag; and
// the run's start, the system's load sampled, before the run's clock
// starts (its `ms` is the caller's to set).
RunStart begin_run();

struct SeriesSummary {
    int runs = 0;
    bool rate = false; // compared by runs a minute, where the best is the most
    // Milliseconds, and for a rate run runs a minute too: the best, the
    // median (of an even count the mean of the middle two) and the worst.
    double best_ms = 0, median_ms = 0, worst_ms = 0;
    double best_rate = 0, median_rate = 0, worst_rate = 0;
    double apart = 0;      // (worst - best) / best, of the times
    double apart_rate = 0; // the same of the rates
    int steady = 0, unknown = 0;
};

// The summary of a series' completed runs.
SeriesSummary summarize(const std::vector<RunResult>& runs, bool rate);
