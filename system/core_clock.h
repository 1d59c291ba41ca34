#pragma once
// The clock a core really runs at, measured with no privilege: a chain of
// dependent register-to-register additions runs at one link a cycle on the
// cores in use today, so the time of a known number of links gives the
// clock. What the system states is another figure: a nominal or a highest
// clock, never the one the work ran at.
//
// A sample is CHAIN_LOOPS loops of 16 links, tens of microseconds: shorter
// than a cgroup quota's period or a host's time slice, so that of several
// samples some run undisturbed, and the fastest of them is the clock. The
// probe runs the chain for a while untimed first (a core that was idle
// raises its clock), then takes two groups of samples apart, and the best of
// each must agree within PROBE_AGREEMENT: a preemption or a host that holds
// the CPU for longer than a whole group cannot pass for a slow clock. Where
// they disagree (or a host changed the clock between them) it takes two
// more, up to PROBE_ATTEMPTS pairs. A
// reading outside PLAUSIBLE_MHZ is no clock (a core that eliminated the
// chain, a broken timer) and is unknown too.
//
// The chain is in inline assembly, a file per architecture chosen by CMake
// (add_chain_*.cpp); where there is none (other architectures, MSVC) the
// clock is unknown.

#include <cstdint>
#include <vector>

struct CoreClock {
    double mhz = -1;     // -1: unknown
    double spread = -1;  // how far its two groups' best samples differ, as a fraction; -1: no samples
    int cpu = -1;        // the CPU it ran on at its end, -1 where unknown
    double cost_ms = 0;  // what the probe took, warm-up included
    bool known() const { return mhz > 0; }
};

// The probe's plan, in samples: untimed, then a group, then untimed, then
// the second group.
inline constexpr uint64_t CHAIN_LOOPS = 8192; // 131,072 links a sample
inline constexpr int WARM_UP_SAMPLES = 24, GROUP_SAMPLES = 7, GAP_SAMPLES = 12, PROBE_ATTEMPTS = 3;
inline constexpr double PROBE_AGREEMENT = 0.02;
inline constexpr double PLAUSIBLE_MHZ[2] = {100, 7000};

// Measures the clock of the CPU this thread runs on now.
CoreClock measure_core_clock();

// The reading that two groups of sample times give, in nanoseconds for
// `links` links each.
CoreClock core_clock_from_samples(const std::vector<double>& first_ns, const std::vector<double>& second_ns,
                                double links);

// `loops` times 16 dependent additions of one register to another; false,
// at once, where this build has no chain.
bool add_chain(uint64_t loops);
