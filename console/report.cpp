#include "console/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "console/output.h"
#include "console/stop.h"
#include "engine/pace.h"
#include "engine/series.h"
#include "system/build_info.h"
#include "system/timer.h"
#include "system/setting.h"
#include "system/topology.h"

uint32_t start_ms;

namespace {

const char* plural(int n, const char* one, const char* more)
{
    return n == 1 ? one : more;
}

// "3,470": MHz with the thousands grouped, as the screen writes counts.
std::string mhz_text(double mhz)
{
    const std::string digits = std::to_string(std::lround(mhz));
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i)
        text.append(i > 0 && (digits.size() - i) % 3 == 0 ? "," : "").push_back(digits[i]);
    return text;
}

// CPUs in their order, as "0,2,1,3".
std::string list_of(const std::vector<int>& cpus)
{
    std::string text;
    for (const int cpu : cpus)
        text.append(text.empty() ? "" : ",").append(std::to_string(cpu));
    return text;
}

} // namespace

void report_banner(int threads, int runs)
{
    char on[32] = "", times[32] = "";
    if (threads > 0)
        std::snprintf(on, sizeof on, " on %d %s", threads, plural(threads, "thread", "threads"));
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
    report_time(elapsed);
    return elapsed;
}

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
    std::string about = cores_text(m);
    const auto add = [&](const std::string& part) { about.append(about.empty() ? "" : "; ").append(part); };
    if (m.cpu_quota > 0 && m.cpu_quota < threads) {
        char quota[64];
        std::snprintf(quota, sizeof quota, "a quota of %.3g CPUs", m.cpu_quota);
        add(quota);
    }
    if (!bound)
        add("unbound");
    if (!about.empty())
        about = " (" + about + ")";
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

void report_slowed(const Verdict& v)
{
    std::string seen;
    const auto add = [&](const std::string& part) { seen += (seen.empty() ? "" : ", ") + part; };
    const auto percent = [](double fraction) { return std::to_string(std::lround(fraction * 100)) + " %"; };
    // A clock that fell is named first, with the pace's figure where the
    // pace saw it too.
    if (v.by_clock)
        add("the clock fell from " + mhz_text(v.clock_from_mhz) + " to " + mhz_text(v.clock_to_mhz) + " MHz");
    if (v.slowdown >= 0 && (!v.by_clock || v.by_pace))
        add(percent(v.slowdown) + " longer than its own steady pace");
    if (v.least_share >= 0)
        add("with " + percent(v.least_share) + " of a CPU");
    if (v.throttle_events > 0)
        add(std::to_string(v.throttle_events) + " thermal throttling " + plural(static_cast<int>(v.throttle_events), "event", "events"));
    standard_error(Stderr::NOTE, "primebench: this run was slowed while it ran: %s; quote a steady run\n", seen.c_str());
}

namespace {

std::string percent_text(double fraction)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", fraction * 100);
    return text;
}

