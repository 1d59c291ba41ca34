#pragma once
// Several runs in one command: each from a fresh start, and what compares
// them, as the trusted benchmark tools give it: the best, the median and
// the worst, how far apart, and how many were steady.

#include <cstdint>
#include <vector>

#include "engine/pace.h"

inline constexpr int MAX_RUNS = 100;

// Everything a run starts from, afresh: the base table, the run's record
// (the system's load sampled into it) and quit_flag. The count of wrong
// primes stays, so that a wrong prime in any run of a series ends it with
// status 3. Before the run's clock starts.
void begin_run();

// What the summary takes of each completed run.
struct RunFigures {
    uint32_t elapsed_ms;
    uint64_t rate_hundredths; // a rate run's runs a minute; 0 for single runs
    Steadiness steady;
};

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

SeriesSummary summarize(const std::vector<RunFigures>& runs, bool rate);
