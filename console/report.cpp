/*
 * Turns the benchmark's results and state into console text: banners, checkpoint dots and lines,
 * times, rates, series summaries, the machine description, and a stability check's live status and
 * closing table. Small helpers in anonymous namespaces build the pieces, such as grouped counts,
 * MHz, CPU lists and durations, and the public report_ functions assemble and print them. Ordinary
 * results go through message(), while refusals, notes and check progress go through standard_error
 * with a Stderr kind. Two pieces of state are shared: start_ms, which report_elapsed measures
 * from, and the in-place status line, which report_check_status draws and close_status_line ends.
 * Each report that follows a status line ends it first.
 */
#include "console/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "console/output.h"
#include "console/stop.h"
#include "engine/limits.h"
#include "engine/pace.h"
#include "engine/series.h"
#include "engine/stability.h"
#include "system/build_info.h"
#include "system/timer.h"
#include "system/setting.h"
#include "system/topology.h"

// Zero until the program stores a timer_ms() reading here, and report_elapsed measures from
// whatever it holds, so it has to be set before that call.
uint32_t start_ms;

namespace {

// Only exactly 1 takes the singular, so 0 and negative counts read "0 threads".
const char* plural(int n, const char* one, const char* more)
{
    return n == 1 ? one : more;
}

// "5,297,861": a count with the thousands grouped, as the screen writes them.
std::string grouped(int64_t n)
{
    // Works on the decimal text: a comma goes before each digit with a multiple of three digits
    // after it, never straight after the sign.
    const std::string digits = std::to_string(n);
    std::string text;
    // Trace for 5297861 (7 digits): commas go before index 1 (6 left) and index 4 (3 left), giving
    // "5,297,861"; for -1234 the '-' check skips index 1 and a comma goes before index 2, giving
    // "-1,234".
    for (size_t i = 0; i < digits.size(); ++i)
        text.append(i > 0 && digits[i - 1] != '-' && (digits.size() - i) % 3 == 0 ? "," : "").push_back(digits[i]);
    return text;
}

// "3,470": MHz, rounded.
std::string mhz_text(double mhz)
{
    // Rounds to the nearest whole MHz before grouping, so 3469.6 becomes "3,470".
    return grouped(std::lround(mhz));
}

// CPUs in their order, as "0,2,1,3".
std::string list_of(const std::vector<int>& cpus)
{
    // Keeps the given order and any duplicates and does not collapse runs, unlike cpu_list_text;
    // an empty list gives "".
    std::string text;
    for (const int cpu : cpus)
        text.append(text.empty() ? "" : ",").append(std::to_string(cpu));
    return text;
}

} // namespace

// Each optional part starts as an empty string, so a missing part prints nothing. With threads 4
// and runs 3 this prints "Computing 15,000,000 Prime Numbers on 4 threads 3 times - Esc to
// quit...".
void report_banner(int threads, int runs)
{
    char on[32] = "", times[32] = "";
    if (threads > 0)
        std::snprintf(on, sizeof on, " on %d %s", threads, plural(threads, "thread", "threads"));
    // AUTO_RUNS is tested first, so an automatic series names its range rather than a count; a
    // single run adds nothing.
    if (runs == AUTO_RUNS)
        std::snprintf(times, sizeof times, " %d to %d times", AUTO_LEAST_RUNS, AUTO_MOST_RUNS);
    else if (runs > 1)
        std::snprintf(times, sizeof times, " %d times", runs);
    message("Computing 15,000,000 Prime Numbers%s%s - Esc to quit...\n", on, times);
}

void report_dot()
{
    message(".");
}

// Counts below ten get a leading space so that " 5,000,000th" lines up under "10,000,000th".
void report_line(int64_t m, int64_t prime)
{
    if (m < 10)
        message("\n %ld,000,000th Prime: %ld\n", printed(m), printed(prime));
    else
        message("\n%ld,000,000th Prime: %ld\n", printed(m), printed(prime));
}

uint32_t report_elapsed()
{
    // Unsigned 32-bit subtraction: one wrap of the timer between the two
    // readings still gives the right interval.
    const uint32_t elapsed = timer_ms() - start_ms;
    // Printing and returning the same value lets the caller reuse this interval without a second
    // timer reading that would differ.
    report_time(elapsed);
    return elapsed;
}

// Minutes are not wrapped into hours: 125,432 ms gives 125 s, so "2 Minutes, 5 Seconds, 432
// Milliseconds", and an hour reads as 60 minutes.
void report_time(uint32_t elapsed)
{
    const uint32_t seconds = elapsed / 1000;
    const uint32_t minutes = seconds / 60;
    message("\nTime taken: %ld Minutes, %ld Seconds, %ld Milliseconds\n", printed(minutes),
            printed(seconds % 60), printed(elapsed % 1000));
}

