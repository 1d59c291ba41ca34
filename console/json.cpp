/*
 * Turns one run, a series of runs, a check, or the machine alone into a single JSON text by
 * driving a JsonWriter through nested objects and arrays, with keys in a fixed order. Each public
 * builder opens a top-level block object carrying its schema number, then calls the shared field
 * writers: machine_fields for the program and the machine, run_fields (which calls thread_fields
 * and setting_fields) for a run, and setting_fields for the system's setting. Every key is
 * followed by exactly one value. A value the system did not state or could not measure becomes
 * null: figure() does this for negatives, stated() for empty text and flag() for a negative flag.
 * Each container is closed by its own end() before the text is taken.
 */
#include "console/json.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/series.h"
#include "engine/stability.h"
#include "system/build_info.h"
#include "system/machine.h"
#include "system/setting.h"
#include "system/topology.h"

namespace {

// ISO 8601 in UTC. Not strftime(): the static programs would carry its
// locale machinery, for digits only.
std::string utc_text(std::time_t when)
{
    // The buffer starts empty, so when gmtime() returns null the result is empty text rather than
    // stray bytes. 80 characters leaves ample room for the 20-character form.
    char text[80] = "";
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets; tm_mon 0 is printed as 01.
    if (const std::tm* utc = std::gmtime(&when))
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc->tm_year + 1900, utc->tm_mon + 1,
                      utc->tm_mday, utc->tm_hour, utc->tm_min, utc->tm_sec);
    return text;
}

// How a run ended, by RunResult::End; what slowed it, by Cause.
const char* const END_NAMES[] = {"completed", "esc", "candidate_limit", "signal"};
// Indexed by the cause's integer value, so the names must follow the enumerators' order.
// run_fields writes null for Cause::NONE itself and never reads the null slot.
const char* const CAUSE_NAMES[] = {nullptr, "share", "clock", "both"};

// The program's and the machine's fields.
void machine_fields(JsonWriter& w, const About& a)
{
    // The program object is inline, on one line. Its name is fixed and the rest comes from About.
    // end() closes it before the CPU fields continue in the enclosing block.
    w.key("program").object(JsonWriter::INLINE);
    w.key("name").string("primebench").key("version").string(a.version).key("compiler").string(a.compiler);
    w.key("target").string(a.target).key("build_type").string(a.build_type).end();
    w.key("cpu").string(a.cpu);
    w.key("cpus").number(a.machine.cpus);
    // figure() writes null for a negative count. The same negative core count also makes kinds
    // null just below.
    w.key("cores").figure(static_cast<int64_t>(a.machine.cores));
    // Each kind with its cores and CPUs; null where the cores are unknown.
    w.key("kinds");
    if (a.machine.cores < 0) {
        w.null();
    } else {
        w.array(JsonWriter::INLINE);
        for (const CoreKind& kind : a.machine.kinds) {
            w.object(JsonWriter::INLINE).key("name").string(kind.name);
            w.key("cores").number(kind.cores).key("cpus").number(kind.cpus).end();
        }
        w.end();
    }
    // Two decimals, or null where the quota is negative.
    w.key("cpu_quota").figure(a.machine.cpu_quota, 2);
    w.key("host").string(a.host);
}

