// The topology on POSIX systems, from what each tells, tried in turn: Linux's
// /sys, FreeBSD's sysctl, macOS's counts; else the cores are unknown.
//
// Facts relied on:
// - sched_getaffinity(), CPU_COUNT() and CPU_ISSET() (glibc, musl, FreeBSD
//   from 13.1) give the CPUs of this process's mask by a system call: no
//   /proc or /sys, which a static program in an empty root does not have.
//   Elsewhere (macOS, the other BSDs) no CPU is numbered, and
//   sysconf(_SC_NPROCESSORS_ONLN) counts the active CPUs.
// - Linux: /sys/devices/system/cpu/cpuN/topology/core_cpus_list (from
//   5.7; thread_siblings_list before) lists a CPU's core's CPUs, an offline
//   CPU has no topology there; cpuN/cpu_capacity where the kernel knows
//   one (ARM); /sys/devices/cpu_core/cpus and cpu_atom/cpus on a hybrid
//   Intel processor; /proc/self/cgroup names this process's cgroup, whose
//   quota is cpu.max (v2) or cpu.cfs_quota_us over cpu.cfs_period_us (v1,
//   mounted at /sys/fs/cgroup/CONTROLLERS), each level up able to set one.
// - FreeBSD: sysctl kern.sched.topology_spec, an XML text of its groups.
// - macOS: sysctl hw.physicalcpu, hw.logicalcpu, hw.nperflevels and
//   hw.perflevelN.name, .physicalcpu, .logicalcpu.

#include "system/topology.h"
#include "system/file_text.h"

#include <sched.h>
#include <unistd.h>

namespace {

std::vector<int> allowed_cpus()
{
    std::vector<int> cpus;
#ifdef CPU_COUNT
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &set))
                cpus.push_back(cpu);
#endif
    return cpus;
}

bool read_linux(Machine& m, const std::vector<int>& allowed)
{
    const std::string base = "/sys/devices/system/cpu/";
    LinuxFiles f;
    f.allowed = allowed;
    for (const int cpu : allowed) {
        const std::string dir = base + "cpu" + std::to_string(cpu) + "/";
        std::string siblings = file_text(dir + "topology/core_cpus_list");
        if (siblings.empty())
            siblings = file_text(dir + "topology/thread_siblings_list");
        if (!siblings.empty())
            f.siblings[cpu] = siblings;
        if (const std::string capacity = file_text(dir + "cpu_capacity"); !capacity.empty())
            f.capacity[cpu] = capacity;
    }
    if (f.siblings.empty())
        return false;
    f.performance_cpus = file_text("/sys/devices/cpu_core/cpus");
    f.efficiency_cpus = file_text("/sys/devices/cpu_atom/cpus");
    f.cpuinfo = file_text("/proc/cpuinfo");
    m = machine_from_linux(f);
    return true;
}

// The least quota of this process's cgroup and those above it.
double cgroup_quota()
{
    double least = -1;
    const auto take = [&](double quota) {
        if (quota > 0 && (least < 0 || quota < least))
            least = quota;
    };
    const std::string cgroups = file_text("/proc/self/cgroup");
    for (size_t at = 0; at < cgroups.size();) {
        const size_t end = std::min(cgroups.find('\n', at), cgroups.size());
        const std::string line = cgroups.substr(at, end - at);
        at = end + 1;
        const size_t first = line.find(':'), second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        std::string path = line.substr(second + 1);
        const bool v2 = controllers.empty();
        if (!v2 && ("," + controllers + ",").find(",cpu,") == std::string::npos)
            continue;
        const std::string root = "/sys/fs/cgroup" + (v2 ? "" : "/" + controllers);
        for (;;) {
            const std::string dir = root + (path == "/" ? "" : path) + "/";
            take(v2 ? quota_from_cpu_max(file_text(dir + "cpu.max"))
                    : quota_from_cfs(file_text(dir + "cpu.cfs_quota_us"), file_text(dir + "cpu.cfs_period_us")));
            if (path.empty() || path == "/")
                break;
            path.erase(path.rfind('/'));
            if (path.empty())
                path.assign(1, '/');
        }
    }
    return least;
}

} // namespace

int available_cpus()
{
#ifdef CPU_COUNT
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
#endif
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

Machine read_machine()
{
    const std::vector<int> allowed = allowed_cpus();
    Machine m;
    if (allowed.empty() || !read_linux(m, allowed)) {
        const std::string spec = sysctl_text("kern.sched.topology_spec");
        const auto count = [](const std::string& name) { return static_cast<int>(sysctl_number(name.c_str())); };
        if (!spec.empty() && !allowed.empty()) {
            m = machine_from_freebsd(spec, allowed);
        } else if (count("hw.physicalcpu") > 0) {
            std::vector<PerfLevel> levels;
            for (int i = 0; i < count("hw.nperflevels"); ++i) {
                const std::string level = "hw.perflevel" + std::to_string(i) + ".";
                levels.push_back({sysctl_text((level + "name").c_str()), count(level + "physicalcpu"),
                                  count(level + "logicalcpu")});
            }
            m = machine_from_counts(count("hw.physicalcpu"), count("hw.logicalcpu"), levels);
        } else {
            m.cpu_numbers = allowed;
        }
    }
    // The CPUs this process may run on, as --threads all counts them.
    m.cpus = available_cpus();
    m.cpu_quota = cgroup_quota();
    return m;
}
