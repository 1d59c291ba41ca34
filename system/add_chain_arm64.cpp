// The chain on ARM64, in GCC's and clang's inline assembly.

#include "system/core_clock.h"

bool add_chain(uint64_t loops)
{
    uint64_t sum = 0, one = 1, n = loops;
    if (n == 0)
        return true;
    asm volatile("1:\n\t"
                 ".rept 16\n\t"
                 "add %x[sum], %x[sum], %x[one]\n\t"
                 ".endr\n\t"
                 "subs %x[n], %x[n], #1\n\t"
                 "b.ne 1b"
                 : [sum] "+r"(sum), [n] "+r"(n)
                 : [one] "r"(one)
                 : "cc");
    return true;
}
