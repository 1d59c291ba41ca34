#include "engine/series.h"

#include <algorithm>
#include <cmath>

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

} // namespace

RunStart begin_run()
{
    std::fill(std::begin(base_primes), std::end(base_primes), 0u);
    quit_flag = false;
    RunStart start;
    sample_load_before(start.load);
    start.started = std::time(nullptr);
    return start;
}

SeriesSummary summarize(const std::vector<RunResult>& runs, bool rate)
{
    SeriesSummary s;
    s.rate = rate;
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
    return s;
}