void report_rate(int threads, const Machine& m, bool bound, uint32_t fastest_ms, uint32_t slowest_ms,
                 uint64_t hundredths)
{
    // Starts from the core count (possibly "") and add joins each further remark with "; ", so the
    // parentheses below hold only what is known.
    std::string about = cores_text(m);
    const auto add = [&](const std::string& part) { about.append(about.empty() ? "" : "; ").append(part); };
    // A quota is named only when it is positive and below the thread count, that is, when it lets
    // fewer CPUs run than there are threads.
    if (m.cpu_quota > 0 && m.cpu_quota < threads) {
        char quota[64];
        std::snprintf(quota, sizeof quota, "a quota of %.3g CPUs", m.cpu_quota);
        add(quota);
    }
    if (!bound)
        add("unbound");
    // With nothing to say, no empty "()" is printed.
    if (!about.empty())
        about = " (" + about + ")";
    // Milliseconds split into seconds and three padded digits, and hundredths into two: fastest
    // 2345, slowest 2410 and hundredths 1234 give "each thread 2.345 to 2.410 seconds; 12.34 runs
    // a minute".
    message("%d %s on %d %s%s: each thread %u.%03u to %u.%03u seconds; %u.%02u runs a minute\n", threads,
            plural(threads, "thread", "threads"), m.cpus, plural(m.cpus, "CPU", "CPUs"), about.c_str(),
            fastest_ms / 1000, fastest_ms % 1000, slowest_ms / 1000, slowest_ms % 1000,
            static_cast<uint32_t>(hundredths / 100), static_cast<uint32_t>(hundredths % 100));
}

void report_wrong_prime(int thread, int64_t m, int64_t known, int64_t prime)
{
    if (thread == 0)
        message("Wrong: the %ld,000,000th prime is %ld, not %ld.\n", printed(m), printed(known), printed(prime));
    else
        message("Wrong in thread %d: the %ld,000,000th prime is %ld, not %ld.\n", thread, printed(m), printed(known),
                printed(prime));
}

void report_not_valid(int wrong)
{
    message("Not a valid result: %d of the primes reported were wrong.\n", wrong);
}

// Joins each cause that was seen with ", " in a fixed order (clock, pace, CPU share, throttling)
// and writes them as a note on standard error.
void report_slowed(const Verdict& v)
{
    std::string seen;
    const auto add = [&](const std::string& part) { seen += (seen.empty() ? "" : ", ") + part; };
    // Fractions become whole percents: 0.237 gives "24 %".
    const auto percent = [](double fraction) { return std::to_string(std::lround(fraction * 100)) + " %"; };
    // A clock that fell is named first, with the pace's figure where the
    // pace saw it too.
    if (v.by_clock)
        add("the clock fell from " + mhz_text(v.clock_from_mhz) + " to " + mhz_text(v.clock_to_mhz) + " MHz");
    // A negative slowdown means the pace gave no figure. When the clock fell and the pace did not
    // see it, the pace figure is left out so the clock stands as the cause.
    if (v.slowdown >= 0 && (!v.by_clock || v.by_pace))
        add(percent(v.slowdown) + " longer than its own steady pace");
    // A negative share means it was not measured.
    if (v.least_share >= 0)
        add("with " + percent(v.least_share) + " of a CPU");
    if (v.throttle_events > 0)
        add(std::to_string(v.throttle_events) + " thermal throttling " + plural(static_cast<int>(v.throttle_events), "event", "events"));
    standard_error(Stderr::NOTE, "primebench: this run was slowed while it ran: %s; quote a steady run\n", seen.c_str());
}

namespace {

// One decimal and a literal percent sign: 0.0345 gives "3.5 %".
std::string percent_text(double fraction)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", fraction * 100);
    return text;
}

// "S of N steady", and the interval of their mean where there are two.
std::string steady_text(const SeriesSummary& s)
{
    // The unknown count is shown only when some runs could not be judged.
    std::string text = std::to_string(s.steady) + " of " + std::to_string(s.runs) + " steady";
    if (s.unknown > 0)
        text += " (" + std::to_string(s.unknown) + " not known)";
    // Without an interval a single run says nothing more, while several runs say why no interval
    // is given.
    if (!s.interval.known)
        return text + (s.runs > 1 ? ", too few for an interval" : "");
    char mean[48];
    // A rate series holds its mean in runs a minute; a timed one holds it in milliseconds and
    // shows seconds, so a mean of 12345 and a relative width of 0.012 give "their mean 12.345 s
    // +/- 1.2 % (95 %)".
    if (s.rate)
        std::snprintf(mean, sizeof mean, "%.2f", s.interval.mean);
    else
        std::snprintf(mean, sizeof mean, "%.3f s", s.interval.mean / 1000);
    return text + ", their mean " + mean + " +/- " + percent_text(s.interval.relative()) + " (95 %)";
}

