// The record a result in JSON is written from, gathered in one place: what
// the run left, the program and the machine.

#include "console/json.h"

#include <cstdio>

#include "console/report.h"
#include "engine/check.h"
#include "engine/pace.h"
#include "engine/primes.h"
#include "engine/rate.h"
#include "engine/record.h"
#include "system/build_info.h"
#include "system/machine.h"
#include "system/topology.h"

namespace {

// ISO 8601 in UTC. Not strftime(): the static programs would carry its
// locale machinery, for digits only.
std::string utc_text(std::time_t when)
{
    // If gmtime() fails, the empty buffer makes the result empty text.
    char text[80] = "";
    if (const std::tm* utc = std::gmtime(&when))
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc->tm_year + 1900, utc->tm_mon + 1,
                      utc->tm_mday, utc->tm_hour, utc->tm_min, utc->tm_sec);
    return text;
}

// A thread's part: its time, reports and pace, and the steady pace fitted
// to it where the run completed and had one.
RunResult::Thread thread_of(int64_t elapsed_ms, const int64_t* primes, int reports, const ThreadPace& pace, int index)
{
    // The primes are copied from the first `reports` entries of the array. Each checkpoint time is
    // made relative to start_ms and narrowed to 32 bits.
    RunResult::Thread t{elapsed_ms, {primes, primes + reports}};
    t.cpu_share = cpu_share(pace);
    for (int i = 0; i < pace.checkpoints; ++i) {
        t.checkpoint_ms.push_back(static_cast<uint32_t>(pace.at_ms[i] - start_ms));
        t.checkpoint_cpu.push_back(pace.at_cpu[i]);
    }
    // The thread's steady fit is read from the shared run_record's verdict by thread index. It is
    // skipped for a negative elapsed_ms (an incomplete run), for an index past the fits, and for a
    // fit that is not known.
    const std::vector<PaceFit>& fits = run_record.verdict.fits;
    if (elapsed_ms >= 0 && static_cast<size_t>(index) < fits.size() && fits[static_cast<size_t>(index)].known)
        for (int i = 0; i < pace.checkpoints; ++i)
            t.steady_ms.push_back(static_cast<uint32_t>(fits[static_cast<size_t>(index)].steady_ms[i] - start_ms));
    return t;
}

} // namespace

// The single run's reports, or each thread's of a rate run.
RunResult machine_result(const Machine& m)
{
    // Holds only the program's and the machine's descriptions; gather_result starts from it and
    // adds the run.
    RunResult r;
    r.version = PRIMEBENCH_VERSION;
    r.compiler = compiler_description();
    r.target = target_description();
    r.build_type = build_type();
    r.cpu = cpu_name();
    r.cpus = m.cpus;
    r.cores = m.cores;
    for (const CoreKind& kind : m.kinds)
        r.kinds.push_back({kind.name, {kind.cores, kind.cpus}});
    r.cpu_quota = m.cpu_quota;
    for (const int cpu : placement_all(m))
        r.placement_all.push_back(cpu);
    for (const int cpu : placement_cores(m))
        r.placement_cores.push_back(cpu);
    r.host = host_name();
    return r;
}

// The end is read from the shared run_record and quit_flag: completion wins, then a quit request
// (ESC), and otherwise the candidate limit.
RunResult gather_result(int threads, const Machine& machine, std::time_t started, uint32_t ended_ms)
{
    RunResult r = machine_result(machine);
    r.start_utc = utc_text(started);
    r.threads = threads;
    r.end = run_record.completed ? RunResult::COMPLETED : quit_flag ? RunResult::ESC : RunResult::CANDIDATE_LIMIT;
    // Measured from start_ms to the finish recorded at completion, or to ended_ms when the run did
    // not complete.
    r.elapsed_ms = (run_record.completed ? run_record.finished_ms : ended_ms) - start_ms;
    r.valid = run_record.wrong == 0;
    const bool completed = r.end == RunResult::COMPLETED;
    // The verdict's figures are copied only for a completed run and keep their initial values
    // otherwise.
    if (completed) {
        const Verdict& v = run_record.verdict;
        r.steady = v.steady == Steadiness::UNKNOWN ? -1 : v.steady == Steadiness::STEADY;
        r.slowdown = v.slowdown;
        r.other_load = v.other_load;
        r.steal_ms = v.steal_ms;
        r.throttle_events = v.throttle_events;
        r.swapped_pages = v.swapped_pages;
    }
    r.load_average = run_record.load_average;
    // threads 0 is the single run. Its one thread's time is the run's when completed and -1
    // otherwise, and it gets no rate.
    if (threads == 0) {
        const int64_t own = run_record.completed ? r.elapsed_ms : -1;
        r.per_thread.push_back(thread_of(own, run_record.report_primes, run_record.reports, run_record.pace, 0));
        return r;
    }
    r.rate_hundredths = rate_hundredths(threads, static_cast<uint32_t>(r.elapsed_ms));
    r.bound = run_record.bound;
    for (int i = 0; i < threads; ++i) {
        const WorkerProgress& w = worker_progress(i);
        // Each worker's finish is taken relative to start_ms through uint32_t, like the checkpoint
        // times. -1 marks an incomplete run.
        const int64_t own = completed ? static_cast<int64_t>(static_cast<uint32_t>(w.finished_ms - start_ms)) : -1;
        r.per_thread.push_back(thread_of(own, w.report_primes, w.reports, w.pace, i));
        r.per_thread.back().cpu = w.cpu;
        r.per_thread.back().kind = w.cpu < 0 ? "" : kind_of(machine, w.cpu);
    }
    return r;
}