// One thread's inline object inside its run's per_thread array. A wrap() before a key starts that
// member on a new line, aligned just after the object's opening brace, so the long arrays do not
// all share one line.
void thread_fields(JsonWriter& w, const ThreadResult& t, const Machine& machine)
{
    w.object(JsonWriter::INLINE);
    w.key("elapsed_ms").figure(t.elapsed_ms).key("millionth_primes").numbers(t.primes);
    w.key("cpu_share").figure(t.cpu_share, 3).key("cpu").figure(static_cast<int64_t>(t.cpu)).key("kind");
    // kind_of is asked only for a known CPU. A negative cpu, or empty text from kind_of, gives
    // null.
    const std::string kind = t.cpu < 0 ? "" : kind_of(machine, t.cpu);
    if (kind.empty())
        w.null();
    else
        w.string(kind);
    w.wrap().key("checkpoint_ms").numbers(t.checkpoint_ms);
    w.wrap().key("checkpoint_cpu").array(JsonWriter::INLINE);
    for (const int64_t cpu : t.checkpoint_cpu)
        w.figure(cpu);
    w.end();
    w.wrap().key("steady_ms").numbers(t.steady_ms);
    // Its clock before its start and after its last checkpoint, what the
    // probes took, and what the clock says of its work.
    w.wrap().key("clock_mhz").array(JsonWriter::INLINE).figure(t.clock_start.mhz, 1).figure(t.clock_end.mhz, 1).end();
    // Each clock field is a two-element array: the probe before the start, then the one after the
    // last checkpoint. A probe's CPU is null where negative.
    w.key("clock_cpu").array(JsonWriter::INLINE).figure(static_cast<int64_t>(t.clock_start.cpu));
    w.figure(static_cast<int64_t>(t.clock_end.cpu)).end();
    w.key("clock_spread").array(JsonWriter::INLINE).figure(t.clock_start.spread, 4).figure(t.clock_end.spread, 4).end();
    // Uses number() rather than figure(), so a probe's cost is always written as a number and
    // never becomes null.
    w.key("probe_ms").array(JsonWriter::INLINE).number(t.clock_start.cost_ms, 3).number(t.clock_end.cost_ms, 3).end();
    w.key("cycles_per_division").figure(t.course.cycles_per_division, 3);
    w.wrap().key("checkpoint_clock_mhz").array(JsonWriter::INLINE);
    // Each checkpoint's clock rounded to whole MHz; figure() makes a negative value null.
    for (const double mhz : t.course.checkpoint_mhz)
        w.figure(mhz, 0);
    // The first end() closes checkpoint_clock_mhz, the second the thread's object.
    w.end().end();
}

// The clock measured on the CPU it ran on, and what the system states for it.
void measured_clock_fields(JsonWriter& w, const CoreClock& clock, const Setting& setting)
{
    // One inline object. stated_mhz_of looks up what the setting states for the same CPU the clock
    // was measured on, and a negative answer is written as null.
    w.key("measured_clock").object(JsonWriter::INLINE).key("mhz").figure(clock.mhz, 1);
    w.key("cpu").figure(static_cast<int64_t>(clock.cpu)).key("spread").figure(clock.spread, 4);
    w.key("probe_ms").number(clock.cost_ms, 3).key("stated_mhz").figure(stated_mhz_of(setting, clock.cpu), 1).end();
}

// A run's fields, from its start on.
// Text that is null where the system did not state it.
JsonWriter& stated(JsonWriter& w, const std::string& text)
{
    // Empty text stands for "not stated", so an empty item is written as null rather than as a
    // quoted empty string. Both branches return the writer so calls can chain.
    return text.empty() ? w.null() : w.string(text);
}

JsonWriter& flag(JsonWriter& w, int value)
{
    // A three-state flag: a negative value gives null, 1 gives true, and 0 or any other
    // non-negative value gives false.
    return value < 0 ? w.null() : w.boolean(value == 1);
}

// The machine's setting, each item null where the system does not state it.
void setting_fields(JsonWriter& w, const Setting& s)
{
    // A block object, one member per line. Each item goes through stated() or flag(), so what the
    // system left unsaid reads as null rather than as empty text or false.
    w.key("setting").object(JsonWriter::BLOCK);
    stated(w.key("system"), s.system);
    stated(w.key("version"), s.version);
    stated(w.key("kernel"), s.kernel);
    stated(w.key("wine"), s.wine);
    flag(w.key("hypervisor_bit"), s.hypervisor_bit);
    stated(w.key("hypervisor"), s.hypervisor);
    stated(w.key("virtual_machine"), s.virtual_machine);
    w.key("clock");
    // No clock policies at all gives null rather than an empty array.
    if (s.clock_policies.empty()) {
        w.null();
    } else {
        w.array(JsonWriter::BLOCK);
        for (const ClockPolicy& p : s.clock_policies) {
            // Each policy's CPU list is copied into int64_t values for numbers(). Its frequency
            // limits are null where negative.
            w.object(JsonWriter::INLINE).key("cpus").numbers({p.cpus.begin(), p.cpus.end()});
            stated(w.key("driver"), p.driver);
            stated(w.key("governor"), p.governor);
            stated(w.key("preference"), p.preference);
            w.key("max_khz").figure(p.max_khz).key("hardware_max_khz").figure(p.hardware_max_khz).end();
        }
        w.end();
    }
    flag(w.key("boost"), s.boost);
    stated(w.key("platform_profile"), s.platform_profile);
    flag(w.key("on_battery"), s.on_battery);
    stated(w.key("power_scheme"), s.power_scheme);
    stated(w.key("smt"), s.smt);
    stated(w.key("microcode"), s.microcode);
    w.key("vulnerabilities");
    // Both members come from the same list, so an empty list makes both null, written back to
    // back.
    if (s.vulnerabilities.empty()) {
        w.null().key("vulnerability_states").null();
    } else {
        w.object(JsonWriter::BLOCK);
        for (const Vulnerability& v : s.vulnerabilities)
            w.key(v.name).string(v.state);
        // The block of names closes first; then each state is written with the number of
        // vulnerabilities that vulnerability_states counts for it.
        w.end().key("vulnerability_states").object(JsonWriter::INLINE);
        for (const auto& [state, count] : vulnerability_states(s))
            w.key(state).number(count);
        w.end();
    }
    w.key("memory_bytes").figure(s.memory_bytes);
    // Unlike the items above, cautions is always an array, empty where setting_cautions finds
    // none.
    w.key("cautions").array(JsonWriter::INLINE);
    for (const std::string& caution : setting_cautions(s))
        w.string(caution);
    // Closes cautions, then the setting object.
    w.end().end();
}

