/*
 * Builds the prime table by trial division, each odd candidate divided only by the odd primes
 * already stored, and polls for Esc or a stop at every prime found; quit_flag carries that quit to
 * the later phases. A full table is checked by its sum and its last entry.
 */
#include "engine/primes.h"

#include "console/keyboard.h"
#include "console/stop.h"

uint32_t base_primes[BASE_PRIME_COUNT];
bool quit_flag;

bool checkpoint_quits()
{
    if (stop_requested() || (key_available() && read_key() == ESC)) {
        quit_flag = true;
        return true;
    }
    return false;
}

bool base_table_holds(const uint32_t* table)
{
    uint64_t sum = 0;
    for (int32_t i = 0; i < BASE_PRIME_COUNT; ++i)
        sum += table[i];
    return sum == BASE_PRIME_SUM && table[BASE_PRIME_COUNT - 1] == 65521;
}

void build_base_primes(uint32_t* table, int32_t count)
{
    table[0] = 2;
    table[1] = 3;
    table[2] = 5;
    table[3] = 7;
    uint32_t filled = 4;
    uint32_t candidate = 9;
    for (;;) {
        const uint32_t r = isqrt32(candidate);
        // No end-of-table test: from 9 on, a stored prime above r always
        // stops the walk first. 2 is never tried, every candidate is odd.
        const uint32_t* entry = &table[1];
        while (*entry <= r && candidate % *entry != 0)
            ++entry;
        // The walk stopped at a divisor no larger than the root, so the candidate is composite.
        if (*entry <= r) {
            candidate += 2;
            continue;
        }
        table[filled] = candidate;
        // The prime is stored before the poll, so a quit returns with it written but not counted.
        if (checkpoint_quits())
            return;
        candidate += 2;
        ++filled;
        // With count 5: 9 is divisible by 3, and 11 becomes entry 4, making filled 5.
        if (filled == static_cast<uint32_t>(count))
            return;
    }
}