// Why an automatic series stopped; nothing for one that ran as many runs
// as asked, or that Esc ended.
std::string stop_text(const SeriesSummary& s)
{
    // Prefix shared by every stop reason, for example "stopped after 7 runs: ".
    const std::string after = "stopped after " + std::to_string(s.runs) + " " + plural(s.runs, "run", "runs") + ": ";
    // Any end not listed here returns "", and report_summary then adds no stop line.
    switch (s.end) {
    case SeriesEnd::PRECISE:
        return after + std::to_string(s.steady) + " steady within " + percent_text(s.interval.relative());
    case SeriesEnd::UNSETTLED:
        // With fewer than two steady runs there is no spread between them to quote, so the reason
        // names the count instead.
        if (s.steady < 2)
            return after + std::to_string(s.steady) + " steady, too few to pin its time down; this machine is busy, "
                                                      "compare with care";
        return after + "the steady runs are " + percent_text(s.steady_apart) +
               " apart; this machine's speed drifts, compare with care";
    case SeriesEnd::WRONG:
        return after + "a prime was wrong, and no run of this machine can be trusted";
    case SeriesEnd::STOPPED:
        return after + stop_request_name() + " asked it to stop";
    default:
        return "";
    }
}

} // namespace

// Builds one text from the figures, the steady count, the stop reason and any cold start, then
// prints it in a single message call.
void report_summary(const SeriesSummary& s)
{
    char figures[160];
    // A rate series shows runs a minute and its own apart figure, and a timed series shows
    // seconds; both apart fractions are printed as percents.
    if (s.rate)
        std::snprintf(figures, sizeof figures, "best %.2f, median %.2f, worst %.2f runs a minute (%.1f %% apart)",
                      s.best_rate, s.median_rate, s.worst_rate, s.apart_rate * 100);
    else
        std::snprintf(figures, sizeof figures, "best %.3f s, median %.3f s, worst %.3f s (%.1f %% apart)",
                      s.best_ms / 1000, s.median_ms / 1000, s.worst_ms / 1000, s.apart * 100);
    std::string text = std::to_string(s.runs) + " " + plural(s.runs, "run", "runs") + ": " + figures + "; " + steady_text(s);
    // The stop reason goes on a line of its own, and only for the ends that stop_text names.
    if (const std::string stop = stop_text(s); !stop.empty())
        text += "\n" + stop;
    // Only a positive cold-start fraction is reported.
    if (s.cold_start > 0)
        text += "\nthe first run was " + percent_text(s.cold_start) + " slower than the steady runs after it: a cold start";
    // After Esc the summary follows the dots, and "Exiting..." follows it;
    // after a request to stop in a run, the dots, and nothing.
    const bool after_esc = s.end == SeriesEnd::CUT_SHORT;
    // A cut inside a run leaves the cursor after the dots, hence the leading newline. After Esc
    // the trailing newline is left out because report_exiting starts with its own.
    message("%s%s%s", s.cut_in_a_run ? "\n" : "", text.c_str(), after_esc ? "" : "\n");
}

void report_prompt()
{
    // No newline, so the key pressed answers on the same line.
    message("Any key exits...");
}

void report_exiting()
{
    message("\nExiting...");
}

