// The engine does exactly the benchmark's work: as many trial divisions as a
// plain, independent restatement of the loop, over the same candidates; and
// the work the program knows for each interval is that loop's (the
// benchmark's own table is bench.known_work's).

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "tests/plain_search.h"
#include "engine/primes.h"
#include "engine/search.h"
#include "tests/shapes.h"
#include "tests/unit/scripted_console.h"

namespace {

struct CountingTally {
    uint64_t* divisions;
    void operator()() const { ++*divisions; }
};

constexpr SearchLimits FIRST_FIVE_MILLION{100000, 1000000, 15, 5000001};

TEST(DivisionCount, EngineDividesExactlyAsOftenAsThePlainLoop)
{
    scripted::reset();
    quit_flag = false;
    build_base_primes(base_primes, BASE_PRIME_COUNT);
    uint64_t divisions = 0;
    search_primes_within<FIRST_FIVE_MILLION>(CountingTally{&divisions});

    const PlainCount plain = plain_second_phase(FIRST_FIVE_MILLION.candidate_limit, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(divisions, plain.divisions);
    EXPECT_EQ(plain.primes, 348513); // primes below 5,000,001
    EXPECT_FALSE(quit_flag);
}

TEST(KnownWork, OfTheShortRunIsThePlainLoops)
{
    const Shape& known = SHORT_SHAPE;
    const PlainCount plain = plain_second_phase(SHORT_LIMITS.candidate_limit, 150000, SHORT_LIMITS.checkpoint_interval);
    ASSERT_EQ(static_cast<size_t>(known.intervals), plain.intervals.size());
    for (int i = 0; i < known.intervals; ++i) {
        EXPECT_EQ(static_cast<uint64_t>(known.work[i].divisions), plain.intervals[static_cast<size_t>(i)].divisions) << i;
        EXPECT_EQ(static_cast<uint64_t>(known.work[i].candidates), plain.intervals[static_cast<size_t>(i)].candidates) << i;
    }
}

} // namespace
