#pragma once
// A run's result as one JSON object: what the program, the machine and the
// run were, for tools that compare many machines. The record it writes,
// gathered in one place, and its writer. Its fields are defined in the
// manual page; a field is never renamed without a new schema version.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>


// A JSON string: quotes, backslashes and bytes below 0x20 escaped, bytes that
// are not UTF-8 replaced by U+FFFD, so that any text makes a valid document.
std::string json_string(std::string_view text);

struct RunResult {
    enum End { COMPLETED, ESC, CANDIDATE_LIMIT };
    struct Thread {
        int64_t elapsed_ms; // -1 where it did not find its last prime
        std::vector<int64_t> primes; // of the reports it passed
        double cpu_share = -1; // -1: unknown
        std::vector<int64_t> checkpoint_ms = {}; // each checkpoint's time from the start
        std::vector<int64_t> steady_ms = {};     // its steady pace's, where it has one
        std::vector<int64_t> checkpoint_cpu = {}; // the CPU it ran on at each, -1 where unknown
        int64_t cpu = -1;                         // the CPU it was bound to; -1: none
        std::string kind = {};                    // that CPU's core's kind, where there are kinds
    };
    std::string version, compiler, target, build_type;
    std::string cpu, host, start_utc;
    int cpus = 1;
    int cores = -1; // -1: unknown
    std::vector<std::pair<std::string, std::pair<int, int>>> kinds = {}; // name, cores and CPUs
    double cpu_quota = -1; // -1: none
    std::vector<int64_t> placement_all = {}, placement_cores = {}; // empty: unbound
    bool bound = false; // a rate run's threads, each to its CPU
    int threads = 0; // 0: the single run
    uint64_t rate_hundredths = 0; // a completed rate run's runs a minute
    End end = COMPLETED;
    int64_t elapsed_ms = 0;
    std::vector<Thread> per_thread; // one for the single run
    bool valid = true;
    // Whether it was steady, and what was seen of it; -1 where unknown.
    int steady = -1; // 0 or 1 once known
    double slowdown = -1, other_load = -1, load_average = -1;
    int64_t steal_ms = -1, throttle_events = -1, swapped_pages = -1;
};

// What the run left (engine/record.h, each thread's progress), the program
// and the machine: `threads` as the run had them (0: the single run), the
// wall clock at its start, and the clock when it ended.
struct Machine;
RunResult gather_result(int threads, const Machine& machine, std::time_t started, uint32_t ended_ms);

// What a result says of the program and the machine, and no run (--machine).
RunResult machine_result(const Machine& machine);

// One run's result, "schema": 1.
std::string result_json(const RunResult& result);

// The machine alone, "schema": 1, "mode": "machine".
std::string machine_json(const RunResult& result);

// A series' results, "schema": 2: the program's and the machine's fields,
// then each run's fields as schema 1 has them, then the summary.
struct SeriesSummary;
std::string series_json(const std::vector<RunResult>& runs, const SeriesSummary& summary);
