// Threads on POSIX: pthreads, each with a small stack of its own and the
// asynchronous signals blocked.
//
// Facts relied on:
// - A new thread inherits its creator's signal mask, and a signal sent to
//   the process goes to a thread that does not block it.
// - A signal that a thread's own fault raises (SIGSEGV, SIGFPE and the like)
//   goes to that thread whatever its mask; blocking one does not stop it
//   and only hides its handler, so those stay unblocked.
// - The default stack is 8 MiB on Linux: 1024 of them do not fit in a 32-bit
//   address space. A worker needs a few frames.
// - A thread is bound to one CPU by pthread_setaffinity_np() with a
//   cpu_set_t (glibc; FreeBSD from 13.1, whose <sched.h> gives its cpuset_t
//   that name), or on NetBSD with a cpuset_t of its cpuset_create(); CMake
//   finds which. macOS and OpenBSD bind no thread.
// - sched_getcpu() (glibc, FreeBSD from 13.1) says where the caller runs.

#include "system/threads.h"

#include <algorithm>
#include <csignal>
#include <cstring>

#include <limits.h>
#include <pthread.h>
#include <sched.h>
#if __has_include(<pthread_np.h>)
#include <pthread_np.h>
#endif

namespace {

struct Start {
    void (*work)(void*, int);
    void* context;
    int index;
};

Start starts[MAX_THREADS];
pthread_t threads[MAX_THREADS];
int started = 0;
int failure = 0;

constexpr size_t STACK_SIZE = 256 * 1024;

void* run(void* start)
{
    const Start& s = *static_cast<const Start*>(start);
    s.work(s.context, s.index);
    return nullptr;
}

// Every signal but those a thread's own fault raises.
sigset_t asynchronous_signals()
{
    sigset_t set;
    sigfillset(&set);
    for (const int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS})
        sigdelset(&set, sig);
    return set;
}

// True where the system bound the thread to the CPU.
bool bind([[maybe_unused]] pthread_t thread, [[maybe_unused]] int cpu)
{
#if defined(PRIMEBENCH_HAVE_CPUSET_CREATE)
    cpuset_t* set = cpuset_create();
    if (!set)
        return false;
    cpuset_zero(set);
    const bool bound = cpuset_set(static_cast<cpuid_t>(cpu), set) == 0 &&
                       pthread_setaffinity_np(thread, cpuset_size(set), set) == 0;
    cpuset_destroy(set);
    return bound;
#elif defined(PRIMEBENCH_HAVE_PTHREAD_SETAFFINITY_NP)
    if (cpu < 0 || cpu >= CPU_SETSIZE)
        return false;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    return pthread_setaffinity_np(thread, sizeof set, &set) == 0;
#else
    return false;
#endif
}

} // namespace

bool threads_can_be_bound()
{
#if defined(PRIMEBENCH_HAVE_CPUSET_CREATE) || defined(PRIMEBENCH_HAVE_PTHREAD_SETAFFINITY_NP)
    return true;
#else
    return false;
#endif
}

bool bind_this_thread(int cpu)
{
    return bind(pthread_self(), cpu);
}

int current_cpu()
{
#ifdef PRIMEBENCH_HAVE_SCHED_GETCPU
    return sched_getcpu();
#else
    return -1;
#endif
}

int start_threads(int count, void (*work)(void*, int), void* context, const std::vector<int>& cpus, bool* bound)
{
    bool all_bound = !cpus.empty();
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, std::max<size_t>(STACK_SIZE, PTHREAD_STACK_MIN));
    const sigset_t blocked = asynchronous_signals();
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &blocked, &before);
    for (started = 0; started < count; ++started) {
        starts[started] = {work, context, started};
        failure = pthread_create(&threads[started], &attributes, run, &starts[started]);
        if (failure != 0)
            break;
        if (!cpus.empty())
            all_bound = bind(threads[started], cpus[static_cast<size_t>(started) % cpus.size()]) && all_bound;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    pthread_attr_destroy(&attributes);
    if (bound)
        *bound = all_bound;
    return started;
}

void join_threads()
{
    for (int i = 0; i < started; ++i)
        pthread_join(threads[i], nullptr);
    started = 0;
}

const char* thread_failure()
{
    return std::strerror(failure);
}
