// --runs: several runs in one command, with the short and the tenth test
// builds: each run's lines, the summary against the runs' own times, in
// JSON, on threads, cut short by Esc on a terminal, and a wrong prime in one
// of the runs.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/program/terminal.h"

namespace {

using nlohmann::json;

// Each run's time, in milliseconds, from its time report.
std::vector<double> times_of(const std::string& out)
{
    std::vector<double> times;
    for (size_t at = out.find("Time taken: "); at != std::string::npos; at = out.find("Time taken: ", at + 1)) {
        int minutes = 0, seconds = 0, ms = 0;
        if (std::sscanf(out.c_str() + at, "Time taken: %d Minutes, %d Seconds, %d Milliseconds", &minutes, &seconds,
                        &ms) == 3)
            times.push_back((minutes * 60.0 + seconds) * 1000 + ms);
    }
    return times;
}

struct Summary {
    int runs = 0, steady = -1, of = -1;
    double best = -1, median = -1, worst = -1, apart = -1;
};

// The summary line's figures: "N runs: best B s, median M s, worst W s (A %
// apart); S of N steady", or a rate run's "... runs a minute ...".
Summary summary_of(const std::string& out, bool rate)
{
    Summary s;
    size_t at = out.rfind(" runs: ");
    if (at == std::string::npos)
        at = out.rfind(" run: ");
    if (at == std::string::npos)
        return s;
    const size_t line = out.rfind('\n', at) + 1;
    const size_t colon = out.find(':', at);
    std::sscanf(out.c_str() + line, "%d", &s.runs);
    std::sscanf(out.c_str() + colon,
                rate ? ": best %lf, median %lf, worst %lf runs a minute (%lf %% apart); %d of %d steady"
                     : ": best %lf s, median %lf s, worst %lf s (%lf %% apart); %d of %d steady",
                &s.best, &s.median, &s.worst, &s.apart, &s.steady, &s.of);
    return s;
}

// The summary's figures against the runs' own times: seconds, or runs a
// minute of `threads` threads.
void expect_summary_of(const std::string& out, size_t runs, int threads)
{
    std::vector<double> values = times_of(out);
    ASSERT_EQ(values.size(), runs) << out;
    for (double& v : values)
        v = threads > 0 ? threads * 60000.0 / v : v / 1000;
    std::sort(values.begin(), values.end());
    if (threads > 0)
        std::reverse(values.begin(), values.end());
    const double median = runs % 2 ? values[runs / 2] : (values[runs / 2 - 1] + values[runs / 2]) / 2;
    const Summary s = summary_of(out, threads > 0);
    const double step = threads > 0 ? 0.5 : 0.0015; // the rate's rounding, or the printed decimals'
    EXPECT_EQ(s.runs, static_cast<int>(runs)) << out;
    EXPECT_NEAR(s.best, values.front(), step) << out;
    EXPECT_NEAR(s.median, median, step) << out;
    EXPECT_NEAR(s.worst, values.back(), step) << out;
    EXPECT_NEAR(s.apart, std::abs(values.back() - values.front()) / values.front() * 100, threads > 0 ? 1.0 : 0.1)
        << out;
    EXPECT_EQ(s.of, static_cast<int>(runs));
}

TEST(Series, ThreeRunsPrintTheirLinesThenTheSummaryOnce)
{
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        size_t runs;
        int threads;
        std::string banner;
    } rows[] = {
        {"single runs", {"--runs", "3"}, 3, 0, "Computing 15,000,000 Prime Numbers 3 times - Esc to quit...\n"},
        {"rate runs", {"--runs", "2", "--threads", "2"}, 2, 2,
         "Computing 15,000,000 Prime Numbers on 2 threads 2 times - Esc to quit...\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Detached run = run_detached(60000, row.arguments, SHORT_RUN_BINARY);
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_TRUE(run.output.starts_with(row.banner)) << run.output;
        EXPECT_EQ(count_of(run.output, "Computing"), 1);
        EXPECT_EQ(count_of(run.output, "15,000,000th Prime: 2015177\n\nTime taken: "), static_cast<int>(row.runs));
        EXPECT_EQ(count_of(run.output, " runs a minute\n"), row.threads > 0 ? static_cast<int>(row.runs) : 0);
        EXPECT_EQ(count_of(run.output, "Any key exits..."), 1);
        EXPECT_TRUE(run.output.ends_with(" steady (" + std::to_string(row.runs) + " not known)\nAny key exits...\nExiting..."))
            << run.output;
        expect_summary_of(run.output, row.runs, row.threads);
    }
}

TEST(Series, InJsonItIsSchemaTwoWithEachRunAndTheSummary)
{
    const Detached run = run_detached(60000, {"--runs", "2", "--json"}, SHORT_RUN_BINARY);
    EXPECT_EQ(run.exit_code, 0);
    const json r = json::parse(run.output, nullptr, false);
    ASSERT_FALSE(r.is_discarded()) << run.output;
    EXPECT_EQ(r["schema"], 2);
    EXPECT_EQ(r["program"]["name"], "primebench");
    EXPECT_TRUE(r["cpu"].is_string() && r["host"].is_string() && r["cpus"].is_number());
    ASSERT_EQ(r["runs"].size(), 2u);
    std::vector<int64_t> times;
    for (const json& one : r["runs"]) {
        EXPECT_EQ(one["ended"], "completed");
        EXPECT_EQ(one["mode"], "single");
        EXPECT_TRUE(one.contains("steady") && one.contains("slowdown"));
        EXPECT_EQ(one["per_thread"][0]["millionth_primes"].size(), 15u);
        times.push_back(one["elapsed_ms"].get<int64_t>());
    }
    const json& s = r["summary"];
    EXPECT_EQ(s["runs"], 2);
    EXPECT_EQ(s["best_ms"], std::min(times[0], times[1]));
    EXPECT_EQ(s["worst_ms"], std::max(times[0], times[1]));
    EXPECT_DOUBLE_EQ(s["median_ms"].get<double>(), (times[0] + times[1]) / 2.0);
    EXPECT_NEAR(s["apart"].get<double>(), static_cast<double>(std::max(times[0], times[1]) - std::min(times[0], times[1])) / std::min(times[0], times[1]), 1e-4);
    EXPECT_EQ(s["steady"].get<int>() + s["unknown"].get<int>(), 2);
}

// Esc in the second of three runs: the first run's time, the summary of that
// one, the closing message. The tenth build's runs take seconds, so the Esc
// typed once the first has reported is read in the second.
TEST(Series, EscInTheSecondRunSumsUpTheFirst)
{
    Terminal t({.program = TENTH_RUN_BINARY, .shell_command = "exec $PRIMEBENCH --runs 3"});
    ASSERT_TRUE(t.wait_for("Time taken: ", 1, 120000));
    ASSERT_TRUE(t.wait_for(".", 3 + 150 + 2, 60000)); // the banner's dots, the first run's, two of the second's
    t.type("\x1b");
    ASSERT_TRUE(t.wait_for_exit(60000));
    EXPECT_EQ(t.exit_code(), 0);
    EXPECT_EQ(count_of(t.output(), "Time taken: "), 1) << t.output();
    EXPECT_TRUE(same_settings(t.settings(), t.initial()));
    const std::string& out = t.output();
    const size_t summary = out.rfind("\r\n1 run: best ");
    ASSERT_NE(summary, std::string::npos) << tail_of(out);
    EXPECT_TRUE(out.ends_with("steady\r\nExiting...")) << tail_of(out);
    EXPECT_EQ(out.find("Any key exits"), std::string::npos);
    const Summary s = summary_of(out, false);
    EXPECT_NEAR(s.best, times_of(out)[0] / 1000, 0.0015);
}

TEST(Series, AWrongPrimeInARunThatIsNotTheLastStillEndsWithStatusThree)
{
    // The faulty build's single run computes wrongly in its first run only.
    const Detached run = run_detached(60000, {"--runs", "2"}, FAULTY_RUN_BINARY);
    EXPECT_EQ(run.exit_code, 3);
    EXPECT_EQ(count_of(run.output, "Not a valid result: 15 of the primes reported were wrong.\n"), 1) << run.output;
    const size_t first_ends = run.output.find("Time taken: ");
    ASSERT_NE(first_ends, std::string::npos);
    EXPECT_EQ(count_of(run.output, "Wrong: "), 15);
    EXPECT_EQ(run.output.find("Wrong", first_ends), std::string::npos) << "the second run is right";
    EXPECT_EQ(times_of(run.output).size(), 2u);
}

} // namespace
