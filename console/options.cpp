/*
 * Turns the command line into an Options value, or into a refusal that says what was wrong.
 * parse_options builds a Parser, which walks argv once through take(). take() sorts each argument
 * and hands option values to value(), which converts them with count_of() or duration_ms_of().
 * Both methods share the cursor next_, so an option that needs a value consumes the following
 * argument. After the walk, parse() refuses combinations that make no sense together, fills in the
 * check's default thread count, and settles the action.
 */
#include "console/options.h"

#include <cstdio>
#include <string_view>

#include "engine/series.h"
#include "system/threads.h"

namespace {

// An argument as one line can show it: bytes below 0x20 and DEL as \xNN, so
// that a refusal stays one line and writes no control sequence.
std::string shown(std::string_view argument)
{
    std::string text = "'";
    for (const char c : argument) {
        const auto byte = static_cast<unsigned char>(c);
        // Example: a tab is shown as '\x09'; escaped holds the four characters and the terminating
        // NUL.
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            text += escaped;
        } else {
            text += c;
        }
    }
    return text + "'";
}

// A whole number from 1 to `most` in plain decimal digits; 0 for anything
// else.
int count_of(std::string_view value, int most)
{
    // Leading zeros are accepted ("007" gives 7). "0" gives 0, which callers treat as a refusal.
    if (value.empty())
        return 0;
    int n = 0;
    for (const char c : value) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
        // Checked after every digit, so a long string of digits stops before n can grow past most.
        if (n > most)
            return 0;
    }
    return n;
}

} // namespace

int64_t duration_ms_of(std::string_view text)
{
    int64_t total = 0;
    // An empty text never enters the loop and gives 0, so "--check=" is refused as no duration.
    // "0s" also gives 0 and is refused in the same way.
    while (!text.empty()) {
        int64_t n = 0;
        size_t digits = 0;
        for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits) {
            n = n * 10 + (text[digits] - '0');
            if (n > MOST_CHECK_MS)
                return -1;
        }
        // No digits at the front, or digits with no unit after them (as in "90"), is not a
        // duration.
        if (digits == 0 || digits == text.size())
            return 0;
        const char unit = text[digits];
        // Only lowercase units count. With n capped at MOST_CHECK_MS, n * ms stays well within
        // int64_t even for days.
        const int64_t ms = unit == 's' ? 1000 : unit == 'm' ? 60000 : unit == 'h' ? 3600000 : unit == 'd' ? 86400000 : 0;
        if (ms == 0)
            return 0;
        // Units may repeat and are summed. Example "1h30m": 1 * 3600000 + 30 * 60000 = 5400000.
        // Another example: "8d" is 691200000, which exceeds the week and gives -1.
        total += n * ms;
        if (total > MOST_CHECK_MS)
            return -1;
        text.remove_prefix(digits + 1);
    }
    return total;
}

namespace {

class Parser {
public:
    Parser(int argc, const char* const* argv, bool slash_help) : argc_(argc), argv_(argv), slash_help_(slash_help) {}

