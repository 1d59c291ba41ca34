#pragma once
// Every text of the screen, each printed here and nowhere else: the engine
// decides when, these say what. Through message() (console/output.h), so a
// result in JSON silences them all.

#include <cstdint>
#include <string>
#include <vector>

// Clock reading taken just before the first phase starts.
extern uint32_t start_ms;

// The banner: the single run's (threads 0) or the rate run's, once for a
// series of `runs`.
void report_banner(int threads, int runs);

// A checkpoint's dot, and the line for the m-th report, naming its prime.
void report_dot();
void report_line(int64_t m, int64_t prime);

// Prints the time taken since start_ms, and returns it in milliseconds.
uint32_t report_elapsed();
// Prints a time taken, in the same words.
void report_time(uint32_t elapsed_ms);

// "N threads on C CPUs (K cores): each thread S1 to S2 seconds; R runs a
// minute", a run being the benchmark's fixed work, R given in hundredths;
// the cores where they are known, a CPU quota that allows fewer CPUs than
// threads, and "unbound" where the threads could not be bound to CPUs.
struct Machine;
void report_rate(int threads, const Machine& machine, bool bound, uint32_t fastest_ms, uint32_t slowest_ms,
                 uint64_t hundredths);

// --machine: what the program knows of the machine, as text, with the
// clock measured on the CPU it ran on.
struct Setting;
struct CoreClock;
void report_machine(const Machine& machine, const std::string& cpu_name, const Setting& setting,
                    const CoreClock& clock);

// CPU numbers as the kernel writes a list: "0-3,8,10-11".
std::string cpu_list_text(const std::vector<int>& cpus);

// "8 cores", "14 cores: 6 performance, 8 efficiency"; "" where unknown.
std::string cores_text(const Machine& machine);

// A report whose prime is not the known one, in the single run (thread 0)
// or in a thread of a rate run (from 1); and after the time, that the
// result is not valid.
void report_wrong_prime(int thread, int64_t m, int64_t known, int64_t prime);
void report_not_valid(int wrong);

// After those of a completed run that was not steady: what slowed it, on
// standard error.
struct Verdict;
void report_slowed(const Verdict& verdict);

// A series' summary, after its last completed run: its line, why an
// automatic series stopped, a cold start; after an Esc it follows the dots
// on a line of its own, before the closing message.
struct SeriesSummary;
void report_summary(const SeriesSummary& summary);

// The prompt after a completed run, and the closing message.
void report_prompt();
void report_exiting();

// Answers to the command line: the version, and a refusal or threads that
// could not start, on standard error.
void report_version();
void report_refused(const std::string& why);
void report_threads_refused(int threads, const char* why);
void report_cores_unknown();

// A check (engine/stability.h), on standard error as it goes: its status
// line, rewritten in place at most once a second where standard error is a
// terminal, else a line each check_status_interval_ms(), and at once where
// `now` (it began, or a fault was reported); each wrong prime and each
// changed table as it comes, naming the thread (0: the one thread of each
// core in turn), its CPU (-1: unbound, then the one it ran on) and the
// CPU's core. At its end, on standard output, the table of its threads (or
// of each core, and those that stand out) and its verdict.
struct CheckStatus;
struct WrongPrime;
struct CheckResult;
void report_check_status(const Machine& machine, const CheckStatus& status, bool now);
void report_wrong_checkpoint(const Machine& machine, int thread, int cpu, const WrongPrime& wrong);
void report_table_changed(const Machine& machine, int thread, int cpu, int run);
void report_check_end(const CheckResult& result, const Machine& machine);