// Writes a run's members into an object the caller has already opened. The same fields therefore
// fill result_json's top level and each element of series_json's runs.
void run_fields(JsonWriter& w, const RunResult& r, const Machine& machine)
{
    const Verdict& v = r.verdict;
    w.key("start_utc").string(utc_text(r.started));
    // A positive thread count marks a rate run. Zero marks the single run, which still reports one
    // thread.
    w.key("mode").string(r.threads > 0 ? "rate" : "single");
    w.key("threads").number(r.threads > 0 ? r.threads : 1);
    // END_NAMES is indexed by RunResult::End, so its names must keep that enumeration's order.
    w.key("ended").string(END_NAMES[r.end]);
    w.key("elapsed_ms").number(r.elapsed_ms);
    w.key("runs_a_minute");
    // Written only for a completed rate run. rate_hundredths holds the rate times 100, so 1234 is
    // written as 12.34.
    if (r.threads > 0 && r.completed())
        w.number(static_cast<double>(r.rate_hundredths) / 100, 2);
    else
        w.null();
    w.key("bound").boolean(r.bound);
    w.key("valid").boolean(r.valid());
    w.key("steady");
    // Steadiness has three states: UNKNOWN is null, and only STEADY is true.
    if (v.steady == Steadiness::UNKNOWN)
        w.null();
    else
        w.boolean(v.steady == Steadiness::STEADY);
    w.key("slowdown").figure(v.slowdown, 4);
    w.key("other_load").figure(v.other_load, 2);
    w.key("load_average").figure(r.load_average, 2);
    w.key("steal_ms").figure(v.steal_ms);
    w.key("throttle_events").figure(v.throttle_events);
    w.key("swapped_pages").figure(v.swapped_pages);
    w.key("cause");
    if (v.cause == Cause::NONE)
        w.null();
    else
        w.string(CAUSE_NAMES[static_cast<int>(v.cause)]);
    w.key("probe_ms").number(r.probe_ms, 3);
    // One thread_fields object per thread, in per_thread order, each on its own line of the block.
    w.key("per_thread").array(JsonWriter::BLOCK);
    for (const ThreadResult& t : r.per_thread)
        thread_fields(w, t, machine);
    w.end();
    setting_fields(w, r.setting);
}

} // namespace

// Collects the build's and the host's descriptions in About's member order, with a copy of the
// machine. Every JSON builder below takes the result.
About about_this_program(const Machine& machine)
{
    return {PRIMEBENCH_VERSION, compiler_description(), target_description(), build_type(), cpu_name(), host_name(),
            machine};
}

std::string result_json(const About& about, const RunResult& result)
{
    JsonWriter w;
    // Unlike machine_json, there is no mode key. The run's fields sit directly in the top-level
    // object, after the machine's.
    w.object(JsonWriter::BLOCK).key("schema").number(1);
    machine_fields(w, about);
    run_fields(w, result, about.machine);
    // end() closes the top-level object before text() is taken, so the text is complete.
    return w.end().text();
}

