/*
 * Builds a Machine from each platform's raw topology: Linux sibling lists and kind hints,
 * FreeBSD's topology XML, plain counts with performance levels, and Windows processor records.
 * Most builders sort the allowed CPUs, group them into cores and hand the cores and per-core kinds
 * to set_cores. set_cores ranks the distinct kinds fastest first and gives each core the index of
 * its kind. The placement functions read the cores back in that kind order. Also parses kernel CPU
 * lists and cgroup CPU quotas.
 */
#include "system/topology.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "system/arm_cores.h"
#include "system/text.h"

namespace {

// Speed only orders distinct kinds; a repeated name keeps its first speed.
struct KindOf {
    std::string name;
    double speed; // the higher, the faster
};

// The machine's cores and their kinds, from each core's CPUs and kind.
void set_cores(Machine& m, std::vector<Core> cores, const std::vector<KindOf>& kinds)
{
    std::vector<KindOf> distinct;
    for (const KindOf& k : kinds)
        if (std::none_of(distinct.begin(), distinct.end(), [&](const KindOf& d) { return d.name == k.name; }))
            distinct.push_back(k);
    // stable_sort keeps first-seen order among equal speeds. For example, A(1), B(2), A(1) give B,
    // then A.
    std::stable_sort(distinct.begin(), distinct.end(), [](const KindOf& a, const KindOf& b) { return a.speed > b.speed; });
    m.cores = static_cast<int>(cores.size());
    // Kinds are recorded only when there are two or more and every core has one. Otherwise m.kinds
    // stays empty and no core's kind is set here.
    if (distinct.size() > 1 && kinds.size() == cores.size()) {
        for (const KindOf& d : distinct)
            m.kinds.push_back({d.name, 0, 0});
        for (size_t i = 0; i < cores.size(); ++i) {
            const auto at = std::find_if(m.kinds.begin(), m.kinds.end(), [&](const CoreKind& k) { return k.name == kinds[i].name; });
            // A core's kind is its index in m.kinds, fastest first, which cores_by_speed sorts on.
            cores[i].kind = static_cast<int>(at - m.kinds.begin());
            ++at->cores;
            at->cpus += static_cast<int>(cores[i].cpus.size());
        }
    }
    m.core_cpus = std::move(cores);
}

// A CPU's number at the front of `text`, taken off it; -1 where there is
// none, or one beyond any machine's (a list "0-1000000000" is no list).
int cpu_at(std::string_view& text)
{
    const int64_t n = take_number(text);
    // The cap keeps a range from expanding into a huge vector; take_number's -1 also stays -1.
    return n < (1 << 20) ? static_cast<int>(n) : -1;
}

} // namespace

std::vector<int> parse_cpu_list(std::string_view text)
{
    // Trailing newline, space or NUL bytes are dropped before parsing.
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\0'))
        text.remove_suffix(1);
    std::vector<int> cpus;
    while (!text.empty()) {
        const int first = cpu_at(text);
        int last = first;
        if (!text.empty() && text[0] == '-') {
            text.remove_prefix(1);
            last = cpu_at(text);
        }
        // Any malformed piece voids the whole list: "0-3,8" gives 0,1,2,3,8, but "3-1" or "0;1"
        // give none.
        if (first < 0 || last < first || (!text.empty() && text[0] != ','))
            return {};
        for (int cpu = first; cpu <= last; ++cpu)
            cpus.push_back(cpu);
        // This skips the comma; a trailing comma just ends the loop.
        if (!text.empty())
            text.remove_prefix(1);
    }
    return cpus;
}

