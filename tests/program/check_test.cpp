// --check on the test builds, from outside: the short build's check to its
// deadline, on a terminal and with standard error in a file; a machine
// that computes wrongly at once, at a checkpoint that is no report's in a
// run that is not its first, and in its table of base primes; a check ended
// by a signal; and the command lines it refuses.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/program/terminal.h"

namespace {

nlohmann::json check_of(const Detached& run)
{
    const nlohmann::json r = nlohmann::json::parse(run.output, nullptr, false);
    EXPECT_FALSE(r.is_discarded()) << run.output << run.errors;
    return r;
}

// Each thread a CPU, runs back to back until the deadline, within a
// checkpoint's time of it: a second is the margin. The short build's runs
// take a third of a second under ThreadSanitizer, so that each thread
// completes one in 10 s though the load beside it slow its runs thirtyfold
// (six busy loops beside it on two CPUs: eightfold). Its status on standard
// error, a line a second (that build's interval).
TEST(Check, ItRunsEveryCpuToItsDeadlineWithNoWrongPrime)
{
    const Detached run = run_detached(60000, {"--check", "10s", "--json"}, SHORT_RUN_BINARY);
    const nlohmann::json r = check_of(run);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_TRUE(r["schema"] == 3 && r["mode"] == "check" && r["ended"] == "deadline" && r["wrong"] == 0) << r;
    EXPECT_NEAR(r["done_ms"].get<double>(), 10000, 1000);
    EXPECT_EQ(r["per_thread"].size(), r["cpus"].get<size_t>());
    for (const auto& t : r["per_thread"])
        EXPECT_TRUE(t["runs"].get<int>() >= 1 && t["run_ms"].size() == t["runs"].get<size_t>()) << t;
    EXPECT_GE(count_of(run.errors, "primebench: checking on "), 9) << run.errors;
    EXPECT_EQ(run.errors.find('\r'), std::string::npos);
}

// The faulty build's second thread finds each prime two too high.
TEST(Check, AWrongPrimeEndsItAtOnceOrIsCountedToTheEnd)
{
    const Detached at_once = run_detached(60000, {"--check", "20s", "--threads", "2"}, FAULTY_RUN_BINARY);
    EXPECT_EQ(at_once.exit_code, 3);
    EXPECT_NE(at_once.errors.find("primebench: a wrong prime in thread 2 on CPU "), std::string::npos) << at_once.errors;
    EXPECT_NE(at_once.errors.find(", 0 s into the check, at checkpoint 1 of its run 1 (the 7,000th prime): 70,657 "
                                  "expected, 70,659 computed\n"),
              std::string::npos)
        << at_once.errors;
    EXPECT_NE(at_once.output.find("\nWrong results on CPU "), std::string::npos) << at_once.output;
    const Detached kept_going = run_detached(60000, {"--check", "20s", "-t", "2", "--keep-going", "--json"}, FAULTY_RUN_BINARY);
    const nlohmann::json r = check_of(kept_going);
    EXPECT_EQ(kept_going.exit_code, 3);
    EXPECT_TRUE(r["ended"] == "deadline" && r["per_thread"][0]["wrong"] == 0 && r["per_thread"][1]["wrong"] > 100) << r;
    EXPECT_EQ(r["per_thread"][1]["wrong_primes"].size(), 100u);
    EXPECT_NEAR(r["done_ms"].get<double>(), 20000, 1000);
}

// The faults of the first thread, told by PRIMEBENCH_FAULT
// (tests/program/limits_check_faults.cpp).
TEST(Check, ItCatchesAWrongPrimeThatIsNoReportsInALaterRun)
{
    setenv("PRIMEBENCH_FAULT", "checkpoint", 1);
    // Long enough for a second run anywhere: the wrong prime ends it.
    const nlohmann::json wrong = check_of(run_detached(300000, {"--check", "1h", "--json"}, CHECK_FAULTS_BINARY));
    unsetenv("PRIMEBENCH_FAULT");
    ASSERT_EQ(wrong["per_thread"][0]["wrong_primes"].size(), 1u) << wrong;
    const auto& w = wrong["per_thread"][0]["wrong_primes"][0];
    EXPECT_TRUE(w["run"] == 2 && w["checkpoint"] == 37 && w["count"] == 370000 && w["expected"] == 5332519 &&
                w["computed"] == 5332521)
        << w;
    EXPECT_EQ(wrong["ended"], "wrong");
}

// A fault in memory races with the threads that read it, by its nature: a
// ThreadSanitizer build leaves this one out (tools/run-tests).
TEST(Check, AChangedTableEndsItEvenKeptGoing)
{
    setenv("PRIMEBENCH_FAULT", "table", 1);
    const Detached table = run_detached(300000, {"--check", "1h", "--keep-going", "--json"}, CHECK_FAULTS_BINARY);
    unsetenv("PRIMEBENCH_FAULT");
    const nlohmann::json r = check_of(table);
    EXPECT_EQ(table.exit_code, 3);
    EXPECT_TRUE(r["ended"] == "wrong" && r["per_thread"][0]["table_changed"] == true && r["done_ms"] < r["asked_ms"]) << r;
    EXPECT_NE(table.errors.find("the table of base primes changed, as thread 1 on CPU "), std::string::npos);
}

// Each core in turn: every core of the placement, its first CPU, each of its
// checkpoints there, a whole run at least in its share of the 20 s (the
// short build's runs, as above).
TEST(Check, EachCoreInTurnTestsEveryCoreOnItsFirstCpu)
{
    const auto cores = nlohmann::json::parse(run_detached(20000, {"--machine", "--json"}).output)["placement"]["cores"];
    const Detached run = run_detached(120000, {"--check", "20s", "--each-core", "--json"}, SHORT_RUN_BINARY);
    const nlohmann::json r = check_of(run);
    EXPECT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_TRUE(r["each_core"] == true && r["ended"] == "deadline" && r["done_ms"] >= 20000) << r;
    ASSERT_EQ(r["per_thread"].size(), cores.size()) << r;
    for (size_t i = 0; i < cores.size(); ++i) {
        const auto& core = r["per_thread"][i];
        EXPECT_TRUE(core["tested"] == true && core["cpu"] == cores[i] && core["ran_on"] == nlohmann::json::array({cores[i]}) &&
                    core["runs"] >= 1)
            << core;
    }
    EXPECT_NE(run.errors.find("primebench: checking each core in turn: core 2 of "), std::string::npos);
}

// A machine that computes wrongly on CPU 1 alone: that core is named, and no
// other, on standard error, in the table's verdict and in the JSON.
TEST(Check, EachCoreInTurnNamesTheCoreThatComputesWrongly)
{
    setenv("PRIMEBENCH_FAULT", "cpu:1", 1);
    const Detached text = run_detached(60000, {"--check", "10s", "--each-core"}, CHECK_FAULTS_BINARY);
    const nlohmann::json r = check_of(run_detached(60000, {"--check", "10s", "--each-core", "--json"}, CHECK_FAULTS_BINARY));
    unsetenv("PRIMEBENCH_FAULT");
    EXPECT_EQ(text.exit_code, 3);
    EXPECT_NE(text.errors.find("primebench: a wrong prime on CPU 1 ("), std::string::npos) << text.errors;
    EXPECT_EQ(count_of(text.errors, "a wrong prime"), 1);
    EXPECT_NE(text.output.find("\nWrong results on CPU 1 ("), std::string::npos) << text.output;
    // Its thread stops at its first wrong prime, whenever the console looks.
    for (const auto& core : r["per_thread"])
        EXPECT_EQ(core["wrong"], core["cpu"] == 1 ? 1 : 0) << core;
}

// Each rewrite within the terminal's width, its last column free, lest it
// wrap and begin a new row (a status line of 2 threads is 80 characters and
// more): parts of it are left out, what it checks kept.
TEST(Check, OnATerminalItRewritesItsStatusAndEscEndsItWithItsTable)
{
    NEEDS_A_PSEUDO_TERMINAL();
    const std::string shown = "checking on 2 threads: ";
    for (const unsigned short columns : {80, 40}) {
        Terminal t({.program = TENTH_RUN_BINARY, .shell_command = "exec $PRIMEBENCH --check 20s --threads 2", .columns = columns});
        ASSERT_TRUE(t.wait_for(shown, 3, 20000));
        t.type("\x1b");
        ASSERT_TRUE(t.wait_for_exit(20000));
        EXPECT_EQ(t.exit_code(), 0);
        EXPECT_TRUE(same_settings(t.settings(), t.initial()));
        const std::string out = t.output();
        EXPECT_EQ(out.find(".."), std::string::npos) << "no dots";
        const size_t table = out.find("\r\nthread  CPU  core ");
        ASSERT_NE(table, std::string::npos) << tail_of(out);
        for (size_t at = out.find('\r'); at < table; at = out.find('\r', at + 1)) {
            const std::string line = out.substr(at + 1, std::min(out.find('\r', at + 1), table) - at - 1);
            EXPECT_TRUE(line.size() < columns && line.find(shown) <= 12) << columns << ": " << line;
        }
        EXPECT_TRUE(out.ends_with(" Ended by Esc before its 20 s.\r\n")) << tail_of(out);
    }
}

TEST(Check, ASignalEndsItWithWhatItDid)
{
    const auto started = std::chrono::steady_clock::now();
    const Detached run = run_detached(60000, {"--check", "20s", "--json"}, TENTH_RUN_BINARY, [&, sent = false](pid_t pid) mutable {
        if (!sent && std::chrono::steady_clock::now() - started >= std::chrono::seconds(5))
            sent = kill(pid, SIGTERM) == 0;
    });
    const nlohmann::json r = check_of(run);
    EXPECT_EQ(run.exit_code, 128 + SIGTERM);
    EXPECT_TRUE(r["ended"] == "signal" && r["per_thread"].size() == r["threads"] && r["done_ms"] < 15000) << r;
}

TEST(Check, CommandLinesItRefusePrintNothing)
{
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--check", "1.5h"}, {"--check", "0s"}, {"--check", "8d"}, {"--keep-going"},
          {"--check", "1h", "--runs", "2"}, {"--each-core"}, {"--check", "1h", "--each-core", "-t", "2"}}) {
        const Detached run = run_detached(20000, arguments);
        EXPECT_TRUE(run.exit_code == 2 && run.output.empty() && run.errors.starts_with("primebench: option '--"))
            << arguments[0] << ": " << run.errors;
    }
}

} // namespace
