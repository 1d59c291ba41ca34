// Whether a run was steady, seen from outside: alone on its CPU, held to
// half a CPU by a cgroup's quota, and a complete run sharing its CPU with a
// busy loop for 15 s. Natively only, one at a time: emulated times mean
// nothing, and the other tests would share the CPU too.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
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
                std::is_sorted(steady.begin(), steady.end()) && steady.back() <= at.back());
    return r;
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
    // when their host slowed quiet runs too.
    EXPECT_LT(r["slowdown"].get<double>(), 0.25) << "its pace does not see the half CPU it lost";
}

// The complete run pinned to CPU 0, and from its 25th second a busy loop
// pinned there too for 15 s: the run loses about the CPU time the loop took.
TEST(SteadyRun, ACompleteRunThatSharedItsCpuSaysSoOnStandardErrorOnly)
{
    SKIP_UNLESS_NATIVE();
    double busy_s = -1;
    std::thread neighbour([&] {
        std::this_thread::sleep_for(std::chrono::seconds(25));
        const pid_t loop = fork();
        if (loop == 0) {
            execl(TASKSET, TASKSET, "-c", "0", "/bin/sh", "-c", "while :; do :; done", static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::seconds(15));
        kill(loop, SIGKILL);
        int status;
        rusage used{};
        if (wait4(loop, &status, 0, &used) == loop)
            busy_s = static_cast<double>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
                     static_cast<double>(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
    });
    const Detached run = run_detached(10 * 60 * 1000, {"-c", "0", PRIMEBENCH_BINARY}, TASKSET);
    neighbour.join();
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(with_time_masked(run.output), complete_run());
    EXPECT_TRUE(nothing_or_slowed_line(run.errors));
    int percent = -1;
    ASSERT_EQ(std::sscanf(run.errors.c_str(), "primebench: this run was slowed while it ran: %d %% longer", &percent), 1)
        << run.errors;
    // What the run lost: its time over its steady pace's.
    const double taken_s = static_cast<double>(reported_ms(run.output)) / 1000;
    const double steady_s = taken_s / (1 + percent / 100.0);
    const double lost_s = taken_s - steady_s;
    std::printf("%sthe run took %.3f s, %d %% over its steady pace: %.1f s lost; the busy loop took %.1f s of CPU\n",
                run.errors.c_str(), taken_s, percent, lost_s, busy_s);
    // Beside the loop's time: the line's whole percent, rounded by up to a
    // half, and what a run alone loses to its own unevenness, 1 to 3.6 % on
    // our machines; where a run takes two minutes that is as much as a
    // third of the loop's time. Not the loop's 15 s of wall time: two tasks
    // on one CPU share it.
    const double rounding_s = 0.005 * steady_s, alone_s = 0.036 * steady_s;
    EXPECT_GE(lost_s, 0.7 * busy_s - rounding_s);
    EXPECT_LE(lost_s, 1.3 * busy_s + rounding_s + alone_s);
}

} // namespace