    Options parse()
    {
        // The walk stops at the first refusal, so that refusal is the one reported. take()
        // advances next_ itself when an option consumes a value.
        for (next_ = 1; next_ < argc_ && options_.action != Options::REFUSED;)
            take(argv_[next_++]);
        // --machine runs nothing: what would the run's options mean there?
        if (options_.action != Options::REFUSED && machine_ && !help_ && !version_ &&
            (options_.threads != 0 || options_.runs != 1 || runs_given_ || options_.check_ms != 0))
            refuse("option '--machine' runs nothing, and takes no " +
                   std::string(options_.threads != 0 ? "'--threads'" : options_.check_ms != 0 ? "'--check'" : "'--runs'"));
        // A check runs until its time is up, again and again.
        if (options_.action != Options::REFUSED && options_.check_ms != 0 && runs_given_)
            refuse("option '--check' runs until its time is up, and takes no '--runs'");
        if (options_.action != Options::REFUSED && options_.keep_going && options_.check_ms == 0)
            refuse("option '--keep-going' goes on with a check: it takes '--check'");
        if (options_.action != Options::REFUSED && options_.each_core && options_.check_ms == 0)
            refuse("option '--each-core' checks each core in turn: it takes '--check'");
        if (options_.action != Options::REFUSED && options_.each_core && options_.threads != 0)
            refuse("option '--each-core' moves one thread from core to core, and takes no '--threads'");
        // Without --threads, a check loads every CPU: the heat and power of
        // the whole machine are the point.
        if (options_.check_ms != 0 && options_.threads == 0 && !options_.each_core)
            options_.threads = ALL_CPUS;
        if (options_.action != Options::REFUSED)
            options_.action = help_ ? Options::HELP : version_ ? Options::VERSION : machine_ ? Options::MACHINE : Options::RUN;
        return options_;
    }

private:
    void take(std::string_view argument)
    {
        // A lone "-" and anything that does not start with '-' are operands, and so is everything
        // after "--". This program takes no operands, so each one is refused.
        if (operands_only_ || argument.size() < 2 || argument[0] != '-') {
            // "/?" counts as help only before "--".
            if (slash_help_ && !operands_only_ && argument == "/?")
                help_ = true;
            else
                refuse("unexpected argument " + shown(argument));
        } else if (argument == "--") {
            operands_only_ = true;
        } else if (argument == "-h" || argument == "--help") {
            help_ = true;
        } else if (argument == "--version") {
            version_ = true;
        } else if (argument == "--json") {
            options_.json = true;
        } else if (argument == "--machine") {
            machine_ = true;
        } else if (argument == "--keep-going") {
            options_.keep_going = true;
        } else if (argument == "--each-core") {
            options_.each_core = true;
        } else if (argument == "-t" || argument == "--threads" || argument == "--runs" || argument == "--check") {
            // The next argument is taken as the value even if it starts with '-', so "-t --json"
            // is refused as a thread count.
            if (next_ < argc_)
                value(argument, argv_[next_++]);
            else
                refuse("option " + shown(argument) + " needs a value");
        } else if (argument.starts_with("--threads=") || argument.starts_with("--runs=") ||
                   argument.starts_with("--check=")) {
            // The split is at the first '=', so "--runs=3=4" passes the value "3=4", which
            // count_of refuses.
            const size_t equals = argument.find('=');
            value(argument.substr(0, equals), argument.substr(equals + 1));
        } else if (argument.starts_with("-t") && !argument.starts_with("--")) {
            value("-t", argument.substr(2));
        } else if (argument.starts_with("--help=") || argument.starts_with("--version=") ||
                   argument.starts_with("--json=") || argument.starts_with("--machine=") ||
                   argument.starts_with("--keep-going=") || argument.starts_with("--each-core=")) {
            // The refusal names only the part before '=', not the value.
            refuse("option " + shown(argument.substr(0, argument.find('='))) + " takes no value");
        } else {
            refuse("unknown option " + shown(argument));
        }
    }

    // A repeated option's last value wins.
    void value(std::string_view option, std::string_view value)
    {
        if (option == "--check") {
            // Per duration_ms_of, 0 means the text is not a duration and -1 means it is longer
            // than a week.
            options_.check_ms = duration_ms_of(value);
            if (options_.check_ms == 0)
                refuse("option '--check' takes a duration: whole numbers, each with its unit s, m, h or d, such as "
                       "90s, 30m, 2h or 1h30m, not " + shown(value));
            else if (options_.check_ms < 0)
                refuse("option '--check' takes at most 7 days (7d), not " + shown(value));
            return;
        }
        if (option == "--runs") {
            // This is set before the value is checked; a refused value ends parsing anyway.
            runs_given_ = true;
            options_.runs = value == "auto" ? AUTO_RUNS : count_of(value, MAX_RUNS);
            if (options_.runs == 0)
                refuse("option '--runs' takes a whole number from 1 to " + std::to_string(MAX_RUNS) + " or 'auto', not " +
                       shown(value));
            return;
        }
        // Reached for "-t" and "--threads" alike. The option is passed through so that the refusal
        // names the spelling that was used.
        options_.threads = value == "all" ? ALL_CPUS : value == "cores" ? ONE_A_CORE : count_of(value, MAX_THREADS);
        if (options_.threads == 0)
            refuse("option " + shown(option) + " takes a whole number from 1 to " + std::to_string(MAX_THREADS) +
                   ", 'all' or 'cores', not " + shown(value));
    }

