#pragma once
// The known work of a run: the trial divisions and the candidates of each
// interval between checkpoints, for the limits the program is built with,
// carried as the known primes are. With the checkpoints' times it gives a
// run's own steady pace (engine/pace.h).

#include <cstdint>

#include "engine/limits.h"

struct IntervalWork {
    int64_t divisions;
    int64_t candidates;
};

struct KnownWork {
    const IntervalWork* intervals = nullptr; // the first from the second phase's start
    int count = 0;                           // 0 where these limits' work is not known
};

KnownWork known_work(const SearchLimits& limits);