Machine machine_from_linux(const LinuxFiles& f)
{
    Machine m;
    m.cpu_numbers = f.allowed;
    std::sort(m.cpu_numbers.begin(), m.cpu_numbers.end());
    // cpus is at least 1 even when no CPU is allowed.
    m.cpus = std::max<int>(1, static_cast<int>(m.cpu_numbers.size()));
    const std::set<int> allowed(m.cpu_numbers.begin(), m.cpu_numbers.end());
    // Both lists must be non-empty to mark hybrid cores; a malformed list parses empty and turns
    // this off.
    const std::set<int> performance = [&] { const auto l = parse_cpu_list(f.performance_cpus); return std::set<int>(l.begin(), l.end()); }();
    const std::set<int> efficiency = [&] { const auto l = parse_cpu_list(f.efficiency_cpus); return std::set<int>(l.begin(), l.end()); }();
    const std::map<int, std::string> parts = arm_core_names(f.cpuinfo);
    std::vector<Core> cores;
    std::vector<KindOf> kinds;
    std::set<int> placed;
    for (const int cpu : m.cpu_numbers) {
        if (placed.count(cpu))
            continue;
        const auto siblings = f.siblings.find(cpu);
        // One missing or unusable sibling list abandons core detection: only the CPU numbers and
        // count are filled in.
        if (siblings == f.siblings.end() || parse_cpu_list(siblings->second).empty())
            return m; // a CPU whose core is not told: the cores are unknown
        Core core;
        // Only allowed siblings not yet placed join, so a CPU named by two lists lands in one core
        // only.
        for (const int sibling : parse_cpu_list(siblings->second))
            if (allowed.count(sibling) && placed.insert(sibling).second)
                core.cpus.push_back(sibling);
        // The CPU itself joins even when its sibling list leaves it out.
        if (!std::count(core.cpus.begin(), core.cpus.end(), cpu))
            core.cpus.insert(core.cpus.begin(), cpu), placed.insert(cpu);
        std::sort(core.cpus.begin(), core.cpus.end());
        // Its kind: the hybrid x86's, or the ARM core's name or capacity.
        const auto capacity = f.capacity.find(cpu);
        // atof gives 0 for unparsable text, which counts as no capacity.
        const double speed = capacity != f.capacity.end() ? std::atof(capacity->second.c_str()) : 0;
        // The order of preference is the hybrid lists, then the named ARM part, then a positive
        // capacity. A core given no kind makes kinds shorter than cores, so set_cores records no
        // kinds at all.
        if (!performance.empty() && !efficiency.empty()) {
            if (performance.count(cpu) || efficiency.count(cpu))
                kinds.push_back(performance.count(cpu) ? KindOf{"performance", 2} : KindOf{"efficiency", 1});
        } else if (parts.count(cpu)) {
            kinds.push_back({parts.at(cpu), speed});
        } else if (speed > 0) {
            // The name is the capacity text up to its first blank or newline, e.g. "capacity
            // 1024".
            kinds.push_back({"capacity " + capacity->second.substr(0, capacity->second.find_first_of("\n ")), speed});
        }
        cores.push_back(std::move(core));
    }
    set_cores(m, std::move(cores), kinds);
    return m;
}

double quota_from_cpu_max(std::string_view cpu_max)
{
    if (cpu_max.starts_with("max"))
        return -1;
    const int64_t quota = take_number(cpu_max);
    // cpu.max holds "QUOTA PERIOD": "150000 100000" gives 1.5. A leading "max" means no limit and
    // gives -1.
    if (quota <= 0 || cpu_max.empty() || cpu_max[0] != ' ')
        return -1;
    cpu_max.remove_prefix(1);
    const int64_t period = take_number(cpu_max);
    return period > 0 ? static_cast<double>(quota) / period : -1;
}

double quota_from_cfs(std::string_view quota_us, std::string_view period_us)
{
    const int64_t quota = take_number(quota_us), period = take_number(period_us);
    // A quota of "-1" starts with no digit, so take_number gives -1 and the result is -1 too.
    return quota > 0 && period > 0 ? static_cast<double>(quota) / period : -1;
}

Machine machine_from_freebsd(std::string_view spec, const std::vector<int>& allowed)
{
    Machine m;
    m.cpu_numbers = allowed;
    std::sort(m.cpu_numbers.begin(), m.cpu_numbers.end());
    m.cpus = std::max<int>(1, static_cast<int>(m.cpu_numbers.size()));
    // Without <groups>, the CPUs are counted but not grouped into cores.
    if (spec.find("<groups>") == std::string_view::npos)
        return m;
    const std::set<int> wanted(m.cpu_numbers.begin(), m.cpu_numbers.end());
    std::vector<Core> cores;
    std::set<int> placed;
    // Each group up to its first "</group>": a leaf's own CPUs and flags.
    for (size_t at = spec.find("<group"); at != std::string_view::npos; at = spec.find("<group", at + 1)) {
        // Each group is cut at the next </group>, or keeps the rest when there is none. It is then
        // cut at its first nested <group>, leaving only its own header and CPU list.
        std::string_view group = spec.substr(at, spec.find("</group>", at) - at);
        group = group.substr(0, group.find("<group", 1));
        // Only groups flagged THREAD or SMT become cores.
        if (group.find("name=\"THREAD\"") == std::string_view::npos && group.find("name=\"SMT\"") == std::string_view::npos)
            continue;
        const size_t open = group.find("<cpu ");
        if (open == std::string_view::npos)
            continue;
        // The CPU list is the text between <cpu ...> and the next tag, e.g. "2, 3".
        std::string_view list = group.substr(group.find('>', open) + 1);
        list = list.substr(0, list.find('<'));
        Core core;
        while (!list.empty()) {
            const int cpu = cpu_at(list);
            if (cpu >= 0 && wanted.count(cpu) && placed.insert(cpu).second)
                core.cpus.push_back(cpu);
            // Separators such as commas and blanks are stepped over one character at a time.
            if (cpu < 0)
                list.remove_prefix(1);
        }
        if (!core.cpus.empty())
            cores.push_back(core);
    }
    // Allowed CPUs that no such group claims become single-CPU cores. All cores are then ordered
    // by their first CPU.
    for (const int cpu : m.cpu_numbers)
        if (!placed.count(cpu))
            cores.push_back({{cpu}, 0});
    std::sort(cores.begin(), cores.end(), [](const Core& a, const Core& b) { return a.cpus[0] < b.cpus[0]; });
    // No kinds are given here, so m.kinds stays empty.
    set_cores(m, std::move(cores), {});
    return m;
}

