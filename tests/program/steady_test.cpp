// Whether a run was steady, seen from outside, on the tenth-size build: alone
// on its CPU, held to half a CPU by a cgroup's quota, and sharing its CPU
// with a busy loop that takes a fifth of the run's time. Natively only, one
// at a time: emulated times mean nothing, and the other tests would share
// the CPU too.

#include <algorithm>
#include <cmath>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/program/terminal.h"
#include "tests/program/transcript.h"

namespace {

const char* const TASKSET = "/usr/bin/taskset";

// The tenth build's result in JSON, run by `binary` with `arguments` before
// it; its verdict in the log, and a pace of 150 checkpoints in order.
nlohmann::json tenth_run(const char* what, const char* binary, std::vector<std::string> arguments)
{
    arguments.insert(arguments.end(), {TENTH_RUN_BINARY, "--json"});
    const Detached run = run_detached(120000, arguments, binary);
    EXPECT_EQ(run.exit_code, 0) << run.errors;
    nlohmann::json r = nlohmann::json::parse(run.output, nullptr, false);
    if (r.is_discarded()) {
        ADD_FAILURE() << run.output;
        return r;
    }
    std::printf("%s: steady %s, slowdown %s, cpu_share %s, other_load %s, load_average %s, steal_ms %s, "
                "throttle_events %s, swapped_pages %s\n", what, r["steady"].dump().c_str(), r["slowdown"].dump().c_str(),
                r["per_thread"][0]["cpu_share"].dump().c_str(), r["other_load"].dump().c_str(),
                r["load_average"].dump().c_str(), r["steal_ms"].dump().c_str(), r["throttle_events"].dump().c_str(),
                r["swapped_pages"].dump().c_str());
    const auto at = r["per_thread"][0]["checkpoint_ms"].get<std::vector<int64_t>>();
    const auto steady = r["per_thread"][0]["steady_ms"].get<std::vector<int64_t>>();
    EXPECT_TRUE(at.size() == 150 && steady.size() == 150 && std::is_sorted(at.begin(), at.end()) &&
                std::is_sorted(steady.begin(), steady.end()));
    // The steady pace follows the lower edge of the run's segments, a
    // quarter of which lie below it: where the run's end lies among those,
    // the pace ends after the run (its slowdown 0), by as much as a clean
    // run's segments lie below the fit, 1 % on our machines.
    if (!steady.empty()) {
        const double ratio = static_cast<double>(steady.back()) / static_cast<double>(at.back());
        std::printf("its steady pace ends at %.4f of its time\n", ratio);
        EXPECT_LE(ratio, 1.05);
    }
    return r;
}

// The clock the program read at each end of a run: one reading at least, each
// a core's clock (not an eliminated chain's 19 GHz) and, on a virtual
// machine, not the nominal one the system states (the host runs ours 30 %
// above it).
void expect_plausible_clock(const nlohmann::json& r)
{
    const Detached machine = run_detached(60000, {"--machine", "--json"});
    const double stated = nlohmann::json::parse(machine.output)["measured_clock"]["stated_mhz"].get<double>();
    const nlohmann::json& clock = r["per_thread"][0]["clock_mhz"];
    std::printf("clock %s MHz, the system states %.0f\n", clock.dump().c_str(), stated);
    EXPECT_TRUE(clock[0].is_number() || clock[1].is_number());
    for (const nlohmann::json& mhz : clock)
        EXPECT_TRUE(mhz.is_null() || (mhz >= 500 && mhz <= 7000 && (r["setting"]["hypervisor_bit"] != true ||
                                                                   std::abs(mhz.get<double>() / stated - 1) > 0.005)))
            << mhz;
}

#define SKIP_UNLESS_NATIVE()                                                                                           \
    if (EMULATED || access(TASKSET, X_OK) != 0)                                                                        \
    GTEST_SKIP() << "natively only, with /usr/bin/taskset: emulated times mean nothing"

TEST(SteadyRun, AloneOnItsCpuItSaysWhatItSaw)
{
    SKIP_UNLESS_NATIVE();
    const nlohmann::json r = tenth_run("alone on CPU 1", TASKSET, {"-c", "1"});
    EXPECT_TRUE(r["steady"].is_boolean());
    EXPECT_GE(r["slowdown"].get<double>(), 0);
    EXPECT_TRUE(r["per_thread"][0]["cpu_share"] > 0 && r["per_thread"][0]["cpu_share"] <= 1.05);
    expect_plausible_clock(r);
}

// Half a CPU, 5 ms of every 10: its pace does not show it, its share does.
TEST(SteadyRun, HeldToHalfACpuItIsNotSteadyThoughItsPaceIsEven)
{
    SKIP_UNLESS_NATIVE();
    const auto put = [](const std::string& path, const std::string& value) {
        std::ofstream file(path);
        return static_cast<bool>(file << value << std::flush);
    };
    std::string group;
    // The cpu controller of cgroup v1, as these machines mount it, or v2.
    for (const char* root : {"/sys/fs/cgroup/cpu", "/sys/fs/cgroup"}) {
        const std::string dir = std::string(root) + "/primebench-test-" + std::to_string(getpid());
        if (mkdir(dir.c_str(), 0755) == 0 && ((put(dir + "/cpu.cfs_period_us", "10000") && put(dir + "/cpu.cfs_quota_us", "5000")) ||
                                              put(dir + "/cpu.max", "5000 10000"))) {
            group = dir;
            break;
        }
        rmdir(dir.c_str());
    }
    if (group.empty())
        GTEST_SKIP() << "no cgroup with a CPU quota can be made here";
    const std::string tasks = group + (access((group + "/tasks").c_str(), F_OK) == 0 ? "/tasks" : "/cgroup.procs");
    const nlohmann::json r = tenth_run("held to half a CPU", "/bin/sh",
                                       {"-c", "echo $$ >'" + tasks + "' && exec \"$0\" \"$@\""});
    rmdir(group.c_str());
    EXPECT_NEAR(r["per_thread"][0]["cpu_share"].get<double>(), 0.5, 0.08);
    EXPECT_EQ(r["steady"], false);
    // The run took twice its CPU time, which a pace that saw the quota would
    // read as about 100 % slower. What it reads is the quota's periods and the
    // host: 1 to 3 % on our virtual machines one day, 7 to 16 % another day,
    // when their host slowed quiet runs too. Half way to what seeing it
    // would read is far from both.
    EXPECT_LT(r["slowdown"].get<double>(), 0.5) << "its pace does not see the half CPU it lost";
    // Its probes' samples are shorter than the quota's 5 ms: they read the
    // clock, and what slowed the run is its share.
    EXPECT_EQ(r["cause"], "share");
    expect_plausible_clock(r);
}

// The tenth-size run on a core whose clock the test sets (chain_stand_in.cpp),
// in JSON and as the screen shows it: a clock 25 % lower at its end makes
// the run not steady, its line naming both figures (to within the stand-in's
// spin, which overruns by a reading of the clock a sample: half a percent);
// readings that disagree, or are no clock, give none, nor a line of it.
// A clock is judged only where the run had 95 % of its CPU: where another
// program took some (a release built beside the tests), the run is tried
// again, up to three times, and then its share must be the cause it names.
TEST(SteadyRun, TheClockItReadsSlowsARunOrIsNone)
{
    SKIP_UNLESS_NATIVE();
    for (const auto& [chain, from, to] : {std::tuple{"falling", 3000, 2250}, {"disagreeing", -1, -1}, {"eliminated", -1, -1}}) {
        SCOPED_TRACE(chain);
        const std::vector<std::string> run = {"-c", "1", "env", std::string("PRIMEBENCH_TEST_CHAIN=") + chain, CLOCK_SEAM_BINARY};
        const auto with = [&](const char* option) { return run_detached(120000, {run[0], run[1], run[2], run[3], run[4], option}, TASKSET); };
        Detached shown, result;
        nlohmann::json r;
        for (int tries = 0; tries < 3; ++tries) {
            shown = run_detached(120000, run, TASKSET);
            result = with("--json");
            r = nlohmann::json::parse(result.output, nullptr, false);
            if (to < 0 || (r["per_thread"][0]["cpu_share"] >= 0.95 && shown.errors.find("clock fell") != std::string::npos))
                break;
        }
        const nlohmann::json& clock = r["per_thread"][0]["clock_mhz"];
        std::printf("%s: %s MHz; %s", chain, clock.dump().c_str(), shown.errors.c_str());
        int line[4] = {-1, 0, -1, 0};
        std::sscanf(shown.errors.c_str(), "primebench: this run was slowed while it ran: the clock fell from %d,%d to %d,%d",
                    &line[0], &line[1], &line[2], &line[3]);
        EXPECT_NEAR(clock[0].is_null() ? -1 : clock[0].get<double>(), from, 15);
        EXPECT_NEAR(clock[1].is_null() ? -1 : clock[1].get<double>(), to, 12);
        // Each run's share: the JSON's, and the line's, in whole percents.
        const bool had_cpu = r["per_thread"][0]["cpu_share"] >= 0.95;
        const size_t of = shown.errors.find(", with ");
        const int shown_share = of == std::string::npos ? 100 : std::atoi(shown.errors.c_str() + of + 7);
        if (to < 0 || shown_share >= 96) {
            EXPECT_NEAR(line[0] < 0 ? -1 : line[0] * 1000 + line[1], from, 15);
            EXPECT_NEAR(line[2] < 0 ? -1 : line[2] * 1000 + line[3], to, 12);
        } else if (shown_share <= 94) {
            EXPECT_EQ(line[0], -1) << "a run short of its CPU is not judged by its clock";
        }
        EXPECT_EQ(r["cause"] == "clock" || r["cause"] == "both", to > 0 && had_cpu) << r["cause"];
        EXPECT_EQ(with("--machine").output.find("\nclock:     unknown (") != std::string::npos, to < 0);
    }
}

// A busy neighbour on `cpu`: a loop that spins, at a priority above the
// run's, until it has had `cpu_s` seconds of that CPU, so that what it takes
// from a run there is its own measure, whatever share the scheduler gives.
pid_t busy_loop(int cpu, double cpu_s)
{
    const pid_t loop = fork();
    if (loop == 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        sched_setaffinity(0, sizeof one, &one);
        setpriority(PRIO_PROCESS, 0, -10); // where it may; else it just takes longer
        timespec used{};
        do
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
        while (static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9 < cpu_s);
        _exit(0);
    }
    return loop;
}

// The tenth-size run pinned to CPU 0 and, from a quarter of its expected
// time, a busy loop pinned there too until it has had a fifth of that time:
// the run loses about the loop's CPU time, four times the 5 % a run may lose
// and still be steady, in a few of its checkpoints (a disturbance its pace is
// made to find, docs/PERFORMANCE.md), and the line on standard error says
// so. The expected time is the same build's alone on CPU 0 just before:
// however slow the day, the loop stays in proportion to the run and well
// inside it.
TEST(SteadyRun, ARunThatSharedItsCpuSaysSoOnStandardErrorOnly)
{
    SKIP_UNLESS_NATIVE();
    const nlohmann::json alone = tenth_run("alone on CPU 0, to size the loop", TASKSET, {"-c", "0"});
    ASSERT_TRUE(alone["elapsed_ms"].is_number());
    const double expected_s = alone["elapsed_ms"].get<double>() / 1000;
    double busy_s = -1;
    std::thread neighbour([&] {
        std::this_thread::sleep_for(std::chrono::duration<double>(expected_s / 4));
        const pid_t loop = busy_loop(0, expected_s / 5);
        int status;
        rusage used{};
        if (wait4(loop, &status, 0, &used) == loop)
            busy_s = static_cast<double>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
                     static_cast<double>(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
    });
    const Detached run = run_detached(120000, {"-c", "0", TENTH_RUN_BINARY}, TASKSET);
    neighbour.join();
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(with_time_masked(run.output), complete_run());
    EXPECT_TRUE(nothing_or_slowed_line(run.errors));
    int percent = -1;
    ASSERT_EQ(std::sscanf(run.errors.c_str(), "primebench: this run was slowed while it ran: %d %% longer", &percent), 1)
        << run.errors;
    // What the run lost: its time over its steady pace's.
    const double taken_s = static_cast<double>(reported_ms(run.output)) / 1000;
    const double lost_s = taken_s - taken_s / (1 + percent / 100.0);
    std::printf("%sexpected %.1f s alone; the run took %.3f s, %d %% over its steady pace: %.1f s lost; the busy loop "
                "took %.1f s of CPU: %.2f of it found\n",
                run.errors.c_str(), expected_s, taken_s, percent, lost_s, busy_s, lost_s / busy_s);
    // What it lost is the loop's CPU time, give or take the percent's
    // rounding (half a percent of the run) and a run's own unevenness alone
    // (up to 3.6 % of it on our machines): a fifth of the loop's time.
    EXPECT_GT(lost_s, 0.4 * busy_s);
    EXPECT_LT(lost_s, 1.6 * busy_s);
}

// Each core in turn, the tenth-size build's check: alone, no core stands out
// from the others here (5 runs a core, their best compared, against a
// bound of 5 %); beside a busy loop on CPU 1 throughout, that core is told
// by the share it had (under FULL_SHARE, 95 %: the loop, above the run's
// priority, takes most of it), and it is no core that stands out.
TEST(EachCore, ACoreThatSharedItsCpuIsToldByItsShareAndNoneStandsOutAlone)
{
    SKIP_UNLESS_NATIVE();
    const auto check = [](std::vector<std::string> arguments) {
        const Detached run = run_detached(120000, arguments, TENTH_RUN_BINARY);
        std::printf("%s", run.output.c_str());
        return run;
    };
    const Detached alone = check({"--check", "20s", "--each-core", "--json"});
    const nlohmann::json r = nlohmann::json::parse(alone.output, nullptr, false);
    ASSERT_TRUE(!r.is_discarded() && r["per_thread"].size() >= 2) << alone.output;
    for (const auto& core : r["per_thread"])
        EXPECT_TRUE(core["stands_out"] == false && core["lost_cpu"] == false) << core;
    const pid_t loop = busy_loop(1, 120);
    const Detached shared = check({"--check", "10s", "--each-core"});
    kill(loop, SIGKILL);
    waitpid(loop, nullptr, 0);
    EXPECT_EQ(shared.exit_code, 0);
    EXPECT_NE(shared.output.find(" % of its CPU: another program took the rest"), std::string::npos) << shared.output;
    EXPECT_EQ(shared.output.find(" stands out: "), std::string::npos) << shared.output;
}

} // namespace
