#include "engine/stability.h"

#include <algorithm>
#include <new>

#include "console/keyboard.h"
#include "console/report.h"
#include "console/stop.h"
#include "console/wake.h"
#include "engine/limits.h"
#include "system/core_clock.h"
#include "system/threads.h"
#include "system/timer.h"

void check_checkpoint(CheckThread& check, const ThreadPace& pace, int64_t count, int64_t candidate)
{
    const int64_t expected = known_checkpoint_prime(*check.shape, count);
    if (expected == 0 || candidate == expected)
        return;
    const int32_t kept = check.kept.load(std::memory_order_relaxed);
    if (kept < KEPT_WRONG_PRIMES) {
        const int k = pace.checkpoints - 1;
        check.wrong[kept] = {static_cast<uint32_t>(pace.at_ms[k] - check.start_ms), check.run, pace.checkpoints, count,
                             expected, candidate, pace.at_cpu[k]};
        check.kept.store(kept + 1, std::memory_order_release);
    }
    check.wrong_count.fetch_add(1, std::memory_order_release);
}

namespace {

// The threads' records, static as the rate run's progress is.
CheckThread checks[MAX_THREADS];

struct Check {
    WorkerSearch search;
    const std::atomic<bool>* stop;
};

void note_clock(CheckThread& c, const CoreClock& clock)
{
    if (!clock.known())
        return;
    const auto dmhz = static_cast<int32_t>(clock.mhz * 10);
    const int32_t low = c.lowest_dmhz.load(std::memory_order_relaxed), high = c.highest_dmhz.load(std::memory_order_relaxed);
    c.lowest_dmhz.store(low == 0 ? dmhz : std::min(low, dmhz), std::memory_order_relaxed);
    c.highest_dmhz.store(std::max(high, dmhz), std::memory_order_relaxed);
    c.mhz_sum += clock.mhz;
    ++c.readings;
}

// A thread's runs, one after the other until it is stopped, each checked at
// every checkpoint and started only on a base table that still holds.
void check_work(void* context, int index)
{
    const Check& check = *static_cast<const Check*>(context);
    WorkerProgress& progress = worker_progress_to_run(index);
    CheckThread& c = checks[index];
    while (!check.stop->load(std::memory_order_acquire)) {
        if (!base_table_holds(base_primes)) {
            c.table_run = c.run + 1;
            c.table_wrong.store(true, std::memory_order_release);
            break;
        }
        ++c.run;
        ThreadRecord& record = progress.record;
        const int cpu = record.cpu;
        record = ThreadRecord{};
        record.cpu = cpu;
        progress.checkpoints.store(0, std::memory_order_relaxed);
        record.pace.clock_start = measure_core_clock();
        pace_start(record.pace);
        check.search(progress);
        if (progress.stopped || record.reports != c.shape->limits.final_report)
            break;
        const ThreadPace& pace = record.pace;
        c.run_ms.push_back(record.finished_ms - pace.start_ms);
        note_clock(c, pace.clock_start);
        note_clock(c, pace.clock_end);
        if (const ClockCourse course = clock_course(pace, PaceFit{}, *c.shape); course.cycles_per_division > 0) {
            c.cycles_sum += course.cycles_per_division;
            ++c.cycled_runs;
        }
        c.cpu_us += pace.cpu_last_us - pace.cpu_start_us;
        c.wall_ms += pace.at_ms[pace.checkpoints - 1] - pace.start_ms;
        c.runs.fetch_add(1, std::memory_order_release);
    }
    progress.ended.store(true, std::memory_order_release);
    wake_console();
}

CheckStatus status_of(const CheckThread* threads, int count, uint32_t start_ms, const CheckOptions& options)
{
    CheckStatus s;
    s.threads = count;
    s.done_ms = static_cast<uint32_t>(timer_ms() - start_ms);
    s.asked_ms = options.duration_ms;
    for (int i = 0; i < count; ++i) {
        const CheckThread& c = threads[i];
        s.runs += c.runs.load(std::memory_order_acquire);
        s.wrong += c.wrong_count.load(std::memory_order_acquire) + c.table_wrong.load(std::memory_order_acquire);
        const int32_t low = c.lowest_dmhz.load(std::memory_order_relaxed), high = c.highest_dmhz.load(std::memory_order_relaxed);
        if (low > 0)
            s.lowest_mhz = s.lowest_mhz < 0 ? low / 10.0 : std::min(s.lowest_mhz, low / 10.0);
        s.highest_mhz = std::max(s.highest_mhz, high / 10.0);
    }
    return s;
}

// Each wrong prime and each changed table once, as it is published; true
// where one was.
bool report_new_faults(const Machine& machine, const CheckThread* threads, int count, int32_t* reported,
                       char* tables_reported, const std::vector<int>& cpus)
{
    bool any = false;
    for (int i = 0; i < count; ++i) {
        const CheckThread& c = threads[i];
        const int cpu = cpus.empty() ? -1 : cpus[static_cast<size_t>(i) % cpus.size()];
        for (const int32_t kept = c.kept.load(std::memory_order_acquire); reported[i] < kept; ++reported[i], any = true)
            report_wrong_checkpoint(machine, i + 1, cpu, c.wrong[reported[i]]);
        if (!tables_reported[i] && c.table_wrong.load(std::memory_order_acquire)) {
            tables_reported[i] = 1;
            any = true;
            report_table_changed(machine, i + 1, cpu, c.table_run);
        }
    }
    return any;
}

// The console's thread while the check runs: the status line, each fault
// as it comes, the keys; until the deadline, a fault where it is not to go
// on, Esc or a request to stop.
CheckResult::End follow(const Machine& machine, const CheckThread* threads, int count, uint32_t start_ms,
                        const CheckOptions& options, const std::vector<int>& cpus)
{
    std::vector<int32_t> reported(static_cast<size_t>(count), 0);
    std::vector<char> tables(static_cast<size_t>(count), 0);
    report_check_status(status_of(threads, count, start_ms, options), true);
    for (;;) {
        const bool fault = report_new_faults(machine, threads, count, reported.data(), tables.data(), cpus);
        const CheckStatus status = status_of(threads, count, start_ms, options);
        const bool table_changed = std::any_of(tables.begin(), tables.end(), [](char t) { return t != 0; });
        // The screen's to say how often: at most once a second on a terminal.
        report_check_status(status, fault);
        if (table_changed || (status.wrong > 0 && !options.keep_going))
            return CheckResult::WRONG;
        if (status.done_ms >= options.duration_ms)
            return CheckResult::DEADLINE;
        if (std::all_of(threads, threads + count, [&](const CheckThread& c) {
                return worker_progress_to_run(static_cast<int>(&c - threads)).ended.load(std::memory_order_acquire);
            }))
            return CheckResult::DEADLINE;
        const auto to_deadline = static_cast<int>(options.duration_ms - status.done_ms);
        if (wait_for_key_or_wake(std::min(to_deadline, 1000)) && keys_quit())
            return CheckResult::ESC;
        if (stop_requested())
            return CheckResult::SIGNAL;
    }
}

CheckThreadResult thread_result_of(const CheckThread& c, int cpu)
{
    CheckThreadResult t;
    t.cpu = cpu;
    t.runs = c.runs.load(std::memory_order_acquire);
    t.run_ms = c.run_ms;
    if (!t.run_ms.empty()) {
        std::vector<uint32_t> sorted = t.run_ms;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        t.best_ms = sorted.front();
        t.median_ms = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
    }
    if (c.readings > 0) {
        t.mhz = c.mhz_sum / c.readings;
        t.lowest_mhz = c.lowest_dmhz.load() / 10.0;
        t.highest_mhz = c.highest_dmhz.load() / 10.0;
    }
    if (c.cycled_runs > 0)
        t.cycles_per_division = c.cycles_sum / c.cycled_runs;
    if (c.wall_ms > 0)
        t.cpu_share = static_cast<double>(c.cpu_us) / 1000.0 / static_cast<double>(c.wall_ms);
    t.wrong = c.wrong_count.load(std::memory_order_acquire);
    t.wrong_primes.assign(c.wrong, c.wrong + c.kept.load(std::memory_order_acquire));
    t.table_wrong = c.table_wrong.load(std::memory_order_acquire);
    return t;
}

} // namespace

