// The chain of additions on a core whose clock a test sets, linked in place
// of the program's (system/add_chain_*.cpp): it spins for the time the links
// would take at that clock. PRIMEBENCH_TEST_CHAIN chooses the core:
// "falling", 3,000 MHz in each thread's first probe and 2,250 (25 % slower)
// after it; "disagreeing", from 3,000 MHz at a probe's start, half a percent
// slower each sample, so that no two groups a dozen samples apart agree;
// "eliminated", no time at all, as a core that removed the additions. A call
// more than 20 ms after the last begins a new probe.

#include <chrono>
#include <cstdlib>
#include <string>

#include "system/core_clock.h"

bool add_chain(uint64_t loops)
{
    using Clock = std::chrono::steady_clock;
    static const char* const chosen = std::getenv("PRIMEBENCH_TEST_CHAIN");
    static const std::string mode = chosen ? chosen : "";
    thread_local Clock::time_point last{};
    thread_local int probes = 0, calls = 0;
    const Clock::time_point now = Clock::now();
    calls = now - last > std::chrono::milliseconds(20) ? (++probes, 1) : calls + 1;
    const double mhz = mode == "falling" ? (probes > 1 ? 2250 : 3000) : 3000 * (1 - 0.005 * calls);
    const std::chrono::duration<double, std::micro> spin(mode == "eliminated" ? 0 : static_cast<double>(loops) * 16 / mhz);
    while (Clock::now() - now < spin) {
    }
    last = Clock::now();
    return true;
}