namespace {

std::string or_unknown(const std::string& text)
{
    // Turns a missing value into the word "unknown".
    return text.empty() ? "unknown" : text;
}

// "system: Debian GNU/Linux 12 (bookworm), kernel 6.1.0-18-amd64", Wine's after.
std::string system_line(const Setting& s)
{
    // An empty system name gives "unknown" whatever the version, but the kernel is still added
    // after it when known.
    std::string text = s.system.empty() ? "unknown" : s.system + (s.version.empty() ? "" : " " + s.version);
    if (!s.kernel.empty())
        text += ", kernel " + s.kernel;
    return s.wine.empty() ? text : text + ", under Wine " + s.wine;
}

std::string virtualization_line(const Setting& s)
{
    // The hypervisor bit has three states: negative when it could not be read, zero for none, and
    // positive to name the hypervisor or "unknown".
    std::string text = s.hypervisor_bit < 0 ? "CPUID cannot tell"
                       : s.hypervisor_bit == 0 ? "CPUID says none"
                                               : "CPUID's hypervisor " + or_unknown(s.hypervisor);
    return s.virtual_machine.empty() ? text : text + "; the system says " + s.virtual_machine;
}

// The clock measured here, and what the system states for that CPU.
std::string measured_clock_line(const CoreClock& clock, const Setting& s)
{
    // A negative spread marks that no probe ran, as against a probe whose readings were rejected.
    if (!clock.known())
        return clock.spread < 0 ? "not measured (no probe for this processor)"
                                : "unknown (the probe's readings disagreed or were not a clock)";
    std::string text = mhz_text(clock.mhz) + " MHz measured";
    if (clock.cpu >= 0)
        text += " on CPU " + std::to_string(clock.cpu);
    // A stated figure of zero or below means the system gave none, and the parentheses are left
    // out.
    const double stated = stated_mhz_of(s, clock.cpu);
    return stated > 0 ? text + " (the system states " + mhz_text(stated) + ")" : text;
}

std::string clock_line(const Setting& s)
{
    std::string text;
    // One entry per clock policy, joined with "; ". The CPU list is added only when there are
    // several policies to tell apart.
    for (const ClockPolicy& p : s.clock_policies) {
        text += (text.empty() ? "" : "; ") + or_unknown(p.driver) + ", " + or_unknown(p.governor);
        if (!p.preference.empty())
            text += ", " + p.preference;
        // Both limits are in kHz and are divided down to whole MHz without grouping: 3500000 of
        // 4200000 gives "up to 3500 of 4200 MHz".
        if (p.max_khz > 0 && p.hardware_max_khz > 0)
            text += ", up to " + std::to_string(p.max_khz / 1000) + " of " + std::to_string(p.hardware_max_khz / 1000) +
                    " MHz";
        if (s.clock_policies.size() > 1)
            text += " (CPUs " + list_of(p.cpus) + ")";
    }
    if (text.empty())
        text = "not stated (the host or the firmware holds it)";
    // Boost has three states, and a negative value means unknown, which prints nothing.
    if (s.boost >= 0)
        text += s.boost ? "; boost on" : "; boost off";
    return s.platform_profile.empty() ? text : text + "; profile " + s.platform_profile;
}

std::string mitigations_line(const Setting& s)
{
    if (s.vulnerabilities.empty())
        return "not stated";
    // The total entry count comes first, then a count for each state from vulnerability_states.
    // The separator turns from ": " to ", " after the first, so 12 entries in two states with
    // counts 9 and 3 give "12 listed: 9 <state>, 3 <state>".
    std::string text = std::to_string(s.vulnerabilities.size()) + " listed";
    const char* separator = ": ";
    for (const auto& [state, count] : vulnerability_states(s)) {
        text.append(separator).append(std::to_string(count)).append(" ").append(state);
        separator = ", ";
    }
    return text;
}

std::string memory_line(const Setting& s)
{
    char memory[32] = "unknown";
    // Bytes are divided by 2^30: 17179869184 gives "16.0 GiB". A value of zero or below keeps
    // "unknown".
    if (s.memory_bytes > 0)
        std::snprintf(memory, sizeof memory, "%.1f GiB", static_cast<double>(s.memory_bytes) / (1 << 30));
    // on_battery has three states: 1 on battery, 0 on AC, and any other value unknown.
    const char* power = s.on_battery == 1 ? "on battery" : s.on_battery == 0 ? "on AC" : "power unknown";
    return std::string(memory) + ", " + power + (s.power_scheme.empty() ? "" : ", scheme " + s.power_scheme);
}

} // namespace

void report_machine(const Machine& m, const std::string& cpu_name, const Setting& setting, const CoreClock& clock)
{
    // The CPU numbers appear in parentheses after the count only when the list is non-empty.
    const std::string numbers = cpu_list_text(m.cpu_numbers);
    std::string cores = m.cores < 0 ? "unknown" : std::to_string(m.cores);
    const auto each = [](size_t n) { return std::to_string(n) + (n == 1 ? " CPU" : " CPUs"); };
    // Named kinds take precedence, each with its core and CPU counts. Otherwise, when every core
    // has as many CPUs as the first, one "N CPUs each" is added; uneven cores or none add nothing.
    if (!m.kinds.empty()) {
        for (size_t i = 0; i < m.kinds.size(); ++i)
            cores.append(i ? ", " : ": ")
                .append(std::to_string(m.kinds[i].cores) + " " + m.kinds[i].name + " (" + each(m.kinds[i].cpus) + ")");
    } else if (!m.core_cpus.empty() &&
               std::all_of(m.core_cpus.begin(), m.core_cpus.end(),
                           [&](const Core& c) { return c.cpus.size() == m.core_cpus[0].cpus.size(); })) {
        cores.append(", ").append(each(m.core_cpus[0].cpus.size())).append(" each");
    }
    char quota[64] = "none";
    if (m.cpu_quota > 0)
        std::snprintf(quota, sizeof quota, "%.3g CPUs", m.cpu_quota);
    // An empty placement means the threads are not bound. Otherwise it shows both placements the
    // program uses: all threads, and one thread a core.
    const std::vector<int> all = placement_all(m), one_a_core = placement_cores(m);
    const std::string placement = all.empty() ? "unbound"
                                              : "threads on " + list_of(all) + ", one a core on " + list_of(one_a_core);
    message("CPU:       %s\nCPUs:      %d%s%s%s\ncores:     %s\nCPU quota: %s\nplacement: %s\n", cpu_name.c_str(), m.cpus,
            numbers.empty() ? "" : " (", numbers.c_str(), numbers.empty() ? "" : ")", cores.c_str(), quota,
            placement.c_str());
    message("system:    %s\nvirtual:   %s\nclock:     %s\npolicy:    %s\nSMT:       %s; microcode %s\nmitigations: %s\n"
            "memory:    %s\n",
            system_line(setting).c_str(), virtualization_line(setting).c_str(),
            measured_clock_line(clock, setting).c_str(), clock_line(setting).c_str(),
            or_unknown(setting.smt).c_str(), or_unknown(setting.microcode).c_str(), mitigations_line(setting).c_str(),
            memory_line(setting).c_str());
    // Cautions from setting_cautions are joined with "; " and printed only when there is at least
    // one.
    std::string cautions;
    for (const std::string& caution : setting_cautions(setting))
        cautions += (cautions.empty() ? "" : "; ") + caution;
    if (!cautions.empty())
        message("This setting keeps the processor from its full speed: %s.\n", cautions.c_str());
}

