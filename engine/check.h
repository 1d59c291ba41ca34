#pragma once
// The check of what a run found: each report names a prime whose value its
// shape knows, so a machine that computes a wrong one is caught. All of it
// happens at the report lines, none in the timed loop.

#include <cstdint>

#include "engine/shape.h"

// Checks the prime that report m named; where it is wrong, has that
// reported, naming the thread of a rate run (from 1; 0 for the single run).
// True when it is right or not known.
bool check_report(const Shape& shape, int64_t m, int64_t prime, int thread);
