#pragma once
// A shape of the second phase: its fixed values, with what is known of a
// run of it, the prime each report must name and the work of each interval
// between checkpoints. The checks of a run's primes and its steady pace read
// them. The release program carries the benchmark's alone
// (engine/shape_benchmark.cpp); the test builds' shapes are the tests' own
// (tests/shapes.h).

#include <cstdint>

#include "engine/limits.h"

// The trial divisions and the candidates of one interval between checkpoints.
struct IntervalWork {
    int64_t divisions;
    int64_t candidates;
};

struct Shape {
    SearchLimits limits;
    const int64_t* primes;    // report m's at m - 1, final_report of them; null where not known
    const IntervalWork* work; // each interval's from the second phase's start; null where not known
    int intervals;            // of work
    // The prime each checkpoint must have found, the k-th's at k - 1,
    // `intervals` of them (each report's among them); null where not known.
    const int64_t* checkpoint_primes = nullptr;
};

extern const Shape BENCHMARK_SHAPE;

// The prime that report m (from 1) must name; 0 where it is not known.
int64_t known_prime(const Shape& shape, int64_t m);

// The count of primes at a shape's first checkpoint: the search counts on
// from the base primes.
int64_t first_checkpoint_count(const SearchLimits& limits);

// The prime that the checkpoint at `count` primes must have found; 0 where
// it is not known.
int64_t known_checkpoint_prime(const Shape& shape, int64_t count);
