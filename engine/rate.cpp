#include "engine/rate.h"

#include <algorithm>
#include <new>
#include <vector>

#include "console/keyboard.h"
#include "console/report.h"
#include "console/stop.h"
#include "console/wake.h"
#include "engine/stability.h"
#include "system/timer.h"
#include "system/threads.h"

bool worker_checkpoint_ends(WorkerProgress& progress, const SearchLimits& limits, int64_t count, int64_t candidate)
{
    // The time first: what follows is the checkpoint's, not the interval's.
    ThreadRecord& record = progress.record;
    pace_checkpoint(record.pace);
    const bool wrong_ends = progress.check != nullptr && check_checkpoint(*progress.check, record.pace, count, candidate);
    bool last = false;
    if (count % limits.report_interval == 0) {
        const int64_t m = count / limits.report_interval;
        record.report_primes[m - 1] = candidate;
        record.reports = static_cast<int32_t>(m);
        if (m == limits.final_report) {
            record.finished_ms = record.pace.at_ms[record.pace.checkpoints - 1];
            // After its time; on its CPU, while the others may still run.
            record.pace.clock_end = measure_core_clock();
            last = true;
        }
    }
    // Only this thread writes the count: no read-modify-write is needed.
    progress.checkpoints.store(progress.checkpoints.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    wake_console();
    if (last)
        return true;
    progress.stopped = wrong_ends || progress.stop->load(std::memory_order_acquire);
    return progress.stopped;
}

namespace {

WorkerProgress workers[MAX_THREADS];

struct Run {
    WorkerSearch search;
    WorkerProgress* workers;
};

void work(void* context, int index)
{
    const Run& run = *static_cast<const Run*>(context);
    WorkerProgress& progress = run.workers[index];
    // On its CPU, inside the run's time: a few milliseconds of minutes.
    progress.record.pace.clock_start = measure_core_clock();
    pace_start(progress.record.pace);
    run.search(progress);
    progress.ended.store(true, std::memory_order_release);
    wake_console();
}

int32_t slowest(const WorkerProgress* workers, int threads)
{
    int32_t least = workers[0].checkpoints.load(std::memory_order_acquire);
    for (int i = 1; i < threads; ++i)
        least = std::min(least, workers[i].checkpoints.load(std::memory_order_acquire));
    return least;
}

bool all_ended(const WorkerProgress* workers, int threads)
{
    return std::all_of(workers, workers + threads,
                       [](const WorkerProgress& w) { return w.ended.load(std::memory_order_acquire); });
}

// Shows each checkpoint once every thread has passed it, as the single run
// shows it. Between them it sleeps until a key or a worker's checkpoint
// wakes it.
RunResult::End follow(const WorkerProgress* workers, int threads, const Shape& shape, int& wrong)
{
    const SearchLimits& limits = shape.limits;
    // The count at the first checkpoint: the search counts on from the base primes.
    const int64_t first = (BASE_PRIME_COUNT / limits.checkpoint_interval + 1) * limits.checkpoint_interval;
    const auto prime_of = [&](int i, int64_t m) { return workers[i].record.report_primes[m - 1]; };
    int32_t shown = 0;
    for (;;) {
        // Ended first: a worker publishes its last checkpoint before it ends.
        const bool ended = all_ended(workers, threads);
        for (const int32_t passed = slowest(workers, threads); shown < passed;) {
            const int64_t count = first + shown++ * limits.checkpoint_interval;
            if (show_checkpoint(limits, count, threads, true, prime_of, shape, wrong))
                return quit_end();
            if (count == limits.final_report * limits.report_interval)
                return RunResult::COMPLETED;
        }
        if (ended)
            return RunResult::CANDIDATE_LIMIT;
        if (wait_for_key_or_wake() && keys_quit())
            return RunResult::ESC;
        // A request to stop between the checkpoints shown: at once, as Esc.
        if (stop_requested()) {
            quit_flag = true;
            return RunResult::SIGNAL;
        }
    }
}

// The time line and the rate line, from the threads' own times, then the
// end of the run; each thread's pace fitted.
std::vector<PaceFit> end_rate_run(RunResult& result, const WorkerProgress* workers, const Machine& machine,
                                  const Shape& shape, const RunStart& start)
{
    uint32_t fastest = UINT32_MAX, slowest_ms = 0;
    std::vector<const ThreadPace*> paces;
    for (int i = 0; i < result.threads; ++i) {
        const uint32_t own = workers[i].record.finished_ms - start.ms;
        fastest = std::min(fastest, own);
        slowest_ms = std::max(slowest_ms, own);
        paces.push_back(&workers[i].record.pace);
    }
    // The run ends when its last thread has found the last prime.
    result.elapsed_ms = slowest_ms;
    result.rate_hundredths = rate_hundredths(result.threads, slowest_ms);
    report_time(slowest_ms);
    report_rate(result.threads, machine, result.bound, fastest, slowest_ms, result.rate_hundredths);
    LoadAround load = start.load;
    return end_run(result, shape, paces, machine.cpus, load);
}

} // namespace

const WorkerProgress& worker_progress(int i)
{
    return workers[i];
}

WorkerProgress& worker_progress_to_run(int i)
{
    return workers[i];
}

uint64_t rate_hundredths(int threads, uint32_t run_ms)
{
    const uint64_t ms = std::max<uint32_t>(run_ms, 1);
    return (static_cast<uint64_t>(threads) * 6000000 * 2 + ms) / (2 * ms);
}

std::optional<RunResult> run_on_threads(int threads, const Machine& machine, const std::vector<int>& cpus,
                                        const Shape& shape, WorkerSearch search, const RunStart& start)
{
    StopFlag stop;
    for (int i = 0; i < threads; ++i) {
        new (&workers[i]) WorkerProgress{};
        workers[i].stop = &stop.set;
        workers[i].record.cpu = cpus.empty() ? -1 : cpus[static_cast<size_t>(i) % cpus.size()];
    }
    Run run{search, workers};
    RunResult result = starting_result(start, threads, RunResult::COMPLETED);
    prepare_wake();
    const int started = start_threads(threads, work, &run, cpus, &result.bound);
    if (!result.bound)
        for (int i = 0; i < threads; ++i)
            workers[i].record.cpu = -1;
    if (started < threads) {
        stop.set.store(true, std::memory_order_release);
        join_threads();
        return std::nullopt;
    }
    result.end = follow(workers, threads, shape, result.wrong);
    if (result.end == RunResult::ESC || result.end == RunResult::SIGNAL)
        stop.set.store(true, std::memory_order_release);
    join_threads();
    std::vector<PaceFit> fits;
    if (result.completed())
        fits = end_rate_run(result, workers, machine, shape, start);
    else
        result.elapsed_ms = static_cast<uint32_t>(timer_ms() - start.ms);
    for (size_t i = 0; i < static_cast<size_t>(threads); ++i) {
        result.per_thread.push_back(thread_result(workers[i].record, start.ms, i < fits.size() ? &fits[i] : nullptr, shape));
        result.probe_ms = std::max(result.probe_ms, workers[i].record.pace.clock_start.cost_ms);
    }
    return result;
}

std::optional<RunResult> run_on_threads(int threads, const Machine& machine, const std::vector<int>& cpus,
                                        const RunStart& start)
{
    return run_on_threads(threads, machine, cpus, program_shape(), search_primes_for_worker, start);
}
