// What the system tells of a run's load, on POSIX systems.
//
// Facts relied on:
// - CLOCK_THREAD_CPUTIME_ID (POSIX; Linux, the BSDs, macOS from 10.12) and
//   getrusage(RUSAGE_SELF) give this thread's and this process's CPU time.
// - Linux: the first line of /proc/stat is "cpu" and the whole machine's
//   user, nice, system, idle, iowait, irq, softirq, steal (and guest time,
//   which user already holds), in clock ticks of sysconf(_SC_CLK_TCK);
//   /proc/vmstat has pswpin and pswpout; an Intel processor's throttling is
//   counted in /sys/devices/system/cpu/cpuN/thermal_throttle/, per core in
//   core_throttle_count, and per package in package_throttle_count, which
//   each of the package's CPUs repeats (topology/physical_package_id says
//   which package).
// - The BSDs: sysctl kern.cp_time holds the machine's ticks in CPUSTATES
//   states, CP_IDLE among them (the macros of <sys/resource.h> or
//   <sys/sched.h>), at kern.clockrate's stathz. macOS has none of it.
// - getloadavg() where the C library has it (glibc, the BSDs, macOS).
// Where a file or call is missing, its reading stays unknown.

#include "system/load.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include "system/file_text.h"
#include "system/text.h"

#ifdef PRIMEBENCH_HAVE_SYSCTLBYNAME
#include <sys/sysctl.h>
#include <sys/time.h>
#include <sys/types.h>
#if __has_include(<sys/sched.h>)
#include <sys/sched.h>
#endif
#endif

namespace {

// The first line's ticks: user, nice, system, idle, iowait, irq, softirq, steal.
void read_proc_stat(LoadSample& s)
{
    const std::string stat = file_text("/proc/stat");
    const long tick = sysconf(_SC_CLK_TCK);
    if (tick <= 0 || !stat.starts_with("cpu "))
        return;
    std::string_view line = std::string_view(stat).substr(4, stat.find('\n') - 4);
    int64_t ticks[8];
    for (int64_t& t : ticks) {
        line = trimmed(line);
        if ((t = take_number(line)) < 0)
            return;
    }
    s.busy_ms = (ticks[0] + ticks[1] + ticks[2] + ticks[5] + ticks[6]) * 1000 / tick;
    s.steal_ms = ticks[7] * 1000 / tick;
}

void read_swapped(LoadSample& s)
{
    const auto vmstat = fields_of(file_text("/proc/vmstat"), ' ');
    const int64_t in = number_of(field(vmstat, "pswpin")), out = number_of(field(vmstat, "pswpout"));
    if (in >= 0 && out >= 0)
        s.swapped_pages = in + out;
}

void read_throttling(LoadSample& s)
{
    const std::string cpus = "/sys/devices/system/cpu/";
    int64_t events = 0;
    bool any = false;
    std::vector<std::string> packages;
    for (const std::string& name : names_in(cpus)) {
        if (!name.starts_with("cpu") || name.size() < 4 || name[3] < '0' || name[3] > '9')
            continue;
        const std::string cpu = cpus + name;
        const int64_t core = number_of(file_text(cpu + "/thermal_throttle/core_throttle_count"));
        if (core < 0)
            continue;
        any = true;
        events += core;
        const std::string package = file_text(cpu + "/topology/physical_package_id");
        if (std::find(packages.begin(), packages.end(), package) != packages.end())
            continue;
        packages.push_back(package);
        events += std::max<int64_t>(0, number_of(file_text(cpu + "/thermal_throttle/package_throttle_count")));
    }
    if (any)
        s.throttle_events = events;
}

// The BSDs' machine-wide ticks.
void read_cp_time([[maybe_unused]] LoadSample& s)
{
#if defined(PRIMEBENCH_HAVE_SYSCTLBYNAME) && defined(CPUSTATES) && defined(CP_IDLE)
    // long on FreeBSD, 64 bits on NetBSD: the same size on 64-bit systems.
    long long ticks[CPUSTATES] = {};
    long narrow[CPUSTATES] = {};
    size_t size = sizeof ticks;
    clockinfo rate{};
    size_t rate_size = sizeof rate;
    if (sysctlbyname("kern.clockrate", &rate, &rate_size, nullptr, 0) != 0 || rate.stathz <= 0)
        return;
    if (sysctlbyname("kern.cp_time", ticks, &size, nullptr, 0) != 0 || size != sizeof ticks) {
        size = sizeof narrow;
        if (sysctlbyname("kern.cp_time", narrow, &size, nullptr, 0) != 0 || size != sizeof narrow)
            return;
        for (int i = 0; i < CPUSTATES; ++i)
            ticks[i] = narrow[i];
    }
    long long busy = 0;
    for (int i = 0; i < CPUSTATES; ++i)
        busy += i == CP_IDLE ? 0 : ticks[i];
    s.busy_ms = busy * 1000 / rate.stathz;
#endif
}

} // namespace

int64_t thread_cpu_us()
{
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0)
        return -1;
    return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

LoadSample sample_load()
{
    LoadSample s;
    rusage own{};
    if (getrusage(RUSAGE_SELF, &own) == 0)
        s.own_ms = (static_cast<int64_t>(own.ru_utime.tv_sec) + own.ru_stime.tv_sec) * 1000 +
                   (own.ru_utime.tv_usec + own.ru_stime.tv_usec) / 1000;
    read_proc_stat(s);
    read_cp_time(s);
    read_swapped(s);
    read_throttling(s);
    return s;
}

double load_average()
{
#ifdef PRIMEBENCH_HAVE_GETLOADAVG
    double one[1];
    if (getloadavg(one, 1) == 1)
        return one[0];
#endif
    return -1;
}