Machine machine_from_counts(int physical, int logical, const std::vector<PerfLevel>& levels)
{
    Machine m;
    m.cpus = std::max(1, logical);
    // -1 marks an unknown core count.
    m.cores = physical > 0 ? physical : -1;
    // Kinds come only with two or more levels and a known core count. Names are lowercased:
    // "Performance" becomes "performance".
    if (levels.size() > 1 && m.cores > 0)
        for (const PerfLevel& level : levels) {
            std::string name = level.name;
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            m.kinds.push_back({name, level.physical, level.logical});
        }
    return m;
}

Machine machine_from_windows(const std::vector<ProcessorCore>& records, const std::vector<int>& group_sizes,
                             const std::vector<int>& allowed)
{
    Machine m;
    m.cpu_numbers = allowed;
    std::sort(m.cpu_numbers.begin(), m.cpu_numbers.end());
    m.cpus = std::max<int>(1, static_cast<int>(m.cpu_numbers.size()));
    const std::set<int> wanted(m.cpu_numbers.begin(), m.cpu_numbers.end());
    // Prefix sums give flat numbering: with group sizes 64 and 32, bit 5 of group 1 is CPU 69.
    std::vector<int> first_of_group{0};
    for (const int size : group_sizes)
        first_of_group.push_back(first_of_group.back() + size);
    std::set<int> classes;
    for (const ProcessorCore& r : records)
        classes.insert(r.efficiency_class);
    std::vector<Core> cores;
    std::vector<KindOf> kinds;
    for (const ProcessorCore& r : records) {
        Core core;
        // Bits past 63 and groups outside group_sizes are ignored; only allowed CPUs join.
        for (const auto& [group, mask] : r.group_masks)
            for (int bit = 0; bit < 64 && group >= 0 && static_cast<size_t>(group) < group_sizes.size(); ++bit)
                if (mask >> bit & 1 && wanted.count(first_of_group[static_cast<size_t>(group)] + bit))
                    core.cpus.push_back(first_of_group[static_cast<size_t>(group)] + bit);
        if (core.cpus.empty())
            continue;
        cores.push_back(core);
        // With exactly two classes, the higher is "performance" and the lower "efficiency";
        // otherwise each kind is "class N". The class is also the speed, so higher classes rank
        // first.
        const bool two = classes.size() == 2;
        const bool fastest = r.efficiency_class == *classes.rbegin();
        kinds.push_back({two ? (fastest ? "performance" : "efficiency") : "class " + std::to_string(r.efficiency_class),
                         static_cast<double>(r.efficiency_class)});
    }
    // No record matched an allowed CPU, so the counts stand without cores.
    if (cores.empty())
        return m;
    set_cores(m, std::move(cores), kinds);
    return m;
}

namespace {

// The cores, fastest kind first, each kind's in the order of their CPUs.
std::vector<const Core*> cores_by_speed(const Machine& m)
{
    std::vector<const Core*> cores;
    for (const Core& c : m.core_cpus)
        cores.push_back(&c);
    // A stable sort on the kind index keeps each kind's cores in the order they were built.
    std::stable_sort(cores.begin(), cores.end(), [](const Core* a, const Core* b) { return a->kind < b->kind; });
    return cores;
}

} // namespace

std::vector<int> placement_all(const Machine& m)
{
    std::vector<int> cpus;
    const std::vector<const Core*> cores = cores_by_speed(m);
    // This places round-robin by thread index: every core's first CPU, then every core's second,
    // until a pass places none. For example, cores {0,4} and {1,5} give 0,1,4,5.
    for (size_t thread = 0, placed = 1; placed; ++thread) {
        placed = 0;
        for (const Core* c : cores)
            if (thread < c->cpus.size())
                cpus.push_back(c->cpus[thread]), ++placed;
    }
    return cpus;
}

std::vector<int> placement_cores(const Machine& m)
{
    std::vector<int> cpus;
    // Takes the first listed CPU of each core, fastest kind first.
    for (const Core* c : cores_by_speed(m))
        cpus.push_back(c->cpus.front());
    return cpus;
}

std::string kind_of(const Machine& m, int cpu)
{
    // Answers "" where no kinds were recorded or where no core holds the CPU.
    for (const Core& c : m.core_cpus)
        if (!m.kinds.empty() && std::find(c.cpus.begin(), c.cpus.end(), cpu) != c.cpus.end())
            return m.kinds[static_cast<size_t>(c.kind)].name;
    return "";
}