// "S of N steady", and the interval of their mean where there are two.
std::string steady_text(const SeriesSummary& s)
{
    std::string text = std::to_string(s.steady) + " of " + std::to_string(s.runs) + " steady";
    if (s.unknown > 0)
        text += " (" + std::to_string(s.unknown) + " not known)";
    if (!s.interval.known)
        return text + (s.runs > 1 ? ", too few for an interval" : "");
    char mean[48];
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
    const std::string after = "stopped after " + std::to_string(s.runs) + " " + plural(s.runs, "run", "runs") + ": ";
    switch (s.end) {
    case SeriesEnd::PRECISE:
        return after + std::to_string(s.steady) + " steady within " + percent_text(s.interval.relative());
    case SeriesEnd::UNSETTLED:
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

void report_summary(const SeriesSummary& s)
{
    char figures[160];
    if (s.rate)
        std::snprintf(figures, sizeof figures, "best %.2f, median %.2f, worst %.2f runs a minute (%.1f %% apart)",
                      s.best_rate, s.median_rate, s.worst_rate, s.apart_rate * 100);
    else
        std::snprintf(figures, sizeof figures, "best %.3f s, median %.3f s, worst %.3f s (%.1f %% apart)",
                      s.best_ms / 1000, s.median_ms / 1000, s.worst_ms / 1000, s.apart * 100);
    std::string text = std::to_string(s.runs) + " " + plural(s.runs, "run", "runs") + ": " + figures + "; " + steady_text(s);
    if (const std::string stop = stop_text(s); !stop.empty())
        text += "\n" + stop;
    if (s.cold_start > 0)
        text += "\nthe first run was " + percent_text(s.cold_start) + " slower than the steady runs after it: a cold start";
    // After Esc the summary follows the dots, and "Exiting..." follows it;
    // after a request to stop in a run, the dots, and nothing.
    const bool after_esc = s.end == SeriesEnd::CUT_SHORT;
    message("%s%s%s", s.cut_in_a_run ? "\n" : "", text.c_str(), after_esc ? "" : "\n");
}

void report_prompt()
{
    message("Any key exits...");
}

void report_exiting()
{
    message("\nExiting...");
}

namespace {

std::string or_unknown(const std::string& text)
{
    return text.empty() ? "unknown" : text;
}

// "system: Debian GNU/Linux 12 (bookworm), kernel 6.1.0-18-amd64", Wine's after.
std::string system_line(const Setting& s)
{
    std::string text = s.system.empty() ? "unknown" : s.system + (s.version.empty() ? "" : " " + s.version);
    if (!s.kernel.empty())
        text += ", kernel " + s.kernel;
    return s.wine.empty() ? text : text + ", under Wine " + s.wine;
}

std::string virtualization_line(const Setting& s)
{
    std::string text = s.hypervisor_bit < 0 ? "CPUID cannot tell"
                       : s.hypervisor_bit == 0 ? "CPUID says none"
                                               : "CPUID's hypervisor " + or_unknown(s.hypervisor);
    return s.virtual_machine.empty() ? text : text + "; the system says " + s.virtual_machine;
}

// The clock measured here, and what the system states for that CPU.
std::string measured_clock_line(const CoreClock& clock, const Setting& s)
{
    if (!clock.known())
        return clock.spread < 0 ? "not measured (no probe for this processor)"
                                : "unknown (the probe's readings disagreed or were not a clock)";
    std::string text = mhz_text(clock.mhz) + " MHz measured";
    if (clock.cpu >= 0)
        text += " on CPU " + std::to_string(clock.cpu);
    const double stated = stated_mhz_of(s, clock.cpu);
    return stated > 0 ? text + " (the system states " + mhz_text(stated) + ")" : text;
}

std::string clock_line(const Setting& s)
{
    std::string text;
    for (const ClockPolicy& p : s.clock_policies) {
        text += (text.empty() ? "" : "; ") + or_unknown(p.driver) + ", " + or_unknown(p.governor);
        if (!p.preference.empty())
            text += ", " + p.preference;
        if (p.max_khz > 0 && p.hardware_max_khz > 0)
            text += ", up to " + std::to_string(p.max_khz / 1000) + " of " + std::to_string(p.hardware_max_khz / 1000) +
                    " MHz";
        if (s.clock_policies.size() > 1)
            text += " (CPUs " + list_of(p.cpus) + ")";
    }
    if (text.empty())
        text = "not stated (the host or the firmware holds it)";
    if (s.boost >= 0)
        text += s.boost ? "; boost on" : "; boost off";
    return s.platform_profile.empty() ? text : text + "; profile " + s.platform_profile;
}

std::string mitigations_line(const Setting& s)
{
    if (s.vulnerabilities.empty())
        return "not stated";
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
    if (s.memory_bytes > 0)
        std::snprintf(memory, sizeof memory, "%.1f GiB", static_cast<double>(s.memory_bytes) / (1 << 30));
    const char* power = s.on_battery == 1 ? "on battery" : s.on_battery == 0 ? "on AC" : "power unknown";
    return std::string(memory) + ", " + power + (s.power_scheme.empty() ? "" : ", scheme " + s.power_scheme);
}

} // namespace

void report_machine(const Machine& m, const std::string& cpu_name, const Setting& setting, const CoreClock& clock)
{
    const std::string numbers = cpu_list_text(m.cpu_numbers);
    std::string cores = m.cores < 0 ? "unknown" : std::to_string(m.cores);
    const auto each = [](size_t n) { return std::to_string(n) + (n == 1 ? " CPU" : " CPUs"); };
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
    std::string cautions;
    for (const std::string& caution : setting_cautions(setting))
        cautions += (cautions.empty() ? "" : "; ") + caution;
    if (!cautions.empty())
        message("This setting keeps the processor from its full speed: %s.\n", cautions.c_str());
}

std::string cores_text(const Machine& m)
{
    if (m.cores < 0)
        return "";
    std::string text = std::to_string(m.cores) + (m.cores == 1 ? " core" : " cores");
    for (size_t i = 0; i < m.kinds.size(); ++i)
        text += (i ? ", " : ": ") + std::to_string(m.kinds[i].cores) + " " + m.kinds[i].name;
    return text;
}

std::string cpu_list_text(const std::vector<int>& cpus)
{
    std::string text;
    for (size_t i = 0; i < cpus.size();) {
        size_t j = i;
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
