// The chain on 32-bit ARM, ARM or Thumb-2, in GCC's and clang's inline
// assembly.

#include "system/core_clock.h"

bool add_chain(uint64_t loops)
{
    uint32_t sum = 0, one = 1, n = static_cast<uint32_t>(loops);
    if (n == 0)
        return true;
    asm volatile("1:\n\t"
                 ".rept 16\n\t"
                 "add %[sum], %[sum], %[one]\n\t"
                 ".endr\n\t"
                 "subs %[n], %[n], #1\n\t"
                 "bne 1b"
                 : [sum] "+r"(sum), [n] "+r"(n)
                 : [one] "r"(one)
                 : "cc");
    return true;
}
