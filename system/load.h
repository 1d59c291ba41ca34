#pragma once
// What the system can tell of the load a run met: the CPU time this thread
// and this process got, and, machine-wide, the CPU time that everything took,
// the time the hypervisor gave to others, the processor's thermal
// throttling and the pages swapped. Each reading is -1 where the system
// does not give it (no /proc in an empty root, a system without the
// counter): unknown, never guessed.

#include <cstdint>

// This thread's CPU time, microseconds, from an arbitrary start.
int64_t thread_cpu_us();

// The counters that only ever grow, read at a run's start and end: only
// their differences mean anything.
struct LoadSample {
    int64_t busy_ms = -1;         // every CPU's time not idle, machine-wide
    int64_t own_ms = -1;          // this process's CPU time, in the same units
    int64_t steal_ms = -1;        // a virtual machine's CPUs' time run for others
    int64_t throttle_events = -1; // the processor's thermal throttling events
    int64_t swapped_pages = -1;   // pages swapped in and out
};
LoadSample sample_load();

// The system's load average over the last minute; -1 where there is none.
double load_average();
