#pragma once
// The command line: one parser, the same options on every system.

#include <cstdint>
#include <string>

// --threads all: the CPUs this process may run on, counted when it runs;
// --threads cores: its physical cores.
inline constexpr int ALL_CPUS = -1;
inline constexpr int ONE_A_CORE = -2;

struct Options {
    enum Action { RUN, HELP, VERSION, MACHINE, REFUSED };
    Action action = RUN;
    int threads = 0;     // 0: the single run; else the rate run's, or ALL_CPUS
    int runs = 1;        // of the benchmark, one after the other, or AUTO_RUNS
    int64_t check_ms = 0; // a check's duration (--check); 0: none
    bool keep_going = false; // a check goes on past a wrong prime
    bool each_core = false;  // a check of each physical core in turn
    bool json = false;   // the result as one JSON object, and nothing else
    std::string refusal; // what was wrong, when REFUSED
};

// Windows programs take "/?" for help too, as the system's own commands do.
#ifdef _WIN32
inline constexpr bool SLASH_HELP = true;
#else
inline constexpr bool SLASH_HELP = false;
#endif

// Anything it does not know, anywhere on the line, refuses the whole line,
// --help beside it included: nothing is run on a guess.
Options parse_options(int argc, const char* const* argv, bool slash_help = SLASH_HELP);

// The text of --help.
const char* usage();

// The longest check: a week.
inline constexpr int64_t MOST_CHECK_MS = 7 * 24 * 3600 * 1000LL;

// A check's duration: whole numbers each with its unit, s, m, h or d, and
// their sums ("90s", "1h30m", "7d"), in milliseconds; 0 where the text is
// no such duration, or one of none; -1 where it is longer than MOST_CHECK_MS.
int64_t duration_ms_of(std::string_view text);
