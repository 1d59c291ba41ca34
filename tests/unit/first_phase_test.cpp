// The first phase: the table of the primes below 65,536 against a sieve, and
// its keyboard poll after each prime.

#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/checkpoint.h"
#include "engine/primes.h"
#include "tests/plain_search.h"
#include "tests/unit/scripted_console.h"

namespace {

// The table must equal a sieve's primes below 65,536, in order and ending at 65521, and the poll
// count is four fewer than the table's primes, because the other tests show the first four primes
// entered with no poll.
TEST(FirstPhase, FillsTheTableWithThePrimesBelow65536AndPollsOncePerPrime)
{
    scripted::reset();
    quit_flag = false;
    std::vector<uint32_t> table(BASE_PRIME_COUNT, 0);
    build_base_primes(table.data(), BASE_PRIME_COUNT);

    const auto sieve = sieve_primes_below(65536);
    EXPECT_EQ(table, sieve);
    EXPECT_EQ(table.back(), 65521u);
    EXPECT_TRUE(base_table_holds(table.data()));
    // Overwriting one entry must make base_table_holds fail, so the check looks at the entries
    // themselves.
    table[2] = 7; // 5 lost, as a fault in memory would lose it
    EXPECT_FALSE(base_table_holds(table.data()));
    EXPECT_EQ(scripted::polls(), 6538);
    EXPECT_EQ(scripted::reads(), 0);
    EXPECT_FALSE(quit_flag);
    EXPECT_EQ(scripted::output(), "");
}

TEST(FirstPhase, StopsExactlyAtTheRequestedCount)
{
    scripted::reset();
    quit_flag = false;
    std::vector<uint32_t> table(20, 0);
    // Asking for 10 primes into a table of 20 must leave the last ten zero, with 6 polls: one for
    // each prime after the fourth.
    build_base_primes(table.data(), 10);
    const std::vector<uint32_t> expected{2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(table, expected);
    EXPECT_EQ(scripted::polls(), 6);
}

TEST(FirstPhase, KeysAtCheckpoints)
{
    const struct {
        const char* name;
        std::vector<scripted::Key> keys;
        long quit_at_poll; // 0: runs to the end
        long reads;
    } cases[] = {
        {"Esc at the 100th prime", {{100, ESC}}, 100, 1},
        {"a letter is consumed, the Esc behind it ends one poll later", {{1, 'x'}, {1, ESC}}, 2, 2},
        {"a two-code key uses two checkpoints", {{5, 0}, {0, 59}, {5, ESC}}, 7, 3},
        {"a held second code of 27 ends the run", {{3, 0}, {0, ESC}}, 4, 2},
        {"other keys never end it", {{1, 'a'}, {2, 224}, {0, 72}, {6000, 13}}, 0, 4},
    };
    // Each case rebuilds the whole table from a fresh script. A case that quits at poll k leaves 4
    // + k primes filled and the rest zero, so Esc stops the build right after the prime whose poll
    // read it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scripted::reset(c.keys);
        quit_flag = false;
        std::vector<uint32_t> table(BASE_PRIME_COUNT, 0);
        build_base_primes(table.data(), BASE_PRIME_COUNT);

        const long filled = static_cast<long>(std::count_if(table.begin(), table.end(), [](uint32_t p) { return p != 0; }));
        EXPECT_EQ(quit_flag, c.quit_at_poll != 0);
        EXPECT_EQ(scripted::polls(), c.quit_at_poll ? c.quit_at_poll : 6538);
        EXPECT_EQ(filled, c.quit_at_poll ? 4 + c.quit_at_poll : BASE_PRIME_COUNT);
        EXPECT_EQ(scripted::reads(), c.reads);
        // The reads equal the script's key count in every case, so a run that quits reads nothing
        // past the key that ended it.
        EXPECT_EQ(scripted::keys_left(), 0u);
    }
}

} // namespace