std::string machine_json(const About& about, const Setting& setting, const CoreClock& clock)
{
    JsonWriter w;
    w.object(JsonWriter::BLOCK).key("schema").number(1).key("mode").string("machine");
    machine_fields(w, about);
    w.key("placement");
    // An empty all list makes the whole placement null. The cores list is only written alongside
    // it.
    const std::vector<int> all = placement_all(about.machine), cores = placement_cores(about.machine);
    if (all.empty()) {
        w.null();
    } else {
        w.object(JsonWriter::INLINE).key("all").numbers({all.begin(), all.end()});
        w.key("cores").numbers({cores.begin(), cores.end()}).end();
    }
    measured_clock_fields(w, clock, setting);
    setting_fields(w, setting);
    return w.end().text();
}

namespace {

// STOPPED is written as "signal", the same name a run's end uses for it. Any value not listed
// falls to "counted".
const char* stop_name(SeriesEnd end)
{
    switch (end) {
    case SeriesEnd::PRECISE:
        return "precise";
    case SeriesEnd::UNSETTLED:
        return "unsettled";
    case SeriesEnd::CUT_SHORT:
        return "cut_short";
    case SeriesEnd::WRONG:
        return "wrong";
    case SeriesEnd::STOPPED:
        return "signal";
    default:
        return "counted";
    }
}

} // namespace

// Each run is its own block object in runs, filled by run_fields just as a single result is. The
// summary follows as one inline object whose long lines wrap.
std::string series_json(const About& about, const std::vector<RunResult>& runs, const SeriesSummary& s)
{
    JsonWriter w;
    w.object(JsonWriter::BLOCK).key("schema").number(2);
    machine_fields(w, about);
    w.key("runs").array(JsonWriter::BLOCK);
    for (const RunResult& run : runs) {
        w.object(JsonWriter::BLOCK);
        run_fields(w, run, about.machine);
        w.end();
    }
    w.end();
    // Nothing to sum up where no run completed.
    const auto figure = [&](double value, int decimals) -> JsonWriter& {
        return s.runs > 0 ? w.number(value, decimals) : w.null();
    };
    w.key("summary").object(JsonWriter::INLINE).key("runs").number(s.runs);
    w.key("best_ms");
    figure(s.best_ms, 0).key("median_ms");
    figure(s.median_ms, 1).key("worst_ms");
    figure(s.worst_ms, 0).key("apart");
    figure(s.apart, 4);
    w.wrap().key("steady").number(s.steady).key("unknown").number(s.unknown);
    // The rate figures appear only for a rate series. The median gets three decimals; best and
    // worst get two.
    if (s.rate) {
        w.key("best_runs_a_minute");
        figure(s.best_rate, 2).key("median_runs_a_minute");
        figure(s.median_rate, 3).key("worst_runs_a_minute");
        figure(s.worst_rate, 2).key("apart_runs_a_minute");
        figure(s.apart_rate, 4);
    }
    // Of the steady runs: their best, and the 95 % interval of their mean.
    const auto interval = [&](int decimals) -> JsonWriter& {
        if (!s.interval.known)
            return w.null();
        return w.array(JsonWriter::INLINE)
            .number(s.interval.mean - s.interval.half, decimals)
            .number(s.interval.mean + s.interval.half, decimals)
            .end();
    };
    // Here JsonWriter::figure is used, so steady_best is null only when negative, even with no
    // completed run.
    w.wrap().key("steady_best_ms").figure(s.steady_best_ms, 0);
    if (s.rate) {
        w.key("steady_best_runs_a_minute").figure(s.steady_best_rate, 2).key("interval_runs_a_minute");
        interval(3);
    } else {
        w.key("interval_ms");
        interval(1);
    }
    w.wrap().key("wanted");
    // The AUTO_RUNS value is written as the string "auto" rather than as its number.
    if (s.wanted == AUTO_RUNS)
        w.string("auto");
    else
        w.number(s.wanted);
    // A cold_start of zero or less is turned into -1 so that figure() writes null.
    w.key("stopped").string(stop_name(s.end)).key("cold_start").figure(s.cold_start > 0 ? s.cold_start : -1, 4);
    // The first end() closes the summary, the second the top-level object.
    return w.end().end().text();
}

