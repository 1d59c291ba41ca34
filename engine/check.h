#pragma once
// The check of what a run found: each report names a prime whose value is
// known, for the limits the program was built with, so a machine that
// computes a wrong one is caught. All of it happens at the report lines,
// none in the timed loop.

#include <cstdint>

#include "engine/limits.h"

// The prime that report m (from 1) of these limits must name: the
// benchmark's millionth primes, and the short test run's; 0 where the limits'
// values are not known, and nothing is checked.
int64_t known_prime(const SearchLimits& limits, int64_t m);

// Checks the prime a report named; when it is wrong, counts it and has it
// reported, naming the thread of a rate run (from 1; 0 for the single run).
// True when it is right or not known.
bool check_report(const SearchLimits& limits, int64_t m, int64_t prime, int thread);

// Wrong primes reported so far, in any run (run_record.wrong: in this one).
extern int wrong_reports;

// After the time report of a run with wrong primes: has it said that its
// result is not valid.
void check_validity();
