#pragma once
// The second phase as a template over its fixed values, so that tests can
// run the very same loop with small intervals and a small candidate limit.
// The values are template arguments, not variables: the instantiation used
// by search_primes() compiles them in as constants and is as fast as a loop
// written with literals.

#include <cstdint>

#include "engine/checkpoint.h"
#include "engine/limits.h"
#include "engine/primes.h"

// Counts trial divisions where a caller asks for it; the benchmark passes
// NoTally, which compiles to nothing.
struct NoTally {
    void operator()() const {}
};

// Trial division of an odd candidate by base_primes[1..], bounded by r and by
// the end of the table. True when no entry divides it.
template <class Tally>
inline bool survives_trial_division(int64_t candidate, uint32_t r, Tally& tally)
{
    const uint32_t* entry = &base_primes[1];
    const uint32_t* const last = &base_primes[BASE_PRIME_COUNT - 1];
    if (*entry > r)
        return true;
    // One division a pass in every build: clang would unroll the walk by
    // two, g++ does not.
#pragma GCC unroll 1
    do {
        tally();
        // An unsigned division: the candidate is positive, and clang, which
        // proves it, divides so whatever the source says; g++ would use
        // the signed instruction. Every build then divides with the same one.
        if (static_cast<uint64_t>(candidate) % *entry == 0)
            return false;
        if (entry == last)
            return true;
        ++entry;
    } while (*entry <= r);
    return true;
}

// The second phase's walk, with what happens at each checkpoint left to
// `checkpoint`: a type whose call compiles to one out-of-line call, and
// ends the walk when it returns true.
template <SearchLimits L, class Checkpoint, class Tally>
inline void search_with(Checkpoint checkpoint, Tally& tally)
{
    int64_t candidate = 0xFFF3; // the odd number after the largest base prime
    int64_t count = BASE_PRIME_COUNT;
    for (;;) {
        if (survives_trial_division(candidate, isqrt64(candidate), tally)) {
            ++count;
            if (count % L.checkpoint_interval == 0 && checkpoint(count, candidate))
                return;
        }
        candidate += 2;
        if (candidate >= L.candidate_limit)
            return;
    }
}

// The single run's checkpoint: the console's own.
template <SearchLimits L>
struct ConsoleCheckpoint {
    bool operator()(int64_t count, int64_t candidate) const { return checkpoint_ends_run(L, count, candidate); }
};

template <SearchLimits L, class Tally = NoTally>
void search_primes_within(Tally tally = {})
{
    search_with<L>(ConsoleCheckpoint<L>{}, tally);
}