std::optional<CheckResult> run_check(int threads, const Machine& machine, const std::vector<int>& cpus,
                                     const CheckOptions& options, const Shape& shape, WorkerSearch search,
                                     const RunStart& start)
{
    CheckResult result;
    result.started = start.started;
    result.setting = start.setting;
    result.asked_ms = options.duration_ms;
    result.keep_going = options.keep_going;
    // Esc, or a request to stop, before the table was full.
    if (quit_flag) {
        result.end = stop_requested() ? CheckResult::SIGNAL : CheckResult::ESC;
        result.done_ms = static_cast<uint32_t>(timer_ms() - start.ms);
        return result;
    }
    StopFlag stop;
    for (int i = 0; i < threads; ++i) {
        WorkerProgress& w = worker_progress_to_run(i);
        new (&w) WorkerProgress{};
        w.stop = &stop.set;
        w.record.cpu = cpus.empty() ? -1 : cpus[static_cast<size_t>(i) % cpus.size()];
        new (&checks[i]) CheckThread{};
        checks[i].shape = &shape;
        checks[i].start_ms = start.ms;
        w.check = &checks[i];
    }
    Check check{search, &stop.set};
    LoadAround load = start.load;
    prepare_wake();
    const int started = start_threads(threads, check_work, &check, cpus, &result.bound);
    if (started < threads) {
        stop.set.store(true, std::memory_order_release);
        join_threads();
        return std::nullopt;
    }
    result.end = follow(machine, checks, threads, start.ms, options, result.bound ? cpus : std::vector<int>{});
    stop.set.store(true, std::memory_order_release);
    join_threads();
    result.done_ms = static_cast<uint32_t>(timer_ms() - start.ms);
    sample_load_after(load);
    if (load.start.throttle_events >= 0 && load.end.throttle_events >= load.start.throttle_events)
        result.throttle_events = load.end.throttle_events - load.start.throttle_events;
    for (int i = 0; i < threads; ++i)
        result.per_thread.push_back(thread_result_of(checks[i], result.bound ? worker_progress_to_run(i).record.cpu : -1));
    return result;
}

std::optional<CheckResult> run_check(int threads, const Machine& machine, const std::vector<int>& cpus,
                                     const CheckOptions& options, const RunStart& start)
{
    return run_check(threads, machine, cpus, options, program_shape(), search_primes_for_worker, start);
}
