#include "engine/series.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/primes.h"

namespace {

struct Spread {
    double best, median, worst;
};

// Of values where the least is the best.
Spread spread_of(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

// Student's t for a two-sided 95 % interval with `df` degrees of freedom;
// between the rows of the table, the row below's, a little wider.
double t_975(size_t df)
{
    struct Row {
        size_t df;
        double t;
    };
    static constexpr Row TABLE[] = {{1, 12.706}, {2, 4.303},  {3, 3.182},  {4, 2.776},  {5, 2.571},
                                    {6, 2.447},  {7, 2.365},  {8, 2.306},  {9, 2.262},  {10, 2.228},
                                    {12, 2.179}, {15, 2.131}, {20, 2.086}, {30, 2.042}, {60, 2.000}};
    double t = TABLE[0].t;
    for (const Row& row : TABLE)
        if (row.df <= df)
            t = row.t;
    return t;
}

Interval interval_of(const std::vector<double>& values)
{
    Interval i;
    const size_t n = values.size();
    if (n < 2)
        return i;
    i.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(n);
    double squares = 0;
    for (const double v : values)
        squares += (v - i.mean) * (v - i.mean);
    i.half = t_975(n - 1) * std::sqrt(squares / static_cast<double>(n - 1) / static_cast<double>(n));
    i.known = true;
    return i;
}

// The figure a run is compared by: its time, or a rate run's runs a minute.
double figure_of(const RunResult& r, bool rate)
{
    return rate ? static_cast<double>(r.rate_hundredths) / 100 : static_cast<double>(r.elapsed_ms);
}

bool steady(const RunResult& r)
{
    return r.completed() && r.verdict.steady == Steadiness::STEADY;
}

// The figures of the steady runs from the `from`th on.
std::vector<double> steady_figures(const std::vector<RunResult>& runs, bool rate, size_t from = 0)
{
    std::vector<double> figures;
    for (size_t i = from; i < runs.size(); ++i)
        if (steady(runs[i]))
            figures.push_back(figure_of(runs[i], rate));
    return figures;
}

// (worst - best) / best, where the least or, for rates, the most is best.
double apart_of(const std::vector<double>& figures, bool rate)
{
    if (figures.empty())
        return 0;
    const auto [least, most] = std::minmax_element(figures.begin(), figures.end());
    const double best = rate ? *most : *least;
    return best > 0 ? (*most - *least) / best : 0;
}

// Three steady runs at least, since two that agree by chance are common
// enough to stop a series on a lucky draw (docs/PERFORMANCE.md).
bool precise(const std::vector<double>& steady_figures)
{
    return steady_figures.size() >= AUTO_LEAST_RUNS && interval_of(steady_figures).relative() <= AUTO_PRECISION;
}

// How much slower the first run was than the steady runs after it, where
// that is more than their own scatter and than the precision sought; else 0.
double cold_start_of(const std::vector<RunResult>& runs, bool rate)
{
    const std::vector<double> later = steady_figures(runs, rate, 1);
    if (later.size() < 2 || !runs.front().completed())
        return 0;
    const double mean = std::accumulate(later.begin(), later.end(), 0.0) / static_cast<double>(later.size());
    const double first = figure_of(runs.front(), rate);
    const double slower = rate ? (mean - first) / mean : (first - mean) / mean;
    return slower > apart_of(later, rate) && slower > AUTO_PRECISION ? slower : 0;
}

} // namespace

RunStart begin_run(const Machine& machine, bool single)
{
    std::fill(std::begin(base_primes), std::end(base_primes), 0u);
    quit_flag = false;
    RunStart start;
    start.setting = read_setting(machine);
    // A rate run's threads probe their own CPUs.
    if (single)
        start.clock = measure_core_clock();
    sample_load_before(start.load);
    start.started = std::time(nullptr);
    return start;
}

SeriesEnd series_end(const std::vector<RunResult>& runs, bool rate, int wanted, bool stop_requested)
{
    if (stop_requested)
        return SeriesEnd::STOPPED;
    if (runs.empty())
        return SeriesEnd::GOES_ON;
    const int n = static_cast<int>(runs.size());
    if (!runs.back().completed())
        return SeriesEnd::CUT_SHORT;
    if (wanted != AUTO_RUNS)
        return n >= wanted ? SeriesEnd::COUNTED : SeriesEnd::GOES_ON;
    if (!runs.back().valid())
        return SeriesEnd::WRONG;
    if (precise(steady_figures(runs, rate)))
        return SeriesEnd::PRECISE;
    return n >= AUTO_MOST_RUNS ? SeriesEnd::UNSETTLED : SeriesEnd::GOES_ON;
}

SeriesSummary summarize(const std::vector<RunResult>& runs, bool rate, int wanted, SeriesEnd end)
{
    SeriesSummary s;
    s.rate = rate;
    s.wanted = wanted;
    s.end = end;
    s.cut_in_a_run = !runs.empty() && !runs.back().completed();
    std::vector<double> times, rates;
    for (const RunResult& r : runs) {
        if (!r.completed())
            continue;
        times.push_back(static_cast<double>(r.elapsed_ms));
        rates.push_back(-static_cast<double>(r.rate_hundredths) / 100);
        s.steady += r.verdict.steady == Steadiness::STEADY;
        s.unknown += r.verdict.steady == Steadiness::UNKNOWN;
    }
    s.runs = static_cast<int>(times.size());
    if (times.empty())
        return s;
    const Spread t = spread_of(times), r = spread_of(rates);
    s.best_ms = t.best;
    s.median_ms = t.median;
    s.worst_ms = t.worst;
    s.apart = t.best > 0 ? (t.worst - t.best) / t.best : 0;
    // The rates were negated so that the least is the best.
    s.best_rate = -r.best;
    s.median_rate = -r.median;
    s.worst_rate = -r.worst;
    s.apart_rate = s.best_rate > 0 ? (s.best_rate - s.worst_rate) / s.best_rate : 0;

    const std::vector<double> figures = steady_figures(runs, rate);
    if (!figures.empty()) {
        const std::vector<double> steady_times = steady_figures(runs, false);
        s.steady_best_ms = *std::min_element(steady_times.begin(), steady_times.end());
        if (rate)
            s.steady_best_rate = *std::max_element(figures.begin(), figures.end());
    }
    s.steady_apart = apart_of(figures, rate);
    s.interval = interval_of(figures);
    s.cold_start = cold_start_of(runs, rate);
    return s;
}
