#pragma once
// What the program learns of the machine it runs on, per platform: the
// processor's topology, restricted to the CPUs this process may run on (its
// physical cores, the logical CPUs of each, each core's kind where the
// processor has more than one, and the CPU time a quota lets it use), the
// processor's name and the host's. What the system does not tell is
// unknown, never guessed.

#include <string>
#include <vector>

struct CoreKind {
    std::string name; // "performance", "efficiency", an ARM core's name
    int cores = 0;
    int cpus = 0;
};

struct Core {
    std::vector<int> cpus; // its logical CPUs of the mask, in order
    int kind = 0;          // into Machine::kinds, where there are kinds
};

struct Machine {
    int cpus = 1;                 // the CPUs this process may run on, at least 1
    std::vector<int> cpu_numbers; // those CPUs, where the system numbers them
    int cores = -1;               // physical cores among them; -1 where unknown
    std::vector<Core> core_cpus;  // each core's CPUs, where the system tells them
    std::vector<CoreKind> kinds;  // fastest first, where there is more than one
    double cpu_quota = -1;        // the CPUs' worth of time a quota allows; -1: none
};

// The CPUs this process may run on: its affinity mask where the system has
// one (as taskset, start /affinity or a container's cpuset leaves it), else
// the processors online (on macOS the active CPUs). At least 1.
int available_cpus();

// What the system tells of this machine, now.
Machine read_machine();

// The processor's name as the system or the processor itself gives it:
// CPUID's brand string on x86, the system's own description elsewhere, the
// cores' kinds and the board on Linux on ARM. "unknown" where nothing gives
// one: never a guess.
std::string cpu_name();

// The host's name, "" where the system gives none.
std::string host_name();
