#pragma once
// The processor's topology (system/machine.h's Machine) from what each
// system tells, and the CPUs a rate run's threads are bound to. What the
// system does not tell is unknown, never guessed: the rest of the program
// works as without it.
//
// The parsing is pure functions over the text the systems give, tested from
// tables of real machines' files; reading them is the platform's file
// (topology_posix, topology_windows), which gives read_machine().

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "system/machine.h"

// "0-3,8,10-11" as the kernel writes a CPU list; empty where it is not one.
std::vector<int> parse_cpu_list(std::string_view text);

// What Linux gives: the CPUs of the affinity mask; for each, its core's
// siblings (topology/core_cpus_list, else thread_siblings_list), its
// cpu_capacity where there is one; the hybrid x86 kinds' CPU lists
// (/sys/devices/cpu_core/cpus, cpu_atom/cpus); /proc/cpuinfo, whose ARM
// cores name themselves by part.
struct LinuxFiles {
    std::vector<int> allowed;
    std::map<int, std::string> siblings;
    std::map<int, std::string> capacity;
    std::string performance_cpus, efficiency_cpus;
    std::string cpuinfo;
};
Machine machine_from_linux(const LinuxFiles& files);

// A cgroup's quota as CPUs: v2's cpu.max ("max 100000", "200000 100000"),
// or v1's cpu.cfs_quota_us and cpu.cfs_period_us; -1 where none is set.
double quota_from_cpu_max(std::string_view cpu_max);
double quota_from_cfs(std::string_view quota_us, std::string_view period_us);

// FreeBSD's kern.sched.topology_spec: its groups flagged THREAD or SMT are
// cores of several CPUs, every other CPU a core of its own.
Machine machine_from_freebsd(std::string_view topology_spec, const std::vector<int>& allowed);

// macOS's counts: hw.physicalcpu and hw.logicalcpu, and for each
// performance level (hw.perflevelN, fastest first) its name and counts. No
// CPU is numbered there.
struct PerfLevel {
    std::string name;
    int physical = 0, logical = 0;
};
Machine machine_from_counts(int physical, int logical, const std::vector<PerfLevel>& levels);

// Windows' RelationProcessorCore records: each core's processors, as a
// group and a mask per group, and its EfficiencyClass (higher: faster).
// CPUs are numbered flat, group by group, each group's from the number of
// processors of the groups before it.
struct ProcessorCore {
    std::vector<std::pair<int, uint64_t>> group_masks;
    int efficiency_class = 0;
};
Machine machine_from_windows(const std::vector<ProcessorCore>& cores, const std::vector<int>& group_sizes,
                             const std::vector<int>& allowed);

// The CPUs a rate run's threads are bound to, the i-th thread to the i-th:
// every physical core's first CPU (the fastest kind's cores first), then
// the cores' other hardware threads, each CPU once; and for --threads cores
// the first part alone. Empty where the cores are unknown: the threads run
// unbound.
std::vector<int> placement_all(const Machine& machine);
std::vector<int> placement_cores(const Machine& machine);

// The kind of the core a CPU is of; "" where there are no kinds.
std::string kind_of(const Machine& machine, int cpu);
