// The topology from the files of real machines: what each system writes,
// and what the program makes of it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/report.h"
#include "system/topology.h"

namespace {

// A core's CPUs as the kernel lists them, for each of `cores` of `per_core`
// CPUs numbered as x86 Linux numbers hardware threads: 0..cores-1 first,
// their second threads after.
std::map<int, std::string> smt_siblings(int cores)
{
    std::map<int, std::string> s;
    for (int c = 0; c < cores; ++c)
        s[c] = s[c + cores] = std::to_string(c) + "," + std::to_string(c + cores) + "\n";
    return s;
}

// An ARM board's /proc/cpuinfo: each CPU's implementer and part.
std::string cpuinfo_of(const std::vector<const char*>& parts)
{
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text.append("processor\t: ")
            .append(std::to_string(i))
            .append("\nBogoMIPS\t: 48.00\nCPU implementer\t: 0x41\nCPU architecture: 8\nCPU variant\t: 0x0\nCPU part\t: ")
            .append(parts[i])
            .append("\nCPU revision\t: 4\n\n");
    return text;
}

// The machine, its cores and where a rate run's threads go: "threads"
// every CPU once, distinct cores first, "cores" one a core.
std::string summary(const Machine& m)
{
    std::string text = std::to_string(m.cpus) + " CPUs, " + (m.cores < 0 ? "cores unknown" : cores_text(m));
    for (const Core& c : m.core_cpus)
        text += " [" + cpu_list_text(c.cpus) + (m.kinds.empty() ? "" : " " + m.kinds[c.kind].name) + "]";
    const auto list = [](const std::vector<int>& cpus) {
        std::string l;
        for (const int cpu : cpus)
            l.append(l.empty() ? "" : ",").append(std::to_string(cpu));
        return l;
    };
    if (!m.core_cpus.empty())
        text += "; threads " + list(placement_all(m)) + "; cores " + list(placement_cores(m));
    return text;
}

TEST(Topology, FromLinuxFiles)
{
    LinuxFiles hybrid; // a 6+8 hybrid: each performance core's two threads side by side
    for (int cpu = 0; cpu < 20; ++cpu) {
        hybrid.allowed.push_back(cpu);
        hybrid.siblings[cpu] = cpu < 12 ? std::to_string(cpu & ~1) + "-" + std::to_string(cpu | 1) : std::to_string(cpu);
    }
    hybrid.performance_cpus = "0-11\n";
    hybrid.efficiency_cpus = "12-19\n";
    LinuxFiles board; // big.LITTLE: four Cortex-A53 and two Cortex-A72
    board.allowed = {0, 1, 2, 3, 4, 5};
    for (int cpu = 0; cpu < 6; ++cpu) {
        board.siblings[cpu] = std::to_string(cpu) + "\n";
        board.capacity[cpu] = cpu < 4 ? "485\n" : "1024\n";
    }
    board.cpuinfo = cpuinfo_of({"0xd03", "0xd03", "0xd03", "0xd03", "0xd08", "0xd08"});
    LinuxFiles smt{{0, 1, 2, 3, 4, 5, 6, 7}, smt_siblings(4), {}, "", "", ""};
    LinuxFiles cpuset = smt; // a container's cpuset of 2-3 and 6-7
    cpuset.allowed = {2, 3, 6, 7};
    LinuxFiles half_core = smt; // one thread of core 0 left to it
    half_core.allowed = {0, 1, 5};
    LinuxFiles offline; // CPU 2 offline: no topology, and not in the mask
    offline.allowed = {0, 1, 3};
    offline.siblings = {{0, "0\n"}, {1, "1\n"}, {3, "3\n"}};
    LinuxFiles empty_root; // no /sys: the mask alone
    empty_root.allowed = {0, 1};
    const struct {
        const char* name;
        LinuxFiles files;
        std::string machine;
    } rows[] = {
        {"4-core SMT x86", smt, "8 CPUs, 4 cores [0,4] [1,5] [2,6] [3,7]; threads 0,1,2,3,4,5,6,7; cores 0,1,2,3"},
        {"hybrid 6+8", hybrid,
         "20 CPUs, 14 cores: 6 performance, 8 efficiency [0-1 performance] [2-3 performance] [4-5 performance] "
         "[6-7 performance] [8-9 performance] [10-11 performance] [12 efficiency] [13 efficiency] [14 efficiency] "
         "[15 efficiency] [16 efficiency] [17 efficiency] [18 efficiency] [19 efficiency]; "
         "threads 0,2,4,6,8,10,12,13,14,15,16,17,18,19,1,3,5,7,9,11; cores 0,2,4,6,8,10,12,13,14,15,16,17,18,19"},
        {"big.LITTLE, the faster kind first", board,
         "6 CPUs, 6 cores: 2 Cortex-A72, 4 Cortex-A53 [0 Cortex-A53] [1 Cortex-A53] [2 Cortex-A53] [3 Cortex-A53] "
         "[4 Cortex-A72] [5 Cortex-A72]; threads 4,5,0,1,2,3; cores 4,5,0,1,2,3"},
        {"a cpuset", cpuset, "4 CPUs, 2 cores [2,6] [3,7]; threads 2,3,6,7; cores 2,3"},
        {"a cpuset of part of a core", half_core, "3 CPUs, 2 cores [0] [1,5]; threads 0,1,5; cores 0,1"},
        {"a CPU offline", offline, "3 CPUs, 3 cores [0] [1] [3]; threads 0,1,3; cores 0,1,3"},
        {"an empty root", empty_root, "2 CPUs, cores unknown"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(summary(machine_from_linux(row.files)), row.machine) << row.name;
}

TEST(Topology, FromTheOtherSystems)
{
    // FreeBSD 13 on a 4-core SMT processor, as sysctl kern.sched.topology_spec gives it.
    const std::string freebsd =
        "<groups>\n<group level=\"1\" cache-level=\"3\">\n <cpu count=\"8\" mask=\"ff,0,0,0\">0, 1, 2, 3, 4, 5, 6, 7</cpu>\n"
        " <children>\n  <group level=\"2\" cache-level=\"2\">\n   <cpu count=\"2\" mask=\"3,0,0,0\">0, 1</cpu>\n"
        "   <flags><flag name=\"THREAD\">THREAD group</flag><flag name=\"SMT\">SMT group</flag></flags>\n  </group>\n"
        "  <group level=\"2\" cache-level=\"2\">\n   <cpu count=\"2\" mask=\"c,0,0,0\">2, 3</cpu>\n"
        "   <flags><flag name=\"THREAD\">THREAD group</flag><flag name=\"SMT\">SMT group</flag></flags>\n  </group>\n"
        "  <group level=\"2\" cache-level=\"2\">\n   <cpu count=\"2\" mask=\"30,0,0,0\">4, 5</cpu>\n"
        "   <flags><flag name=\"THREAD\">THREAD group</flag><flag name=\"SMT\">SMT group</flag></flags>\n  </group>\n"
        "  <group level=\"2\" cache-level=\"2\">\n   <cpu count=\"2\" mask=\"c0,0,0,0\">6, 7</cpu>\n"
        "   <flags><flag name=\"THREAD\">THREAD group</flag><flag name=\"SMT\">SMT group</flag></flags>\n  </group>\n"
        " </children>\n</group>\n</groups>\n";
    EXPECT_EQ(summary(machine_from_freebsd(freebsd, {0, 1, 2, 3, 4, 5, 6, 7})), "8 CPUs, 4 cores [0-1] [2-3] [4-5] [6-7]; threads 0,2,4,6,1,3,5,7; cores 0,2,4,6");
    EXPECT_EQ(summary(machine_from_freebsd(freebsd, {1, 2, 3})), "3 CPUs, 2 cores [1] [2-3]; threads 1,2,3; cores 1,2");
    EXPECT_EQ(summary(machine_from_freebsd("", {0, 1})), "2 CPUs, cores unknown");
    // An M1: four performance and four efficiency cores, counted, not numbered.
    EXPECT_EQ(summary(machine_from_counts(8, 8, {{"Performance", 4, 4}, {"Efficiency", 4, 4}})),
              "8 CPUs, 8 cores: 4 performance, 4 efficiency");
    // Windows: a 6+8 hybrid in one group, the performance cores' class 1;
    // and two groups of 2 cores of 2 processors, CPUs numbered flat.
    std::vector<ProcessorCore> hybrid;
    for (int c = 0; c < 14; ++c)
        hybrid.push_back({{{0, c < 6 ? uint64_t{3} << 2 * c : uint64_t{1} << (c + 6)}}, c < 6 ? 1 : 0});
    std::vector<int> all(20);
    for (int i = 0; i < 20; ++i)
        all[static_cast<size_t>(i)] = i;
    EXPECT_EQ(cores_text(machine_from_windows(hybrid, {20}, all)), "14 cores: 6 performance, 8 efficiency");
    const std::vector<ProcessorCore> groups{{{{0, 0x3}}, 0}, {{{0, 0xc}}, 0}, {{{1, 0x3}}, 0}, {{{1, 0xc}}, 0}};
    EXPECT_EQ(summary(machine_from_windows(groups, {4, 4}, {0, 1, 2, 3, 4, 5, 6, 7})), "8 CPUs, 4 cores [0-1] [2-3] [4-5] [6-7]; threads 0,2,4,6,1,3,5,7; cores 0,2,4,6");
    EXPECT_EQ(summary(machine_from_windows(groups, {4, 4}, {4, 5})), "2 CPUs, 1 core [4-5]; threads 4,5; cores 4") << "start /affinity 30";
}

TEST(Topology, QuotasAndCpuLists)
{
    EXPECT_EQ(quota_from_cpu_max("max 100000\n"), -1);
    EXPECT_EQ(quota_from_cpu_max("150000 100000\n"), 1.5);
    EXPECT_EQ(quota_from_cfs("-1\n", "100000\n"), -1);
    EXPECT_EQ(quota_from_cfs("50000\n", "100000\n"), 0.5);
    EXPECT_EQ(parse_cpu_list("0-3,8,10-11\n"), (std::vector<int>{0, 1, 2, 3, 8, 10, 11}));
    EXPECT_TRUE(parse_cpu_list("0-x").empty());
    EXPECT_EQ(cpu_list_text({0, 1, 2, 3, 8, 10, 11}), "0-3,8,10-11");
}

} // namespace