// Negative cores means unknown and gives "", which report_rate then leaves out. Each kind follows
// the total: 14 cores with kinds of 6 and 8 give "14 cores: 6 <name>, 8 <name>".
std::string cores_text(const Machine& m)
{
    if (m.cores < 0)
        return "";
    std::string text = std::to_string(m.cores) + (m.cores == 1 ? " core" : " cores");
    for (size_t i = 0; i < m.kinds.size(); ++i)
        text += (i ? ", " : ": ") + std::to_string(m.kinds[i].cores) + " " + m.kinds[i].name;
    return text;
}

// Collapses each run of ascending consecutive numbers and keeps the given order without sorting.
// [0,1,2,3,8,10,11] gives "0-3,8,10-11", a pair gives "10-11", [3,2] gives "3,2" and an empty list
// gives "".
std::string cpu_list_text(const std::vector<int>& cpus)
{
    std::string text;
    for (size_t i = 0; i < cpus.size();) {
        size_t j = i;
        // j advances while the next number is one more, so [i, j] is the longest consecutive run
        // starting at i.
        while (j + 1 < cpus.size() && cpus[j + 1] == cpus[j] + 1)
            ++j;
        if (!text.empty())
            text += ',';
        text += std::to_string(cpus[i]);
        if (j > i)
            text.append("-").append(std::to_string(cpus[j]));
        i = j + 1;
    }
    return text;
}

void report_version()
{
    message("primebench %s\nbuilt by %s for %s, %s\n", PRIMEBENCH_VERSION, compiler_description().c_str(),
            target_description(), build_type());
}

// Refusals go to standard error as FAILURE and point to --help.
void report_refused(const std::string& why)
{
    standard_error(Stderr::FAILURE, "primebench: %s; see 'primebench --help'\n", why.c_str());
}

void report_cores_unknown()
{
    standard_error(Stderr::FAILURE, "primebench: this system does not tell this machine's cores: use --threads all, "
                                    "or a number; see 'primebench --help'\n");
}

void report_threads_refused(int threads, const char* why)
{
    standard_error(Stderr::FAILURE, "primebench: cannot start %d threads: %s\n", threads, why);
}

namespace {

// "2 h 0 min", "30 min 5 s", "20 s": how long a check ran or is to run.
std::string duration_text(int64_t ms)
{
    // Truncates to whole seconds and drops the seconds once past an hour: 7,205,000 ms gives "2 h
    // 0 min", 1,805,000 gives "30 min 5 s" and 999 gives "0 s".
    const int64_t s = ms / 1000;
    if (s >= 3600)
        return std::to_string(s / 3600) + " h " + std::to_string(s / 60 % 60) + " min";
    if (s >= 60)
        return std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s";
    return std::to_string(s) + " s";
}

// The CPUs of the core that `cpu` is of, "1,3"; "" where the system does
// not tell.
std::string core_of(const Machine& m, int cpu)
{
    // Returns the first core whose CPU list holds cpu; a CPU in no listed core gives "".
    for (const Core& core : m.core_cpus)
        if (std::find(core.cpus.begin(), core.cpus.end(), cpu) != core.cpus.end())
            return list_of(core.cpus);
    return "";
}

// A core named by its CPUs, or by the CPU alone where the system does not
// tell its cores.
std::string core_or_cpu(const Machine& m, int cpu)
{
    const std::string core = core_of(m, cpu);
    return core.empty() ? std::to_string(cpu) : core;
}

// "CPUs 2,3" or "CPU 4": a core's CPUs.
std::string cpus_text(const std::string& core)
{
    // A list with no comma is a single CPU, so the singular word is used.
    return (core.find(',') == std::string::npos ? "CPU " : "CPUs ") + core;
}

// A CPU, with its core named by its CPUs where the system tells them:
// "CPU 1 (core: CPUs 1,3)"; an unbound thread's, where it ran.
std::string cpu_text(const Machine& m, int cpu, bool unbound)
{
    // A negative cpu means it is not known where the thread ran.
    if (cpu < 0)
        return unbound ? "an unknown CPU (unbound)" : "an unknown CPU";
    // "unbound" comes first and the core follows after "; ": "CPU 1 (unbound; core: CPUs 1,3)".
    std::string about = unbound ? "unbound" : "";
    if (const std::string core = core_of(m, cpu); !core.empty())
        about += (about.empty() ? "core: " : "; core: ") + cpus_text(core);
    const std::string text = "CPU " + std::to_string(cpu);
    return about.empty() ? text : text + " (" + about + ")";
}

// The status line as it stands on a terminal, its length, and when any
// status line was last written.
bool status_open = false;
// The length last drawn in place, so that a shorter rewrite can blank the rest of the old text
// with spaces.
size_t status_length = 0;
// Compared with unsigned subtraction against timer_ms(), so one wrap of the timer still gives the
// right gap.
uint32_t status_written_ms = 0;
// False until the first write, so the first status line is never held back, whatever the timer
// reads.
bool status_written = false;

// Ends a status line that a terminal shows in place, before another line.
void close_status_line()
{
    // Only a line drawn in place with "\r" needs ending; lines written to a file already end in
    // "\n". Resetting the length keeps the next status line from padding against old text.
    if (status_open)
        standard_error(Stderr::STATUS, "\n");
    status_open = false;
    status_length = 0;
}

// A status line in its parts, so that a terminal too narrow for all of it
// is given what matters most: the counts, then the times, then the
// program's name, then the clock.
struct StatusParts {
    // Each part carries its own separators, so simple concatenation gives the whole line.
    std::string what, times, counts, clock;
};

// The whole line, or on a terminal `columns` wide the most of it that leaves
// the last column free: a line that reaches it wraps, and each rewrite in
// place would then begin a new row.
std::string fitted(const StatusParts& p, int columns)
{
    // Tries the candidates from fullest to barest and returns the first that is strictly shorter
    // than columns. A columns value of zero or below means no limit, so the full line is returned.
    const std::string name = "primebench: ";
    for (const std::string& line : {name + p.what + p.times + p.counts + p.clock, name + p.what + p.times + p.counts,
                                    p.what + p.times + p.counts, p.what + p.counts})
        if (columns <= 0 || line.size() < static_cast<size_t>(columns))
            return line;
    // Nothing fits, so the counts line is cut to columns - 1 characters, which keeps the last
    // column free.
    return (p.what + p.counts).substr(0, static_cast<size_t>(columns) - 1);
}

} // namespace

