// What the system tells of a run's load, on Windows.
//
// Facts relied on:
// - GetThreadTimes and GetProcessTimes give a thread's and the process's
//   kernel and user time, GetSystemTimes the machine's idle, kernel and
//   user time summed over every processor, kernel including idle; all in
//   100 ns units.
// - Windows tells no steal time, throttling, swapping or load average in
//   these terms: those stay unknown.

#include "system/load.h"

#include <windows.h>

namespace {

int64_t hundreds_of_ns(const FILETIME& t)
{
    return static_cast<int64_t>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
}

} // namespace

int64_t thread_cpu_us()
{
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user))
        return -1;
    return (hundreds_of_ns(kernel) + hundreds_of_ns(user)) / 10;
}

LoadSample sample_load()
{
    LoadSample s;
    FILETIME created, exited, kernel, user, idle;
    if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        s.own_ms = (hundreds_of_ns(kernel) + hundreds_of_ns(user)) / 10000;
    if (GetSystemTimes(&idle, &kernel, &user))
        s.busy_ms = (hundreds_of_ns(kernel) - hundreds_of_ns(idle) + hundreds_of_ns(user)) / 10000;
    return s;
}

double load_average()
{
    return -1;
}
