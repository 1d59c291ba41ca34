// Whether a run was steady, seen from outside: a run alone on its CPU, one
// held to half a CPU by a cgroup's quota, and a complete run that shares
// its CPU with a busy loop for 15 s. Natively only, one at a time: emulated
// times mean nothing, and the other tests would share the CPU too.

#include <chrono>
#include <cmath>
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

using nlohmann::json;

const char* const TASKSET = "/usr/bin/taskset";

json parsed(const std::string& text)
{
    const json document = json::parse(text, nullptr, false);
    EXPECT_FALSE(document.is_discarded()) << "not one JSON document: " << text;
    return document;
}

// What the result says of its steadiness, for the test's log.
void print_verdict(const char* what, const json& r)
{
    std::printf("%s: steady %s, slowdown %s, cpu_share %s, other_load %s, load_average %s, steal_ms %s, "
                "throttle_events %s, swapped_pages %s, %s ms\n",
                what, r["steady"].dump().c_str(), r["slowdown"].dump().c_str(),
                r["per_thread"][0]["cpu_share"].dump().c_str(), r["other_load"].dump().c_str(),
                r["load_average"].dump().c_str(), r["steal_ms"].dump().c_str(), r["throttle_events"].dump().c_str(),
                r["swapped_pages"].dump().c_str(), r["elapsed_ms"].dump().c_str());
}

bool can_run_here(std::string& why)
{
    if (EMULATED)
        why = "natively only: emulated times mean nothing";
    else if (access(TASKSET, X_OK) != 0)
        why = "no /usr/bin/taskset here";
    return why.empty();
}

// The run's own checkpoints and its fitted pace: 150 of each, in order,
// the pace never later than the run.
void expect_a_pace(const json& thread)
{
    const auto at = thread["checkpoint_ms"].get<std::vector<int64_t>>();
    const auto steady = thread["steady_ms"].get<std::vector<int64_t>>();
    ASSERT_EQ(at.size(), 150u);
    ASSERT_EQ(steady.size(), 150u);
    for (size_t i = 1; i < at.size(); ++i) {
        EXPECT_LE(at[i - 1], at[i]) << i;
        EXPECT_LE(steady[i - 1], steady[i]) << i;
    }
    EXPECT_LE(steady.back(), at.back());
}

TEST(SteadyRun, AloneOnItsCpuItSaysWhatItSaw)
{
    std::string why;
    if (!can_run_here(why))
        GTEST_SKIP() << why;
    const Detached run = run_detached(120000, {"-c", "1", TENTH_RUN_BINARY, "--json"}, TASKSET);
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    const json r = parsed(run.output);
    print_verdict("alone on CPU 1", r);
    EXPECT_TRUE(r["steady"].is_boolean());
    EXPECT_GE(r["slowdown"].get<double>(), 0);
    const double share = r["per_thread"][0]["cpu_share"].get<double>();
    EXPECT_TRUE(share > 0 && share <= 1.05) << share;
    expect_a_pace(r["per_thread"][0]);
}

// A cgroup of the cpu controller, v1 (as these machines mount it) or v2,
// with `quota_us` of CPU time in every `period_us`; removed when done.
class QuotaGroup {
public:
    QuotaGroup(int quota_us, int period_us)
    {
        const std::string name = "primebench-test-" + std::to_string(getpid());
        for (const std::string root : {"/sys/fs/cgroup/cpu", "/sys/fs/cgroup/cpu,cpuacct", "/sys/fs/cgroup"}) {
            const std::string dir = root + "/" + name;
            if (mkdir(dir.c_str(), 0755) != 0)
                continue;
            const bool v1 = write(dir + "/cpu.cfs_period_us", std::to_string(period_us)) &&
                            write(dir + "/cpu.cfs_quota_us", std::to_string(quota_us));
            if (v1 || write(dir + "/cpu.max", std::to_string(quota_us) + " " + std::to_string(period_us))) {
                dir_ = dir;
                return;
            }
            rmdir(dir.c_str());
        }
    }
    ~QuotaGroup()
    {
        if (!dir_.empty())
            rmdir(dir_.c_str());
    }
    const std::string& dir() const { return dir_; }

private:
    static bool write(const std::string& path, const std::string& value)
    {
        std::ofstream file(path);
        file << value;
        file.close();
        return !file.fail();
    }
    std::string dir_;
};

// Half a CPU, in 5 ms of every 10: its pace stays even, its share shows it.
TEST(SteadyRun, HeldToHalfACpuItIsNotSteadyThoughItsPaceIsEven)
{
    std::string why;
    if (!can_run_here(why))
        GTEST_SKIP() << why;
    const QuotaGroup group(5000, 10000);
    if (group.dir().empty())
        GTEST_SKIP() << "no cgroup with a CPU quota can be made here";
    const std::string tasks = group.dir() + (access((group.dir() + "/tasks").c_str(), F_OK) == 0 ? "/tasks" : "/cgroup.procs");
    const Detached run = run_detached(
        120000, {"-c", "echo $$ >'" + tasks + "' && exec " + std::string(TENTH_RUN_BINARY) + " --json"}, "/bin/sh");
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    const json r = parsed(run.output);
    print_verdict("held to half a CPU", r);
    EXPECT_NEAR(r["per_thread"][0]["cpu_share"].get<double>(), 0.5, 0.08);
    EXPECT_EQ(r["steady"], false);
    EXPECT_LT(r["slowdown"].get<double>(), 0.05) << "its pace is even";
    expect_a_pace(r["per_thread"][0]);
}

// The complete run, pinned to CPU 0, and from its 25th second on a busy
// loop pinned there too for 15 s: they share the CPU, so the run loses
// about the CPU time the loop took.
TEST(SteadyRun, ACompleteRunThatSharedItsCpuSaysSoOnStandardErrorOnly)
{
    using namespace std::chrono;
    std::string why;
    if (!can_run_here(why))
        GTEST_SKIP() << why;
    double busy_s = -1;
    std::thread neighbour([&] {
        std::this_thread::sleep_for(seconds(25));
        const pid_t loop = fork();
        if (loop == 0) {
            execl(TASKSET, TASKSET, "-c", "0", "/bin/sh", "-c", "while :; do :; done", static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(seconds(15));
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
    const double taken_s = static_cast<double>(reported_ms(run.output)) / 1000;
    std::printf("standard error: %s", run.errors.c_str());
    int percent = -1;
    ASSERT_EQ(std::sscanf(run.errors.c_str(), "primebench: this run was slowed while it ran: %d %% longer", &percent), 1);
    EXPECT_TRUE(nothing_or_slowed_line(run.errors));
    // What the run lost: its time over its steady pace's.
    const double lost_s = taken_s - taken_s / (1 + percent / 100.0);
    std::printf("the run took %.3f s, %d %% over its steady pace: %.1f s lost; the busy loop took %.1f s of CPU\n",
                taken_s, percent, lost_s, busy_s);
    EXPECT_NEAR(lost_s, busy_s, 0.3 * busy_s);
}

} // namespace
