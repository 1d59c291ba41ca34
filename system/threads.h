#pragma once
// Threads for the rate run, per platform. The system's own threads: on
// Windows the Win32 API's, which MinGW's runtime in every variant and Zig's
// have, with nothing to import beyond the system's DLLs.

#include <vector>

// The most threads a run may have.
inline constexpr int MAX_THREADS = 1024;

// Starts `count` threads (at most MAX_THREADS), the i-th running
// work(context, i), with every asynchronous signal blocked in them, so that
// the handlers that put the terminal back run on the calling thread only.
// Returns how many started: fewer than `count` when the system refused one,
// and then thread_failure() says why.
// Where `cpus` holds CPUs (numbered as Machine::cpu_numbers), the i-th thread
// is bound to the i-th of them before it works, and `bound` says whether
// every binding held: a system without the call (macOS, OpenBSD), or one
// that refuses it, leaves the threads where the scheduler puts them.
int start_threads(int count, void (*work)(void* context, int index), void* context,
                  const std::vector<int>& cpus = {}, bool* bound = nullptr);

// The CPU the calling thread runs on now, numbered as the binding numbers
// them; -1 where the system cannot tell.
int current_cpu();

// Whether this build can bind a thread to a CPU at all (macOS and OpenBSD
// have no such call); and binds the calling thread to `cpu`, true where the
// system did.
bool threads_can_be_bound();
bool bind_this_thread(int cpu);

// Waits until every thread started has returned.
void join_threads();

// The system's reason for the last refusal.
const char* thread_failure();
