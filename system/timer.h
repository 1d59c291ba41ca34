#pragma once
// The millisecond timer and the pause, per platform.

#include <cstdint>

// Milliseconds on a monotonic timer, as 32 bits that wrap: only differences
// of two readings mean anything.
uint32_t timer_ms();

void pause_ms(uint32_t ms);