// Built without run_fields: the check's own fields, then one inline object per thread, then the
// setting.
std::string check_json(const About& about, const CheckResult& c)
{
    // Indexed by the check's end value, so these names must keep that order.
    static const char* const ENDS[] = {"deadline", "esc", "signal", "wrong"};
    JsonWriter w;
    w.object(JsonWriter::BLOCK).key("schema").number(3);
    machine_fields(w, about);
    w.key("start_utc").string(utc_text(c.started));
    w.key("mode").string("check");
    w.key("threads").number(static_cast<int64_t>(c.per_thread.size()));
    w.key("bound").boolean(c.bound);
    w.key("asked_ms").number(c.asked_ms).key("done_ms").number(c.done_ms);
    w.key("ended").string(ENDS[c.end]);
    w.key("keep_going").boolean(c.keep_going).key("each_core").boolean(c.each_core).key("extended").boolean(c.extended);
    w.key("runs").number(c.runs()).key("wrong").number(c.wrong()).key("valid").boolean(c.valid());
    w.key("throttle_events").figure(c.throttle_events);
    w.key("per_thread").array(JsonWriter::BLOCK);
    for (const CheckThreadResult& t : c.per_thread) {
        w.object(JsonWriter::INLINE).key("cpu").figure(static_cast<int64_t>(t.cpu)).key("core");
        // Searches every core's CPU list for this thread's CPU. If several list it, the last match
        // is kept; if none does, the core is null.
        std::vector<int64_t> core;
        for (const Core& each : about.machine.core_cpus)
            if (std::find(each.cpus.begin(), each.cpus.end(), t.cpu) != each.cpus.end())
                core.assign(each.cpus.begin(), each.cpus.end());
        if (core.empty())
            w.null();
        else
            w.numbers(core);
        w.key("kind");
        stated(w, t.cpu < 0 ? "" : kind_of(about.machine, t.cpu));
        w.key("runs").number(t.runs).key("best_ms").figure(t.best_ms).key("median_ms").figure(t.median_ms, 1);
        w.key("clock_mhz").figure(t.mhz, 1).key("clock_range_mhz").array(JsonWriter::INLINE);
        w.figure(t.lowest_mhz, 1).figure(t.highest_mhz, 1).end();
        w.key("cycles_per_division").figure(t.cycles_per_division, 3).key("cpu_share").figure(t.cpu_share, 3);
        w.key("table_changed").boolean(t.table_wrong).key("wrong").number(t.wrong);
        w.wrap().key("ran_on").numbers({t.ran_on.begin(), t.ran_on.end()});
        // Each core in turn's: whether it was tested, its temperature, and
        // how it stands beside the other cores of its kind.
        w.key("tested").boolean(t.tested).key("temperature_c").figure(t.temperature_c, 1).key("temperature_of");
        // temperature_of indexes OF. A negative temperature means none was read, and then both the
        // temperature and its source are null.
        static const char* const OF[] = {"core", "ccd", "package", "zone"};
        stated(w, t.temperature_c < 0 ? "" : OF[static_cast<int>(t.temperature_of)]);
        // Writes a ratio at four decimals only where that comparison was made, null otherwise. A
        // negative ratio is kept, unlike with figure().
        const auto compared = [&](bool known, double value) -> JsonWriter& { return known ? w.number(value, 4) : w.null(); };
        w.key("slower_by");
        compared(t.compared, t.slower_by).key("clock_lower_by");
        compared(t.clock_compared, t.clock_lower_by);
        w.key("stands_out").boolean(t.stands_out).key("lost_cpu").boolean(t.lost_cpu);
        w.wrap().key("run_ms").numbers({t.run_ms.begin(), t.run_ms.end()});
        w.wrap().key("wrong_primes").array(JsonWriter::INLINE);
        // Each wrong prime is one inline object recording when, in which run and at which
        // checkpoint it was found, the expected and computed values, and the CPU.
        for (const WrongPrime& p : t.wrong_primes) {
            w.object(JsonWriter::INLINE).key("at_ms").number(p.at_ms).key("run").number(p.run);
            w.key("checkpoint").number(p.checkpoint).key("count").number(p.count);
            w.key("expected").number(p.expected).key("computed").number(p.computed);
            w.key("cpu").figure(static_cast<int64_t>(p.cpu)).end();
        }
        // Closes wrong_primes, then the thread's object.
        w.end().end();
    }
    w.end();
    setting_fields(w, c.setting);
    return w.end().text();
}