    void refuse(std::string why)
    {
        // Setting the action to REFUSED is what stops parse()'s loop and skips its later checks.
        options_.action = Options::REFUSED;
        options_.refusal = std::move(why);
    }

    int argc_;
    const char* const* argv_;
    bool slash_help_;
    // The index of the next argument to read. parse() and take() share it, and take() advances it
    // to consume option values.
    int next_ = 1;
    bool help_ = false;
    bool version_ = false;
    bool machine_ = false;
    // Records whether --runs appeared at all, whatever its value.
    bool runs_given_ = false;
    // Set by "--"; from then on every argument is an operand.
    bool operands_only_ = false;
    Options options_;
};

} // namespace

Options parse_options(int argc, const char* const* argv, bool slash_help)
{
    // Each call uses a fresh Parser, so no state is carried from one call to the next.
    return Parser(argc, argv, slash_help).parse();
}

const char* usage()
{
    // The limits written in this text (1024, 100, 7d) are literals, not read from MAX_THREADS,
    // MAX_RUNS or MOST_CHECK_MS. If those constants change, this text must be changed with them.
    return "Usage: primebench [-t N | --threads N] [--runs N | --runs auto] [--json]\n"
           "       primebench --check DURATION [--keep-going] [-t N | --threads N | --each-core] [--json]\n"
           "       primebench --machine [--json]\n"
           "Times the first 15,000,000 primes found by trial division: on one core, or,\n"
           "with --threads, whole on N threads at once. Esc ends a run early.\n"
           "\n"
           "  -t, --threads N  run the work N times at once, one copy a thread, and\n"
           "                   report the rate in runs a minute; N from 1 to 1024,\n"
           "                   'all' for one thread a CPU this process may use, or\n"
           "                   'cores' for one a physical core; each bound to a CPU\n"
           "      --runs N     run it N times, 1 to 100, one after the other, and\n"
           "                   sum up the best, the median and the worst; 'auto' runs\n"
           "                   it 3 to 10 times, until the steady runs agree to 1 %\n"
           "      --json       print nothing but the result, at the end, as one JSON\n"
           "                   object; Esc still ends the run, and no key is waited for\n"
           "      --check DURATION  check that this machine computes right: every thread\n"
           "                   (one a CPU, unless --threads says) runs the work again\n"
           "                   and again for DURATION (90s, 30m, 2h, 1h30m, up to 7d),\n"
           "                   each prime it finds at every checkpoint checked; the\n"
           "                   first wrong one ends it, naming its CPU and core; a\n"
           "                   table of the threads and a verdict at the end\n"
           "      --keep-going with --check, count wrong primes and go on to the end\n"
           "      --each-core  with --check, one thread on each physical core in turn,\n"
           "                   a share of DURATION (and a whole run at least) each:\n"
           "                   which core fails alone, and which stands out\n"
           "      --machine    show the CPUs, cores and CPU quota this process may use,\n"
           "                   the machine's setting and the clock a core runs at,\n"
           "                   and exit without running\n"
           "  -h, --help       show this help and exit\n"
           "      --version    show the version and exit\n"
           "\n"
           "Exit status: 0 when the program ends by itself or by Esc; 1 when its output\n"
           "could not be written or its threads could not start; 2 for a command line\n"
           "it does not take; 3 when a prime it found was wrong, and its result is not\n"
           "valid (a check: the machine computed wrongly). The manual page,\n"
           "primebench(1), tells the rest.\n";
}