void report_check_status(const Machine& m, const CheckStatus& s, bool now)
{
    const bool terminal = standard_error_is_terminal();
    const uint32_t at = timer_ms();
    // A terminal is redrawn at most once a second; other output waits the configured interval.
    const uint32_t every = terminal ? 1000 : check_status_interval_ms();
    // now bypasses the wait, so a start or a reported fault shows at once.
    if (!now && status_written && at - status_written_ms < every)
        return;
    status_written = true;
    status_written_ms = at;
    // The time still to go is rounded up to a whole second before duration_text truncates it, and
    // clamped at zero. With 60000 asked and 59500 done, 1499 gives "1 s", not "0 s".
    StatusParts parts{"checking on " + std::to_string(s.threads) + " " + plural(s.threads, "thread", "threads") + ": ",
                      duration_text(s.done_ms) + " done, " +
                          duration_text(std::max<int64_t>(0, s.asked_ms - s.done_ms + 999)) + " to go; ",
                      std::to_string(s.runs) + " " + plural(s.runs, "run", "runs") + ", " +
                          (s.wrong == 0 ? "no wrong prime" : grouped(s.wrong) + " wrong"),
                      ""};
    // Each core in turn: the core under way, and how many are done.
    if (s.cores > 0) {
        const std::string core = core_or_cpu(m, s.core_cpu);
        parts.what = "checking each core in turn: " +
                     (s.core < 0 ? (s.cores_done == 0 ? std::string("starting, ")
                                                      : std::to_string(s.cores_done) + " of " + std::to_string(s.cores) +
                                                            " cores done, ")
                                 : "core " + std::to_string(s.core + 1) + " of " + std::to_string(s.cores) + " (" +
                                       cpus_text(core) + "), ");
        parts.times = (s.core < 0 ? "" : duration_text(s.turn_ms) + " of its " + duration_text(s.share_ms) + ", ") +
                      duration_text(s.done_ms) + " in all; ";
    }
    // The clock is shown only when measured, as one figure when the lowest and highest agree and
    // as a range otherwise.
    if (s.lowest_mhz > 0)
        parts.clock = s.lowest_mhz == s.highest_mhz ? "; clock " + mhz_text(s.lowest_mhz) + " MHz"
                                                    : "; clock " + mhz_text(s.lowest_mhz) + " to " +
                                                          mhz_text(s.highest_mhz) + " MHz";
    // Not a terminal: every update is a complete line with nothing cut off, since nothing is
    // redrawn.
    if (!terminal) {
        standard_error(Stderr::STATUS, "%s\n", fitted(parts, 0).c_str());
        return;
    }
    // In place: what is left of a longer line before it is blanked.
    std::string text = fitted(parts, standard_error_columns());
    const size_t length = text.size();
    // Pads with as many spaces as the old line was longer, so "\r" and this text fully cover it.
    text.append(status_length > length ? status_length - length : 0, ' ');
    standard_error(Stderr::STATUS, "\r%s", text.c_str());
    status_open = true;
    // The unpadded length is stored, since the padding is blank either way.
    status_length = length;
}

