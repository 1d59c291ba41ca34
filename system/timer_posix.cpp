/*
 * Reads CLOCK_MONOTONIC as wrapping 32-bit milliseconds, and sleeps for a span that signals cannot
 * cut short.
 */
#include "system/timer.h"

#include <cerrno>
#include <ctime>

uint32_t timer_ms()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u +
                        static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

void pause_ms(uint32_t ms)
{
    timespec left{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    // nanosleep writes the unslept remainder into left, so each retry sleeps only what is still
    // owed.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}
