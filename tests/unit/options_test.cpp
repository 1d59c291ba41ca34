// The command line as the parser reads it: what each argument list asks
// for, and every refusal's words.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/options.h"
#include "engine/series.h"

namespace {

// The outcome one argument list must have; threads, json and runs are compared only for lists that
// are not refused, and their defaults are what an accepted list without those options must give.
struct Row {
    const char* name;
    std::vector<const char*> arguments; // after the program's name
    Options::Action action;
    int threads = 0;
    bool json = false;
    // Empty for every accepted list, since the parser's refusal is compared on every row.
    std::string refusal = "";
    // Passed to the parser so that "/?" asks for help; without it "/?" is a stray argument, and
    // even with it, after "--" it is one.
    bool slash_help = false; // parsed as on Windows
    // A plain run is expected to run once; "--runs auto" gives AUTO_RUNS.
    int runs = 1;
};

// The shared middle of every thread-count refusal; the value follows it quoted as given, even when
// empty.
const std::string NOT_A_COUNT = "takes a whole number from 1 to 1024, 'all' or 'cores', not ";

// The rows show that the last value of an option wins, help wins over the version but not over an
// unknown option, limits are inclusive (1024 passes, 1025 is refused), the refusal names the
// option as it was spelled, and control bytes in a refusal are written as \x escapes.
TEST(Options, EachArgumentListIsTakenOrRefusedWhole)
{
    const Row rows[] = {
        {"nothing: the single run", {}, Options::RUN},
        {"help", {"--help"}, Options::HELP},
        {"help, short", {"-h"}, Options::HELP},
        {"version", {"--version"}, Options::VERSION},
        {"help wins over the version", {"--version", "-h"}, Options::HELP},
        {"threads, separate", {"--threads", "3"}, Options::RUN, 3},
        {"threads, joined", {"--threads=4"}, Options::RUN, 4},
        {"threads, short and joined", {"-t7"}, Options::RUN, 7},
        {"all of the CPUs", {"-t", "all"}, Options::RUN, ALL_CPUS},
        {"one a core", {"--threads=cores"}, Options::RUN, ONE_A_CORE},
        {"the last value wins", {"-t", "2", "--threads", "5"}, Options::RUN, 5},
        {"the most threads", {"-t", "1024"}, Options::RUN, 1024},
        {"json", {"--json", "-t", "2"}, Options::RUN, 2, true},
        {"-- ends the options", {"--", "--json"}, Options::REFUSED, 0, false, "unexpected argument '--json'"},
        {"no threads", {"--threads", "0"}, Options::REFUSED, 0, false, "option '--threads' " + NOT_A_COUNT + "'0'"},
        {"not a number", {"-t", "abc"}, Options::REFUSED, 0, false, "option '-t' " + NOT_A_COUNT + "'abc'"},
        {"no value", {"-t"}, Options::REFUSED, 0, false, "option '-t' needs a value"},
        {"too many", {"--threads=99999"}, Options::REFUSED, 0, false, "option '--threads' " + NOT_A_COUNT + "'99999'"},
        {"one too many", {"-t", "1025"}, Options::REFUSED, 0, false, "option '-t' " + NOT_A_COUNT + "'1025'"},
        {"a fraction", {"--threads", "1.5"}, Options::REFUSED, 0, false, "option '--threads' " + NOT_A_COUNT + "'1.5'"},
        {"an empty value", {"--threads="}, Options::REFUSED, 0, false, "option '--threads' " + NOT_A_COUNT + "''"},
        {"an unknown option beside --help", {"--help", "--bogus"}, Options::REFUSED, 0, false,
         "unknown option '--bogus'"},
        {"a stray argument", {"-t2", "stray"}, Options::REFUSED, 0, false, "unexpected argument 'stray'"},
        {"control bytes shown, not sent", {"--x\x1b[31m\n"}, Options::REFUSED, 0, false,
         "unknown option '--x\\x1b[31m\\x0a'"},
        {"--help with a value", {"--help=1"}, Options::REFUSED, 0, false, "option '--help' takes no value"},
        {"--json with a value", {"--json=yes"}, Options::REFUSED, 0, false, "option '--json' takes no value"},
        {"runs", {"--runs", "3", "-t", "2"}, Options::RUN, 2, false, "", false, 3},
        {"runs, joined, the last value wins", {"--runs=100", "--runs", "4"}, Options::RUN, 0, false, "", false, 4},
        {"no runs", {"--runs", "0"}, Options::REFUSED, 0, false, "option '--runs' takes a whole number from 1 to 100 or 'auto', not '0'"},
        {"too many runs", {"--runs=101"}, Options::REFUSED, 0, false,
         "option '--runs' takes a whole number from 1 to 100 or 'auto', not '101'"},
        {"runs until the result is known", {"--runs", "auto", "-t", "2"}, Options::RUN, 2, false, "", false, AUTO_RUNS},
        {"nor automatically", {"--machine", "--runs=auto"}, Options::REFUSED, 0, false, "option '--machine' runs nothing, and takes no '--runs'"},
        {"auto takes no number", {"--runs", "auto5"}, Options::REFUSED, 0, false,
         "option '--runs' takes a whole number from 1 to 100 or 'auto', not 'auto5'"},
        {"runs with no value", {"--runs"}, Options::REFUSED, 0, false, "option '--runs' needs a value"},
        {"runs, not a number", {"--runs", "x"}, Options::REFUSED, 0, false,
         "option '--runs' takes a whole number from 1 to 100 or 'auto', not 'x'"},
        {"the machine", {"--machine", "--json"}, Options::MACHINE, 0, true},
        {"the machine runs nothing", {"--machine", "-t", "2"}, Options::REFUSED, 0, false,
         "option '--machine' runs nothing, and takes no '--threads'"},
        {"not even once", {"--runs", "1", "--machine"}, Options::REFUSED, 0, false,
         "option '--machine' runs nothing, and takes no '--runs'"},
        {"--machine with a value", {"--machine=yes"}, Options::REFUSED, 0, false, "option '--machine' takes no value"},
        {"/? on Windows", {"/?"}, Options::HELP, 0, false, "", true},
        {"/? elsewhere", {"/?"}, Options::REFUSED, 0, false, "unexpected argument '/?'"},
        {"/? after --, on Windows", {"--", "/?"}, Options::REFUSED, 0, false, "unexpected argument '/?'", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Rows list only the arguments, so the program's name is prepended as argv[0].
        std::vector<const char*> argv{"primebench"};
        argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
        const Options o = parse_options(static_cast<int>(argv.size()), argv.data(), row.slash_help);
        EXPECT_EQ(o.action, row.action);
        EXPECT_EQ(o.refusal, row.refusal);
        // A refused list gives no meaning to the other fields, so they are left unchecked.
        if (row.action != Options::REFUSED) {
            EXPECT_EQ(o.threads, row.threads);
            EXPECT_EQ(o.json, row.json);
            EXPECT_EQ(o.runs, row.runs);
        }
    }
}

// A check's duration, and what it goes with: a refusal says what it wants.
TEST(Options, ACheckTakesWholeNumbersWithUnitsUpToAWeek)
{
    // The start of the refusal for any duration that is not whole numbers with lowercase units,
    // followed by the value quoted; zero, fractions, signs and capitals all get it.
    const std::string WANTED = "option '--check' takes a duration: whole numbers, each with its unit s, m, h or d, "
                               "such as 90s, 30m, 2h or 1h30m, not ";
    const struct {
        std::vector<const char*> arguments;
        // 90s gives 90,000 ms and 1h30m gives 5,400,000; 7d is exactly MOST_CHECK_MS, so 7d1s and
        // 6d24h1m, which is 7d and 1m, are refused as too long.
        int64_t check_ms; // -1: refused
        std::string refusal;
        // A check without -t is expected to use ALL_CPUS.
        int threads = ALL_CPUS;
    } rows[] = {
        {{"--check", "90s"}, 90000, ""},
        {{"--check=1h30m", "--keep-going"}, 5400000, ""},
        {{"--check", "2h", "-t", "3"}, 7200000, "", 3},
        {{"--check", "7d"}, MOST_CHECK_MS, ""},
        {{"--check", "7d1s"}, -1, "option '--check' takes at most 7 days (7d), not '7d1s'"},
        {{"--check", "6d24h1m"}, -1, "option '--check' takes at most 7 days (7d), not '6d24h1m'"},
        {{"--check"}, -1, "option '--check' needs a value"},
        {{"--check", "90"}, -1, WANTED + "'90'"},
        {{"--check", "1.5h"}, -1, WANTED + "'1.5h'"},
        {{"--check", "0s"}, -1, WANTED + "'0s'"},
        {{"--check", "-1h"}, -1, WANTED + "'-1h'"},
        {{"--check=2H"}, -1, WANTED + "'2H'"},
        {{"--check", "1h", "--runs", "2"}, -1, "option '--check' runs until its time is up, and takes no '--runs'"},
        {{"--machine", "--check", "1h"}, -1, "option '--machine' runs nothing, and takes no '--check'"},
        {{"--keep-going"}, -1, "option '--keep-going' goes on with a check: it takes '--check'"},
    };
    for (const auto& row : rows) {
        std::vector<const char*> argv{"primebench"};
        argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
        const Options o = parse_options(static_cast<int>(argv.size()), argv.data(), false);
        // argv[1], the first argument, names the row in a failure message.
        EXPECT_EQ(o.refusal, row.refusal) << argv[1];
        // Only accepted rows have their action, duration and threads checked.
        if (row.check_ms > 0) {
            EXPECT_TRUE(o.action == Options::RUN && o.check_ms == row.check_ms && o.threads == row.threads) << argv[1];
        }
    }
}

} // namespace
