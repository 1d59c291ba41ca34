#pragma once
// The prime engine's table: the primes below 65,536, built with 32-bit
// arithmetic by the first phase, which the 64-bit second phase
// (engine/search.h) divides by.

#include <cstdint>

#include "engine/isqrt.h"

inline constexpr int32_t BASE_PRIME_COUNT = 6542;

extern uint32_t base_primes[BASE_PRIME_COUNT];
extern bool quit_flag;

inline constexpr int ESC = 27;

// One keyboard poll, reading at most one code: true when it was Esc, or a
// series was asked to stop from outside (console/stop.h), which also sets
// quit_flag. The first phase's checkpoint, and the first step of every other
// (engine/checkpoint.h).
bool checkpoint_quits();

// Fills table[0..count) with the first count primes, 4 < count <= size of
// table. Returns early, with quit_flag set, when Esc is read at a checkpoint.
void build_base_primes(uint32_t* table, int32_t count);

// The sum of the primes below 65,536, and whether a full table holds them
// still: its sum, and its last entry 65,521. What a check looks at before
// each run, since every later answer rests on the table.
inline constexpr uint64_t BASE_PRIME_SUM = 202288087;
bool base_table_holds(const uint32_t* table);