void report_wrong_checkpoint(const Machine& m, int thread, int cpu, const WrongPrime& w)
{
    // Ends any status line drawn in place so this report starts on a row of its own.
    // report_table_changed and report_check_end do the same.
    close_status_line();
    const std::string in_thread = thread > 0 ? " in thread " + std::to_string(thread) : "";
    // A negative cpu marks an unbound thread: the CPU recorded with the wrong prime is named
    // instead, with "unbound".
    standard_error(Stderr::STATUS,
                   "primebench: a wrong prime%s on %s, %s into the check, at checkpoint %d of its run %d "
                   "(the %sth prime): %s expected, %s computed\n",
                   in_thread.c_str(), cpu_text(m, cpu < 0 ? w.cpu : cpu, cpu < 0).c_str(), duration_text(w.at_ms).c_str(),
                   w.checkpoint, w.run, grouped(w.count).c_str(), grouped(w.expected).c_str(),
                   grouped(w.computed).c_str());
}

void report_table_changed(const Machine& m, int thread, int cpu, int run)
{
    close_status_line();
    const std::string by = thread > 0 ? "thread " + std::to_string(thread) : std::string("the thread");
    standard_error(Stderr::STATUS,
                   "primebench: the table of base primes changed, as %s on %s found it before its run %d: "
                   "every answer after it rests on it\n",
                   by.c_str(), cpu_text(m, cpu, cpu < 0).c_str(), run);
}

namespace {

std::string cell(double value, const char* format)
{
    // A negative value means the figure is missing and prints "-"; format takes a single double.
    char text[32] = "-";
    if (value >= 0)
        std::snprintf(text, sizeof text, format, value);
    return text;
}

// A row a thread, its CPU and its core's CPUs first.
void thread_rows(const CheckResult& r, const Machine& m)
{
    message("thread  CPU  core     runs  best (s)  median (s)  clock (MHz)  cycles a division  CPU share  wrong\n");
    for (size_t i = 0; i < r.per_thread.size(); ++i) {
        const CheckThreadResult& t = r.per_thread[i];
        // The core column shows "-" when the CPU is unknown or belongs to no listed core.
        const std::string core = t.cpu < 0 || core_of(m, t.cpu).empty() ? "-" : core_of(m, t.cpu);
        // Threads are numbered from 1, and the share fraction is printed as a whole percent.
        message("%6d  %3s  %-7s %5d  %8s  %10s  %11s  %17s  %9s  %5s\n", static_cast<int>(i + 1),
                t.cpu < 0 ? "-" : std::to_string(t.cpu).c_str(), core.c_str(), t.runs,
                cell(t.best_ms / 1000.0, "%.3f").c_str(), cell(t.median_ms / 1000.0, "%.3f").c_str(),
                t.mhz > 0 ? mhz_text(t.mhz).c_str() : "-", cell(t.cycles_per_division, "%.2f").c_str(),
                cell(t.cpu_share * 100, "%.0f %%").c_str(), grouped(t.wrong).c_str());
    }
}

// A row a core, in the order it was tested, its kind where the machine has
// kinds, its temperature, and a mark where it stands out; under them, why
// each that stands out does, and each that lost its CPU.
void core_rows(const CheckResult& r, const Machine& m)
{
    const bool kinds = !m.kinds.empty();
    message("core  CPUs     %sruns  best (s)  median (s)  clock (MHz)  cycles a division  CPU share  wrong  temp (C)\n",
            kinds ? "kind          " : "");
    std::vector<std::string> notes;
    for (size_t i = 0; i < r.per_thread.size(); ++i) {
        const CheckThreadResult& t = r.per_thread[i];
        const std::string core = core_or_cpu(m, t.cpu);
        // The kind is padded or cut to 14 characters to match the width of the "kind" header.
        const std::string kind = kinds ? (kind_of(m, t.cpu) + "              ").substr(0, 14) : "";
        // An untested core gets a short row and no note.
        if (!t.tested) {
            message("%4d  %-8s %s  not tested: it could not be bound\n", static_cast<int>(i + 1), core.c_str(),
                    kind.c_str());
            continue;
        }
        // A cell is starred only when the core stands out and that fraction reaches STANDS_OUT.
        // The star follows the best time or the clock.
        const bool slower = t.stands_out && t.slower_by >= STANDS_OUT, lower = t.stands_out && t.clock_lower_by >= STANDS_OUT;
        message("%4d  %-8s %s%4d  %8s%s %10s  %11s%s %17s  %9s  %5s  %8s\n", static_cast<int>(i + 1), core.c_str(),
                kind.c_str(), t.runs, cell(t.best_ms / 1000.0, "%.3f").c_str(), slower ? "*" : " ",
                cell(t.median_ms / 1000.0, "%.3f").c_str(), t.mhz > 0 ? mhz_text(t.mhz).c_str() : "-", lower ? "*" : " ",
                cell(t.cycles_per_division, "%.2f").c_str(), cell(t.cpu_share * 100, "%.0f %%").c_str(),
                grouped(t.wrong).c_str(), cell(t.temperature_c, "%.0f").c_str());
        std::string why;
        if (slower)
            why = "its best run " + percent_text(t.slower_by) + " slower";
        if (lower)
            why += (why.empty() ? "its clock " : ", its clock ") + percent_text(t.clock_lower_by) + " lower";
        // Notes are gathered and printed after the table so the rows stay together.
        if (!why.empty())
            notes.push_back("Core " + std::to_string(i + 1) + " (" + cpus_text(core) + ") stands out: " + why +
                            " than the median of the other" + (kinds ? " " + kind_of(m, t.cpu) : "") + " cores.");
        // The share is printed as a whole percent: 0.42 gives "42 %".
        if (t.lost_cpu)
            notes.push_back("Core " + std::to_string(i + 1) + " (" + cpus_text(core) + ") had " +
                            std::to_string(std::lround(t.cpu_share * 100)) +
                            " % of its CPU: another program took the rest, and its times say nothing of the core.");
    }
    for (const std::string& note : notes)
        message("%s\n", note.c_str());
}

} // namespace

