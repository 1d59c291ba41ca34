// What travels with a result: its JSON, read by a real parser; the wrong
// primes of a machine that computes wrongly, caught; the build and the CPU
// named as the compiler and the processor name themselves.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "tests/plain_search.h"
#include "console/json.h"
#include "tests/program/terminal.h"

namespace {

using nlohmann::json;

// The short run's reports: the 10,000th to the 150,000th prime, from a sieve.
std::vector<int64_t> short_run_primes()
{
    // The sieve bound must lie above the 150,000th prime, or the last index read, 10000 * 15 - 1 =
    // 149,999, would fall outside the table; m = 1 reads index 9,999, the 10,000th prime.
    const std::vector<uint32_t> primes = sieve_primes_below(2100000);
    std::vector<int64_t> reports;
    for (size_t m = 1; m <= 15; ++m)
        reports.push_back(primes[10000 * m - 1]);
    return reports;
}

json parsed(const std::string& text)
{
    // With no callback and exceptions turned off, a parse error yields a discarded value instead
    // of throwing, so a bad document is reported here and the test goes on to its field checks.
    const json document = json::parse(text, nullptr, false);
    EXPECT_FALSE(document.is_discarded()) << "not one JSON document: " << text;
    return document;
}

std::string own_host_name()
{
    // The buffer starts zeroed and gethostname is given one byte less than its size, so the last
    // byte stays a terminator even if the name is cut short.
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    return name;
}

TEST(ResultInJson, OfAShortRunAndARateRunHasEveryField)
{
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        int threads;
    } rows[] = {{"single run", {"--json"}, 1}, {"rate run", {"--json", "--threads", "3"}, 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Detached run = run_detached(60000, row.arguments, SHORT_RUN_BINARY);
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_EQ(run.errors, "");
        const json r = parsed(run.output);
        ASSERT_TRUE(r.is_object());
        EXPECT_EQ(r["schema"], 1);
        EXPECT_EQ(r["program"]["name"], "primebench");
        EXPECT_EQ(r["program"]["version"], PRIMEBENCH_VERSION);
        // "single" is expected only for the row with one thread and no argument but --json;
        // "--threads 3" makes it a rate run.
        EXPECT_EQ(r["mode"], row.threads == 1 && row.arguments.size() == 1 ? "single" : "rate");
        EXPECT_EQ(r["threads"], row.threads);
        EXPECT_EQ(r["ended"], "completed");
        EXPECT_EQ(r["valid"], true);
        EXPECT_GE(r["cpus"].get<int>(), 1);
        EXPECT_EQ(r["host"], own_host_name());
        const std::string start = r["start_utc"].get<std::string>();
        int length = 0;
        // Each %*Nd takes at most N digits, and %n is stored only if the whole pattern matched
        // through the Z, so a length of 20 and a size of 20 together mean the shape
        // YYYY-MM-DDTHH:MM:SSZ with nothing after it.
        std::sscanf(start.c_str(), "%*4d-%*2d-%*2dT%*2d:%*2d:%*2dZ%n", &length);
        EXPECT_TRUE(length == 20 && start.size() == 20) << start;
        // Only a rate run, here the one with more than one thread, reports a number of runs a
        // minute.
        EXPECT_EQ(r["runs_a_minute"].is_number(), row.threads > 1);
        // Too short a run for a pace natively (not in a sanitized or emulated
        // build): no verdict then, but what the system saw.
        EXPECT_TRUE(r["steady"].is_null() || r["steady"].is_boolean());
        // A slowdown is given exactly when a steadiness verdict is.
        EXPECT_TRUE(r["slowdown"].is_null() == r["steady"].is_null());
        for (const char* field : {"other_load", "load_average", "steal_ms", "throttle_events", "swapped_pages"})
            EXPECT_TRUE(r[field].is_null() || r[field].get<double>() >= 0) << field << ": " << r[field];
        // Asserted, not expected, so the loop below sees one entry per thread.
        ASSERT_EQ(r["per_thread"].size(), static_cast<size_t>(row.threads));
        for (const json& t : r["per_thread"]) {
            // Every thread computes the same reports, so each must equal the sieve's 15 primes.
            EXPECT_EQ(t["millionth_primes"].get<std::vector<int64_t>>(), short_run_primes());
            EXPECT_LE(t["elapsed_ms"].get<int64_t>(), r["elapsed_ms"].get<int64_t>());
            const auto at = t["checkpoint_ms"].get<std::vector<int64_t>>();
            EXPECT_EQ(at.size(), 144u);
            EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
            // These two checks together put the last checkpoint no later than the thread's end and
            // at most 100 ms before it.
            EXPECT_LE(at.back(), t["elapsed_ms"].get<int64_t>()) << "its last checkpoint is at its end";
            EXPECT_GE(at.back() + 100, t["elapsed_ms"].get<int64_t>()) << "its last checkpoint is at its end";
            std::printf("its last checkpoint %lld ms before its end\n",
                        static_cast<long long>(t["elapsed_ms"].get<int64_t>() - at.back()));
            // Steady times are either absent or one per checkpoint.
            EXPECT_TRUE(t["steady_ms"].empty() || t["steady_ms"].size() == at.size());
            EXPECT_TRUE(t["cpu_share"].is_null() || t["cpu_share"].get<double>() >= 0) << t["cpu_share"];
            // Its clock at each end: a core's, or null (no chain for this
            // processor, readings that disagreed); emulated, any figure.
            std::printf("its clock %s MHz\n", t["clock_mhz"].dump().c_str());
            // One reading at each end of the run, start then finish.
            ASSERT_EQ(t["clock_mhz"].size(), 2u);
            for (const json& mhz : t["clock_mhz"])
                EXPECT_TRUE(mhz.is_null() || (mhz >= 100 && mhz <= 7000)) << mhz;
        }
    }
}

TEST(ResultInJson, AfterAnEscOnATerminalItIsAllThatIsPrinted)
{
    NEEDS_A_PSEUDO_TERMINAL();
    // Esc is typed before the run can finish, so the document must say so and still be valid.
    Terminal t({.shell_command = "exec $PRIMEBENCH --json"});
    ASSERT_TRUE(t.type_until_exit("\x1b"));
    EXPECT_EQ(t.exit_code(), 0);
    const json r = parsed(t.output());
    EXPECT_EQ(r["ended"], "esc");
    EXPECT_EQ(r["valid"], true);
    // The interrupted thread has no elapsed time, so it is null rather than a partial figure.
    EXPECT_TRUE(r["per_thread"][0]["elapsed_ms"].is_null());
    EXPECT_TRUE(same_settings(t.settings(), t.initial()));
}

TEST(ResultInJson, AnyNameMakesAValidDocument)
{
    About about;
    // Quotes, backslashes, a control byte and a tab must be escaped; 0xff and a 0xc3 lead byte
    // followed by '(' are not valid UTF-8, while 0xc3 0xa9 is a valid é.
    about.cpu = "a \"quoted\" \\name\\ \x01\t\xff\xc3\x28 \xc3\xa9";
    about.host = "\"\\\"";
    RunResult result;
    result.per_thread.push_back({-1, {}});
    const json r = parsed(result_json(about, result));
    // Each invalid byte becomes U+FFFD (encoded ef bf bd), the '(' after the broken lead byte
    // survives, and the valid é passes through unchanged.
    EXPECT_EQ(r["cpu"], "a \"quoted\" \\name\\ \x01\t\xef\xbf\xbd\xef\xbf\xbd( \xc3\xa9");
    EXPECT_EQ(r["host"], "\"\\\"");
}

TEST(WrongResult, IsCaughtOnATerminalInJsonAndInOneThreadOfARateRun)
{
    NEEDS_A_PSEUDO_TERMINAL();
    const std::vector<int64_t> known = short_run_primes();
    Terminal t({.program = FAULTY_RUN_BINARY});
    ASSERT_TRUE(t.wait_for("Any key exits..."));
    t.type("k");
    ASSERT_TRUE(t.wait_for_exit());
    EXPECT_EQ(t.exit_code(), 3);
    // Each line as computed, then what it should have been.
    int wrong = 0;
    // For a match on the first line rfind gives npos, and npos + 1 wraps to 0, the start of the
    // output.
    for (size_t at = t.output().find("Prime: "); at != std::string::npos; at = t.output().find("Prime: ", at + 1)) {
        const size_t line = t.output().rfind('\n', at) + 1;
        long long m = 0, computed = 0, right = 0, not_it = 0;
        // The count reaches 4 only when a "Wrong:" line directly follows the report, and the
        // terminal ends lines with \r\n; the 1 to 15 range keeps the index into the known primes
        // in bounds.
        if (std::sscanf(t.output().c_str() + line, "%lld,000,000th Prime: %lld\r\nWrong: the %*d,000,000th prime is %lld, not %lld.",
                        &m, &computed, &right, &not_it) == 4 && m >= 1 && m <= 15) {
            ++wrong;
            EXPECT_EQ(right, known[static_cast<size_t>(m - 1)]);
            EXPECT_EQ(not_it, computed);
        }
    }
    // All 15 reports must have been caught, not merely some of them.
    EXPECT_EQ(wrong, 15) << t.output();
    EXPECT_TRUE(without_slowed_line(t.output())
                    .ends_with(" Milliseconds\r\nNot a valid result: 15 of the primes reported were wrong.\r\n"
                               "Any key exits...\r\nExiting..."))
        << t.output();

    // In JSON the run still counts as completed, but it is marked invalid and exits with the same
    // status 3.
    const Detached in_json = run_detached(60000, {"--json"}, FAULTY_RUN_BINARY);
    EXPECT_EQ(in_json.exit_code, 3);
    const json r = parsed(in_json.output);
    EXPECT_EQ(r["ended"], "completed");
    EXPECT_EQ(r["valid"], false);
    EXPECT_NE(r["per_thread"][0]["millionth_primes"].get<std::vector<int64_t>>(), known);

    // In a three-thread rate run only thread 2 errs, and each wrong prime it reports is the right
    // one plus 2; for m = 1 the expected line names known[0] and known[0] + 2.
    const Detached rate = run_detached(60000, {"--threads", "3"}, FAULTY_RUN_BINARY);
    EXPECT_EQ(rate.exit_code, 3);
    for (int64_t m = 1; m <= 15; ++m) {
        const int64_t prime = known[static_cast<size_t>(m - 1)];
        EXPECT_NE(rate.output.find("Wrong in thread 2: the " + std::to_string(m) + ",000,000th prime is " +
                                   std::to_string(prime) + ", not " + std::to_string(prime + 2) + ".\n"),
                  std::string::npos)
            << m;
    }
    // Exactly 15 "Wrong" lines, so no other thread is blamed.
    EXPECT_EQ(count_of(rate.output, "Wrong"), 15) << rate.output;
    EXPECT_NE(rate.output.find(" runs a minute\nNot a valid result: 15 of the primes reported were wrong.\n"),
              std::string::npos)
        << rate.output;
}

// The first line a command prints.
std::string first_line_of(const std::string& command)
{
    std::string line;
    // If popen fails the result is empty; fgets keeps the newline and cuts a line at 511
    // characters.
    if (FILE* out = popen(command.c_str(), "r")) {
        char buffer[512];
        if (std::fgets(buffer, sizeof buffer, out))
            line = buffer;
        pclose(out);
    }
    return line;
}

TEST(Version, NamesTheCompilerAsTheCompilerNamesItself)
{
    const Detached run = run_detached(20000, {"--version"});
    // "primebench VERSION\nbuilt by COMPILER VERSION... for TARGET, TYPE\n"
    char compiler[64] = "", version[64] = "";
    // The widths of 63 keep each field within its 64-byte buffer, and %*s skips the program's own
    // version.
    ASSERT_EQ(std::sscanf(run.output.c_str(), "primebench %*s built by %63s %63s", compiler, version), 2) << run.output;
    EXPECT_NE(run.output.find(" for "), std::string::npos) << run.output;
    const std::string compiler_says = first_line_of(std::string(PRIMEBENCH_CXX_COMPILER) + " --version");
    // The compiler's own first line of --version must contain the version the program reports.
    EXPECT_NE(compiler_says.find(version), std::string::npos) << compiler_says << " / " << run.output;
}

// The processor's own brand string, which the program reports (it names the
// processor the run ran on). The kernel's model name is read once at boot: a
// virtual machine moved or restored onto another host then gives another.
TEST(CpuName, IsTheProcessorsOwnBrandStringOnX86)
{
    if (EMULATED || sizeof(CPU_BRAND_PROBE) == 1)
        GTEST_SKIP() << "natively on x86 only, where the processor names itself";
    std::string brand = first_line_of(CPU_BRAND_PROBE);
    // The probe always prints a line, empty when the processor gives no brand, so a missing
    // newline means it did not run.
    ASSERT_TRUE(brand.ends_with("\n")) << "the probe printed nothing";
    brand.pop_back();
    const Detached run = run_detached(60000, {"--json"}, SHORT_RUN_BINARY);
    // Where the processor gives no name: what the system gives, on x86 Linux none.
    EXPECT_EQ(parsed(run.output)["cpu"], brand.empty() ? "unknown" : brand);
    std::ifstream cpuinfo("/proc/cpuinfo");
    // Only the first "model name" line is read, trimmed of spaces and tabs, and a mismatch is
    // printed without failing the test.
    for (std::string line; std::getline(cpuinfo, line);) {
        if (line.starts_with("model name") && line.find(':') != std::string::npos) {
            std::string kernel_says = line.substr(line.find(':') + 1);
            kernel_says.erase(0, kernel_says.find_first_not_of(" \t"));
            kernel_says.erase(kernel_says.find_last_not_of(" \t") + 1);
            if (kernel_says != brand)
                std::printf("the kernel names this processor \"%s\"; the processor names itself \"%s\"\n",
                            kernel_says.c_str(), brand.c_str());
            break;
        }
    }
}


// What lscpu counts of this machine: its CPUs, and its cores by (core,
// socket); -1 where lscpu cannot tell.
std::pair<int, int> lscpu_counts()
{
    std::set<std::string> cores;
    int cpus = 0;
    if (FILE* out = popen("lscpu -p=CORE,SOCKET 2>/dev/null", "r")) {
        // Lines starting with '#' are lscpu's header; every other line is one CPU, and the set of
        // distinct "core,socket" lines counts the cores.
        for (char line[256]; std::fgets(line, sizeof line, out);)
            if (line[0] != '#')
                ++cpus, cores.insert(line);
        pclose(out);
    }
    // Without lscpu the shell prints nothing, so zero CPUs is reported as -1 for both counts.
    return cpus ? std::pair{cpus, static_cast<int>(cores.size())} : std::pair{-1, -1};
}

TEST(Machine, ItsCpusAndCoresAreLscpusAndTaskSetsMaskIsOneCpu)
{
    const auto [cpus, cores] = lscpu_counts();
    if (EMULATED || cpus < 0 || access("/usr/bin/taskset", X_OK) != 0)
        GTEST_SKIP() << "natively, with lscpu and taskset";
    const Detached run = run_detached(20000, {"--machine", "--json"});
    EXPECT_EQ(run.exit_code, 0);
    const json r = parsed(run.output);
    EXPECT_EQ(r["schema"], 1);
    EXPECT_EQ(r["mode"], "machine");
    EXPECT_EQ(r["cpus"], cpus);
    EXPECT_EQ(r["cores"], cores);
    EXPECT_TRUE(r["kinds"].is_array() && r.contains("cpu_quota")) << run.output;
    // taskset -c 1 restricts the program to CPU 1, so it must see one CPU on one core.
    const Detached one = run_detached(20000, {"-c", "1", PRIMEBENCH_BINARY, "--machine"}, "/usr/bin/taskset");
    EXPECT_EQ(one.exit_code, 0);
    std::printf("%s", one.output.c_str());
    EXPECT_NE(one.output.find("\nCPUs:      1 (1)\ncores:     1, 1 CPU each\n"), std::string::npos) << one.output;
}

// A rate run's threads bound to the CPUs of the mask, distinct cores first,
// then around again.
TEST(Binding, EachThreadRunsOnItsCpuAndSaysWhereItRan)
{
    const auto [cpus, cores] = lscpu_counts();
    if (EMULATED || cpus < 2 || access("/usr/bin/taskset", X_OK) != 0)
        GTEST_SKIP() << "natively, on 2 CPUs or more, with lscpu and taskset";
    // With only CPU 1 in the mask, "all" gives one thread, and both its CPU and every checkpoint's
    // CPU must be 1.
    const Detached one = run_detached(60000, {"-c", "1", SHORT_RUN_BINARY, "--threads", "all", "--json"}, "/usr/bin/taskset");
    const json r = parsed(one.output);
    EXPECT_EQ(r["bound"], true);
    EXPECT_EQ(r["per_thread"][0]["cpu"], 1);
    for (const json& cpu : r["per_thread"][0]["checkpoint_cpu"])
        EXPECT_EQ(cpu, 1);
    const json machine = parsed(run_detached(20000, {"--machine", "--json"}).output);
    const auto all = machine["placement"]["all"].get<std::vector<int>>();
    const json five = parsed(run_detached(60000, {"--threads", "5", "--json"}, SHORT_RUN_BINARY).output);
    ASSERT_EQ(five["per_thread"].size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(five["per_thread"][i]["cpu"], all[i % all.size()]) << i;
    EXPECT_EQ(machine["placement"]["cores"].size(), static_cast<size_t>(cores));
}

// One thread a core, or each core in turn, asked for where the system tells
// no core: a mount namespace hides /sys/devices/system/cpu. Probed first
// without the program, since a chroot or a container may give no namespace,
// or no /sys to hide.
TEST(Binding, OneThreadACoreIsRefusedWhereNoCoreIsKnown)
{
    const char* const UNSHARE = "/usr/bin/unshare";
    // A tmpfs mounted over this directory inside the new mount namespace hides the cores from the
    // program without touching the host.
    const std::string hide = "mount -t tmpfs none /sys/devices/system/cpu";
    if (EMULATED || access(UNSHARE, X_OK) != 0)
        GTEST_SKIP() << "natively, with unshare";
    // The mount is tried alone first, so a system that cannot do it skips the test instead of
    // failing it.
    const Detached probe = run_detached(20000, {"-m", "/bin/sh", "-c", hide}, UNSHARE);
    if (probe.exit_code != 0)
        GTEST_SKIP() << "no mount namespace here to hide the cores (unshare -m: " << probe.errors << ")";
    const struct {
        const char* arguments;
        int status;
        const char* errors;
    } CASES[] = {
        {"--threads cores", 1,
         "primebench: this system does not tell this machine's cores: use --threads all, or a number; see "
         "'primebench --help'\n"},
        {"--check 20s --each-core", 2,
         "primebench: option '--each-core' needs this machine's cores, which this system does not tell; see "
         "'primebench --help'\n"},
    };
    for (const auto& c : CASES) {
        const Detached unknown = run_detached(
            20000, {"-m", "/bin/sh", "-c", hide + " && exec \"$0\" " + c.arguments, SHORT_RUN_BINARY}, UNSHARE);
        EXPECT_EQ(unknown.exit_code, c.status) << c.arguments;
        // A refusal prints nothing on standard output and only the exact message on standard
        // error.
        EXPECT_EQ(unknown.output, "") << c.arguments;
        EXPECT_EQ(unknown.errors, c.errors) << c.arguments;
    }
}

} // namespace
