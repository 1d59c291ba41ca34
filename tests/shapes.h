#pragma once
// The test builds' shapes, which the tests, the test builds of the program
// and bench/count_divisions link, and the release program does not: the
// benchmark's at a tenth of its counts, with its 150 checkpoints and a pace
// in seconds, and the short run, in a fraction of a second.

#include "engine/shape.h"

inline constexpr SearchLimits TENTH_LIMITS{10000, 100000, 15, BENCHMARK_LIMITS.candidate_limit};
inline constexpr SearchLimits SHORT_LIMITS{1000, 10000, 15, BENCHMARK_LIMITS.candidate_limit};

extern const Shape TENTH_SHAPE;
extern const Shape SHORT_SHAPE;