void report_check_end(const CheckResult& r, const Machine& m)
{
    close_status_line();
    if (r.each_core)
        core_rows(r, m);
    else
        thread_rows(r, m);
    // Total wrong primes, each distinct CPU where one went wrong, and each thread's CPU (possibly
    // -1) whose table changed.
    std::vector<int> wrong_cpus, changed_cpus;
    int64_t wrong = 0;
    for (const CheckThreadResult& t : r.per_thread) {
        wrong += t.wrong;
        // Where it went wrong: its CPU, or for an unbound thread where it ran.
        const int cpu = t.cpu >= 0 ? t.cpu : t.wrong_primes.empty() ? -1 : t.wrong_primes.front().cpu;
        // Each CPU is listed once however many of its threads went wrong.
        if (t.wrong > 0 && std::find(wrong_cpus.begin(), wrong_cpus.end(), cpu) == wrong_cpus.end())
            wrong_cpus.push_back(cpu);
        if (t.table_wrong)
            changed_cpus.push_back(t.cpu);
    }
    // The throttle count has three states: negative means not stated, zero means "none", and a
    // positive count is grouped.
    message("Thermal throttling events during the check: %s\n",
            r.throttle_events < 0 ? "not stated by this system" : r.throttle_events == 0 ? "none"
                                                                   : grouped(r.throttle_events).c_str());
    // Joins with ", " and puts " and " before the last: three CPUs give "CPU 1, CPU 4 and CPU 6",
    // each with its core.
    const auto where = [&](const std::vector<int>& cpus) {
        std::string text;
        for (size_t i = 0; i < cpus.size(); ++i)
            text += (i == 0 ? "" : i + 1 == cpus.size() ? " and " : ", ") + cpu_text(m, cpus[i], !r.bound);
        return text;
    };
    const int runs = r.runs();
    const std::string count = " (" + std::to_string(runs) + " " + plural(runs, "run", "runs") + ")";
    // Distinct bound CPUs of tested threads, used for the CPU and core counts; an unbound check
    // counts threads instead.
    std::vector<int> distinct;
    for (const CheckThreadResult& t : r.per_thread)
        if (t.cpu >= 0 && t.tested && std::find(distinct.begin(), distinct.end(), t.cpu) == distinct.end())
            distinct.push_back(t.cpu);
    const int threads = static_cast<int>(r.per_thread.size());
    const int cpus = static_cast<int>(distinct.size());
    const std::string machine = r.each_core ? std::to_string(cpus) + " " + plural(cpus, "core", "cores") + ", each in turn"
                                : r.bound   ? std::to_string(cpus) + " " + plural(cpus, "CPU", "CPUs")
                                            : std::to_string(threads) + " " + plural(threads, "thread", "threads");
    std::string verdict;
    // A changed table is named first, then wrong results. The clean verdict is used only when
    // there is neither.
    if (!changed_cpus.empty())
        verdict = "The table of base primes changed on " + where(changed_cpus) + ": no answer after it can be trusted.";
    if (wrong > 0)
        verdict += (verdict.empty() ? "" : " ") + std::string("Wrong results on ") + where(wrong_cpus) + ": " +
                   grouped(wrong) + " wrong " + plural(static_cast<int>(std::min<int64_t>(wrong, 2)), "prime", "primes") +
                   " in " + duration_text(r.done_ms) + count + ".";
    if (verdict.empty())
        verdict = "No wrong result in " + duration_text(r.done_ms) + " on " + machine + count + ".";
    // An early end names Esc or the stop request together with the time asked. Only a check that
    // ran to its end can report that it ran longer than asked.
    if (r.end == CheckResult::ESC || r.end == CheckResult::SIGNAL)
        verdict += " Ended by " + std::string(r.end == CheckResult::ESC ? "Esc" : stop_request_name()) + " before its " +
                   duration_text(r.asked_ms) + ".";
    // Each core in turn runs a whole run a core at least.
    else if (r.extended)
        verdict += " Each core ran a whole run at least: " + duration_text(r.done_ms) + ", not the " +
                   duration_text(r.asked_ms) + " asked.";
    message("%s\n", verdict.c_str());
}
