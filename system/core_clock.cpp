/*
 * Measures a core's clock by timing add_chain with steady_clock, one timed run a sample. After an
 * untimed warm-up, the fastest samples of two groups become a clock only where they agree.
 */
#include "system/core_clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "system/threads.h"

namespace {

using Clock = std::chrono::steady_clock;

double sample_ns()
{
    const Clock::time_point from = Clock::now();
    add_chain(CHAIN_LOOPS);
    return std::chrono::duration<double, std::nano>(Clock::now() - from).count();
}

std::vector<double> samples(int n)
{
    std::vector<double> times;
    for (int i = 0; i < n; ++i)
        times.push_back(sample_ns());
    return times;
}

} // namespace

CoreClock core_clock_from_samples(const std::vector<double>& first_ns, const std::vector<double>& second_ns,
                                double links)
{
    CoreClock r;
    if (first_ns.empty() || second_ns.empty())
        return r;
    const double a = *std::min_element(first_ns.begin(), first_ns.end());
    const double b = *std::min_element(second_ns.begin(), second_ns.end());
    if (a <= 0 || b <= 0)
        return r;
    // Links a nanosecond are GHz.
    const double fast = links / std::min(a, b) * 1000, slow = links / std::max(a, b) * 1000;
    // For 131,072 links, bests of 40,000 and 40,400 ns give 3,276.8 and 3,244.4 MHz, a spread near
    // 0.0099. That is within agreement, so mhz is the faster one.
    r.spread = 1 - slow / fast;
    if (r.spread <= PROBE_AGREEMENT && fast >= PLAUSIBLE_MHZ[0] && fast <= PLAUSIBLE_MHZ[1])
        r.mhz = fast;
    return r;
}

CoreClock measure_core_clock()
{
    const Clock::time_point from = Clock::now();
    // A build without a chain returns false here, and the result stays unknown, with no cost or
    // CPU.
    if (!add_chain(1))
        return {};
    samples(WARM_UP_SAMPLES);
    CoreClock r;
    // Stops at the first known reading. After PROBE_ATTEMPTS failures the last attempt's spread is
    // kept.
    for (int attempt = 0; attempt < PROBE_ATTEMPTS && !r.known(); ++attempt) {
        const std::vector<double> first = samples(GROUP_SAMPLES);
        samples(GAP_SAMPLES);
        r = core_clock_from_samples(first, samples(GROUP_SAMPLES), static_cast<double>(CHAIN_LOOPS) * 16);
    }
    r.cpu = current_cpu();
    r.cost_ms = std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    return r;
}
