// The chain of additions on a core whose clock a test sets, linked in place
// of the program's (system/add_chain_*.cpp): it spins for the time the links
// would take at that clock. PRIMEBENCH_TEST_CHAIN chooses the core:
// - "falling": 3,000 MHz in each thread's first probe, 2,250 (25 % slower)
//   after it;
// - "disagreeing": from 3,000 MHz at a probe's start, half a percent slower
//   each sample, so that two groups a dozen samples apart never agree;
// - "eliminated": no time at all, as a core that removed the additions.
// A call more than 20 ms after the last begins a new probe.

#include <chrono>
#include <cstdlib>
#include <string>

#include "system/clock_probe.h"

bool add_chain(uint64_t loops)
{
    using Clock = std::chrono::steady_clock;
    static const std::string mode = std::getenv("PRIMEBENCH_TEST_CHAIN") ? std::getenv("PRIMEBENCH_TEST_CHAIN") : "";
    thread_local Clock::time_point last{};
    thread_local int probes = 0, calls = 0;
    const Clock::time_point now = Clock::now();
    if (now - last > std::chrono::milliseconds(20)) {
        ++probes;
        calls = 0;
    }
    ++calls;
    const double mhz = mode == "falling" && probes > 1 ? 2250
                       : mode == "disagreeing"         ? 3000 * (1 - 0.005 * calls)
                                                       : 3000;
    const auto links = static_cast<double>(loops) * 16;
    const Clock::time_point until =
        now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::micro>(links / mhz));
    while (mode != "eliminated" && Clock::now() < until) {
    }
    last = Clock::now();
    return true;
}
