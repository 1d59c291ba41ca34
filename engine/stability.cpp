#include "engine/stability.h"

#include <algorithm>
#include <map>
#include <new>

#include "console/keyboard.h"
#include "console/report.h"
#include "console/stop.h"
#include "console/wake.h"
#include "engine/limits.h"
#include "system/core_clock.h"
#include "system/threads.h"
#include "system/timer.h"

bool check_checkpoint(CheckThread& check, const ThreadPace& pace, int64_t count, int64_t candidate)
{
    const int64_t expected = known_checkpoint_prime(*check.shape, count);
    if (expected == 0 || candidate == expected)
        return false;
    const int32_t kept = check.kept.load(std::memory_order_relaxed);
    if (kept < KEPT_WRONG_PRIMES) {
        const int k = pace.checkpoints - 1;
        check.wrong[kept] = {static_cast<uint32_t>(pace.at_ms[k] - check.start_ms), check.run, pace.checkpoints, count,
                             expected, candidate, pace.at_cpu[k]};
        check.kept.store(kept + 1, std::memory_order_release);
    }
    check.wrong_count.fetch_add(1, std::memory_order_release);
    return !check.keep_going;
}

namespace {

// The threads' records (each core's, for each core in turn), static as the
// rate run's progress is.
CheckThread checks[MAX_THREADS];

struct Check {
    WorkerSearch search;
    const std::atomic<bool>* stop;
    std::vector<int> cpus; // each core's first CPU, for each core in turn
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

// A thread's runs into the record `c`, one after the other until `stop`,
// each checked at every checkpoint and started only on a base table that
// still holds.
void run_runs(const Check& check, WorkerProgress& progress, CheckThread& c, const std::atomic<bool>& stop)
{
    progress.check = &c;
    progress.stop = &stop;
    while (!stop.load(std::memory_order_acquire) && !c.ends_check()) {
        if (!base_table_holds(base_primes)) {
            c.table_run = c.run + 1;
            c.table_wrong.store(true, std::memory_order_release);
            return;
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
        const ThreadPace& pace = record.pace;
        for (int i = 0; i < pace.checkpoints; ++i)
            if (std::find(c.ran_on.begin(), c.ran_on.end(), pace.at_cpu[i]) == c.ran_on.end())
                c.ran_on.push_back(pace.at_cpu[i]);
        if (progress.stopped || record.reports != c.shape->limits.final_report)
            return;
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
}

void check_work(void* context, int index)
{
    const Check& check = *static_cast<const Check*>(context);
    WorkerProgress& progress = worker_progress_to_run(index);
    run_runs(check, progress, checks[index], *check.stop);
    progress.ended.store(true, std::memory_order_release);
    wake_console();
}

// Each core in turn, on one thread: bound to each core's first CPU, its
// runs until the console's thread ends its turn.
void each_core_work(void* context, int)
{
    const Check& check = *static_cast<const Check*>(context);
    WorkerProgress& progress = worker_progress_to_run(0);
    for (size_t k = 0; k < check.cpus.size() && !check.stop->load(std::memory_order_acquire); ++k) {
        CheckThread& c = checks[k];
        if (!bind_this_thread(check.cpus[k])) {
            c.turn.store(CheckThread::NOT_TESTED, std::memory_order_release);
            continue;
        }
        progress.record.cpu = check.cpus[k];
        c.turn_start_ms.store(timer_ms(), std::memory_order_relaxed);
        c.turn.store(CheckThread::RUNNING, std::memory_order_release);
        wake_console();
        run_runs(check, progress, c, c.turn_over);
        c.turn.store(CheckThread::DONE, std::memory_order_release);
        if (c.ends_check())
            break;
    }
    progress.ended.store(true, std::memory_order_release);
    wake_console();
}

// Each core's share of the check's time, for each core in turn.
int64_t share_of(const CheckOptions& options, int cores)
{
    return cores > 0 ? options.duration_ms / cores : options.duration_ms;
}

CheckStatus status_of(const CheckThread* threads, int count, uint32_t start_ms, const CheckOptions& options,
                      const std::vector<int>& cpus)
{
    CheckStatus s;
    s.threads = options.each_core ? 1 : count;
    const uint32_t now = timer_ms();
    s.done_ms = static_cast<uint32_t>(now - start_ms);
    s.asked_ms = options.duration_ms;
    if (options.each_core) {
        s.cores = count;
        s.share_ms = share_of(options, count);
        for (int i = 0; i < count; ++i) {
            const int turn = threads[i].turn.load(std::memory_order_acquire);
            s.cores_done += turn == CheckThread::DONE || turn == CheckThread::NOT_TESTED;
            if (turn == CheckThread::RUNNING) {
                s.core = i;
                s.core_cpu = cpus[static_cast<size_t>(i)];
                s.turn_ms = static_cast<uint32_t>(now - threads[i].turn_start_ms.load(std::memory_order_relaxed));
            }
        }
    }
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

// What the console's thread has told of each record's faults: how many of
// its wrong primes, and whether its table changed.
struct Told {
    std::vector<int32_t> wrong;
    std::vector<char> table;

    explicit Told(int count) : wrong(static_cast<size_t>(count), 0), table(static_cast<size_t>(count), 0) {}

    // A fault told that ends the check: a changed table, or a wrong prime
    // where it is not to go on past one. Decided on what was told, so that
    // no check ends on a fault without its line.
    bool ends(bool keep_going) const
    {
        return std::any_of(table.begin(), table.end(), [](char t) { return t != 0; }) ||
               (!keep_going && std::any_of(wrong.begin(), wrong.end(), [](int32_t n) { return n > 0; }));
    }
};

// Each wrong prime and each changed table once, as it is published; true
// where one was.
bool report_new_faults(const Machine& machine, const CheckThread* threads, int count, Told& told,
                       const std::vector<int>& cpus, bool each_core)
{
    bool any = false;
    for (int i = 0; i < count; ++i) {
        const CheckThread& c = threads[i];
        const int cpu = cpus.empty() ? -1 : cpus[static_cast<size_t>(i) % cpus.size()];
        // Each core in turn has one thread, moved: its CPU names it.
        const int thread = each_core ? 0 : i + 1;
        int32_t& wrong = told.wrong[static_cast<size_t>(i)];
        for (const int32_t kept = c.kept.load(std::memory_order_acquire); wrong < kept; ++wrong, any = true)
            report_wrong_checkpoint(machine, thread, cpu, c.wrong[wrong]);
        if (char& table = told.table[static_cast<size_t>(i)]; !table && c.table_wrong.load(std::memory_order_acquire)) {
            table = 1;
            any = true;
            report_table_changed(machine, thread, cpu, c.table_run);
        }
    }
    return any;
}

// Each core in turn: the turn under way ended once it has had its share and
// a whole run, and its CPUs' temperature read, at most once a second.
struct Turns {
    const Machine& machine;
    std::vector<int> cpus;
    int64_t share_ms;
    std::map<int, TemperatureSource> sources;
    uint32_t read_ms = 0;
    bool read = false;
    bool extended = false; // a core's share ran out before its first whole run

    void step(CheckThread* threads, int count)
    {
        const uint32_t now = timer_ms();
        for (int i = 0; i < count; ++i) {
            CheckThread& c = threads[i];
            if (c.turn.load(std::memory_order_acquire) != CheckThread::RUNNING)
                continue;
            if (now - c.turn_start_ms.load(std::memory_order_relaxed) >= share_ms) {
                if (c.runs.load(std::memory_order_acquire) >= 1)
                    c.turn_over.store(true, std::memory_order_release);
                else
                    extended = true;
            }
            if (!read || now - read_ms >= 1000)
                read_temperature_of(c, cpus[static_cast<size_t>(i)]);
        }
        if (!read || now - read_ms >= 1000) {
            read = true;
            read_ms = now;
        }
    }

    // The highest reading of the CPUs of the core that `cpu` is the first of.
    void read_temperature_of(CheckThread& c, int cpu)
    {
        for (const Core& core : machine.core_cpus) {
            if (core.cpus.empty() || core.cpus.front() != cpu)
                continue;
            for (const int each : core.cpus)
                if (const auto it = sources.find(each); it != sources.end())
                    if (const double t = read_temperature(it->second); t > c.hottest_c) {
                        c.hottest_c = t;
                        c.hottest_of = it->second.of;
                    }
        }
    }
};

// The console's thread while the check runs: the status line, each fault
// as it comes, the keys, each core's turn; until the deadline (or the last
// core's turn), a fault where it is not to go on, Esc or a request to stop.
CheckResult::End follow(const Machine& machine, CheckThread* threads, int count, uint32_t start_ms,
                        const CheckOptions& options, const std::vector<int>& cpus, Turns& turns, Told& told)
{
    const int workers = options.each_core ? 1 : count;
    report_check_status(machine, status_of(threads, count, start_ms, options, cpus), true);
    for (;;) {
        // Read before the faults: what a thread published before it ended
        // (it ends at its own fault) is told below, and ends the check as
        // that fault, not as its deadline.
        const bool ended = std::all_of(threads, threads + workers, [&](const CheckThread& c) {
            return worker_progress_to_run(static_cast<int>(&c - threads)).ended.load(std::memory_order_acquire);
        });
        const bool fault = report_new_faults(machine, threads, count, told, cpus, options.each_core);
        if (options.each_core)
            turns.step(threads, count);
        const CheckStatus status = status_of(threads, count, start_ms, options, cpus);
        // The screen's to say how often: at most once a second on a terminal.
        report_check_status(machine, status, fault);
        if (told.ends(options.keep_going))
            return CheckResult::WRONG;
        if ((!options.each_core && status.done_ms >= options.duration_ms) || ended)
            return CheckResult::DEADLINE;
        const auto to_deadline = static_cast<int>(options.duration_ms - status.done_ms);
        if (wait_for_key_or_wake(options.each_core ? 1000 : std::clamp(to_deadline, 0, 1000)) && keys_quit())
            return CheckResult::ESC;
        if (stop_requested())
            return CheckResult::SIGNAL;
    }
}

CheckThreadResult thread_result_of(const CheckThread& c, int cpu)
{
    CheckThreadResult t;
    t.cpu = cpu;
    t.tested = c.turn.load(std::memory_order_acquire) != CheckThread::NOT_TESTED;
    t.ran_on = c.ran_on;
    t.temperature_c = c.hottest_c;
    t.temperature_of = c.hottest_of;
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

double median_of(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? -1 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Each core against the other cores of its kind: its best run and its clock
// against their medians; where it lost its CPU, that instead.
void judge_cores(std::vector<CheckThreadResult>& rows, const Machine& machine)
{
    const auto kind_of_cpu = [&](int cpu) {
        for (const Core& core : machine.core_cpus)
            if (std::find(core.cpus.begin(), core.cpus.end(), cpu) != core.cpus.end())
                return core.kind;
        return -1;
    };
    for (CheckThreadResult& t : rows) {
        std::vector<double> best, clock;
        for (const CheckThreadResult& other : rows) {
            if (&other == &t || other.best_ms <= 0 || kind_of_cpu(other.cpu) != kind_of_cpu(t.cpu))
                continue;
            best.push_back(static_cast<double>(other.best_ms));
            if (other.mhz > 0)
                clock.push_back(other.mhz);
        }
        if (t.best_ms <= 0 || best.empty())
            continue;
        t.compared = true;
        t.slower_by = static_cast<double>(t.best_ms) / median_of(best) - 1;
        t.clock_compared = t.mhz > 0 && !clock.empty();
        if (t.clock_compared)
            t.clock_lower_by = 1 - t.mhz / median_of(clock);
        t.lost_cpu = t.cpu_share >= 0 && t.cpu_share < FULL_SHARE;
        t.stands_out = !t.lost_cpu && (t.slower_by >= STANDS_OUT || (t.clock_compared && t.clock_lower_by >= STANDS_OUT));
    }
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
    result.each_core = options.each_core;
    // Esc, or a request to stop, before the table was full.
    if (quit_flag) {
        result.end = stop_requested() ? CheckResult::SIGNAL : CheckResult::ESC;
        result.done_ms = static_cast<uint32_t>(timer_ms() - start.ms);
        return result;
    }
    // Each core in turn: a record a core, one thread.
    const int records = options.each_core ? static_cast<int>(cpus.size()) : threads;
    const int workers = options.each_core ? 1 : threads;
    StopFlag stop;
    for (int i = 0; i < records; ++i) {
        new (&checks[i]) CheckThread{};
        checks[i].shape = &shape;
        checks[i].start_ms = start.ms;
        checks[i].keep_going = options.keep_going;
    }
    for (int i = 0; i < workers; ++i) {
        WorkerProgress& w = worker_progress_to_run(i);
        new (&w) WorkerProgress{};
        w.stop = &stop.set;
        w.record.cpu = cpus.empty() ? -1 : cpus[static_cast<size_t>(i) % cpus.size()];
    }
    Check check{search, &stop.set, options.each_core ? cpus : std::vector<int>{}};
    LoadAround load = start.load;
    prepare_wake();
    const int started = options.each_core ? start_threads(1, each_core_work, &check)
                                          : start_threads(threads, check_work, &check, cpus, &result.bound);
    if (started < workers) {
        stop.set.store(true, std::memory_order_release);
        join_threads();
        return std::nullopt;
    }
    result.bound = result.bound || options.each_core;
    std::vector<int> all;
    for (const Core& core : machine.core_cpus)
        all.insert(all.end(), core.cpus.begin(), core.cpus.end());
    Turns turns{machine, cpus, share_of(options, records),
                options.each_core ? find_temperature_sources(all) : std::map<int, TemperatureSource>{}};
    const std::vector<int> named_by = result.bound ? cpus : std::vector<int>{};
    Told told(records);
    result.end = follow(machine, checks, records, start.ms, options, named_by, turns, told);
    result.extended = turns.extended;
    stop.set.store(true, std::memory_order_release);
    for (int i = 0; i < records; ++i)
        checks[i].turn_over.store(true, std::memory_order_release);
    join_threads();
    // What the threads found after the console's last look, as they
    // stopped: each fault the result counts has its line.
    report_new_faults(machine, checks, records, told, named_by, options.each_core);
    result.done_ms = static_cast<uint32_t>(timer_ms() - start.ms);
    sample_load_after(load);
    if (load.start.throttle_events >= 0 && load.end.throttle_events >= load.start.throttle_events)
        result.throttle_events = load.end.throttle_events - load.start.throttle_events;
    for (int i = 0; i < records; ++i)
        result.per_thread.push_back(thread_result_of(checks[i], result.bound ? cpus[static_cast<size_t>(i) % cpus.size()] : -1));
    if (options.each_core)
        judge_cores(result.per_thread, machine);
    return result;
}

std::optional<CheckResult> run_check(int threads, const Machine& machine, const std::vector<int>& cpus,
                                     const CheckOptions& options, const RunStart& start)
{
    return run_check(threads, machine, cpus, options, program_shape(), search_primes_for_worker, start);
}
